// Appointments from the files other programs keep, back out as a calendar
// file, and ages on the sheet.
#include "LumistoError.h"
#include "FileBytes.h"
#include "StoreTestSupport.h"
#include "Unit_Appointments.h"
#include "Unit_Codepage.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"
#include "Unit_Settings.h"
#include "Unit_StoreTermine.h"
#include "Unit_TerminExport.h"
#include "Unit_TerminImport.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Joins each line with the given ending, which is CRLF unless a caller passes "\n"; an empty list
// gives an empty array. For example, Lines({"A", "B"}) yields "A\r\nB\r\n". Under the iCalendar
// and vCard folding rule, an entry that begins with a space continues the line before it, which is
// how the fixtures fold values in mid-word.
QByteArray Lines(std::initializer_list<const char *> lines, const char *end = "\r\n")
{
    QByteArray text;
    for (const char *line : lines)
        text += QByteArray(line) + end;
    return text;
}

// The UTF-8 byte-order mark, placed in front of the fixtures whose files start with one, so the
// reader has to skip it before the first BEGIN line.
const char *const Bom = "\xEF\xBB\xBF";

// Builds a VTIMEZONE block with UTC+1 standard time and UTC+2 daylight time, switching on the last
// Sunday of March and of October. The caller supplies the TZID, so the same rules can stand under
// an IANA name or under a name that is not one, as the fixture that starts with the byte-order
// mark does.
QByteArray BerlinTimeZone(const char *tzid)
{
    return Lines({"BEGIN:VTIMEZONE"}) + "TZID:" + tzid + "\r\n"
           + Lines({"BEGIN:DAYLIGHT", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0200", "TZNAME:CEST",
                    "DTSTART:19700329T020000", "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3", "END:DAYLIGHT",
                    "BEGIN:STANDARD", "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "TZNAME:CET",
                    "DTSTART:19701025T030000", "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "END:STANDARD",
                    "END:VTIMEZONE"});
}

// A calendar with four events. The first is a yearly all-day anniversary whose summary is folded
// mid-word and which carries an alarm subcomponent. The second is set at 23:30 in the file's own
// zone, with an escaped comma in its summary. The third is at 23:30 UTC and the fourth is a weekly
// series. Read in Berlin's zone, the UTC event lands on the next day while the zoned one keeps its
// day.
QByteArray Thunderbird()
{
    return Lines({"BEGIN:VCALENDAR", "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN", "VERSION:2.0"})
           + BerlinTimeZone("Europe/Berlin")
           + Lines({"BEGIN:VEVENT", "CREATED:20260101T120000Z", "UID:6b1c-anniversary", "SUMMARY:Hochzeitstag An",
                    " na & Bernd", "RRULE:FREQ=YEARLY", "DTSTART;VALUE=DATE:20050618", "DTEND;VALUE=DATE:20050619",
                    "TRANSP:TRANSPARENT", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT15M", "END:VALARM",
                    "END:VEVENT",
                    "BEGIN:VEVENT", "UID:zahnarzt", "SUMMARY:Zahnarzt\\, Dr. M\xC3\xBC", " ller",
                    "DTSTART;TZID=Europe/Berlin:20270115T233000", "DTEND;TZID=Europe/Berlin:20270115T235900",
                    "END:VEVENT",
                    "BEGIN:VEVENT", "UID:flug", "SUMMARY:Flug nach Lissabon", "DTSTART:20270115T233000Z",
                    "END:VEVENT",
                    "BEGIN:VEVENT", "UID:chor", "SUMMARY:Chorprobe", "RRULE:FREQ=WEEKLY;BYDAY=FR",
                    "DTSTART;TZID=Europe/Berlin:20270115T190000", "END:VEVENT", "END:VCALENDAR"});
}

// A calendar with LF line ends and a zone whose TZID carries a path prefix. Its start value is
// folded right after the colon, and its summary is folded between the two bytes of one UTF-8
// character. It also has a vendor X- property and a VTODO. The to-do has no start, so the data row
// expects no candidate from it and a WithoutDate count of one.
QByteArray Evolution()
{
    return Lines({"BEGIN:VCALENDAR", "CALSCALE:GREGORIAN", "PRODID:-//Ximian//NONSGML Evolution Calendar//EN",
                  "VERSION:2.0", "BEGIN:VTIMEZONE", "TZID:/freeassociation.sourceforge.net/America/New_York",
                  "X-LIC-LOCATION:America/New_York", "BEGIN:DAYLIGHT", "TZNAME:EDT", "TZOFFSETFROM:-0500",
                  "TZOFFSETTO:-0400", "DTSTART:19700308T020000", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
                  "END:DAYLIGHT", "BEGIN:STANDARD", "TZNAME:EST", "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",
                  "DTSTART:19701101T020000", "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU", "END:STANDARD",
                  "END:VTIMEZONE",
                  "BEGIN:VEVENT", "UID:20260301T101010Z-1@laptop", "DTSTAMP:20260301T101010Z",
                  "DTSTART;TZID=/freeassociation.sourceforge.net/America/New_York:",
                  " 20270331T200000",
                  "DTEND;TZID=/freeassociation.sourceforge.net/America/New_York:20270331T210000",
                  "SUMMARY:Telefonat mit Tante Gro\xC3", " \x9F" "e in New York",
                  "X-EVOLUTION-CALDAV-ETAG:\"abc\"", "END:VEVENT",
                  "BEGIN:VTODO", "UID:todo-1", "SUMMARY:Geschenk kaufen", "END:VTODO", "END:VCALENDAR"},
                 "\n");
}

// Eight events that exercise the yearly check: a plain yearly birthday, a yearly rule on the
// second Sunday of May, and a yearly rule whose BYMONTH and BYMONTHDAY repeat the start date. The
// rest are a monthly series, a changed instance of it marked by RECURRENCE-ID, a confirmed
// one-off, a cancelled one-off and a yearly series with UNTIL. Only the plain birthday, the
// matching-day rule and the confirmed event are expected to be taken.
QByteArray Google()
{
    return Lines({"BEGIN:VCALENDAR", "PRODID:-//Google Inc//Google Calendar 70.9054//EN", "VERSION:2.0",
                  "CALSCALE:GREGORIAN", "METHOD:PUBLISH", "X-WR-CALNAME:Familie", "X-WR-TIMEZONE:Europe/Berlin"})
           + BerlinTimeZone("Europe/Berlin")
           + Lines({"BEGIN:VEVENT", "DTSTART;VALUE=DATE:19470105", "DTEND;VALUE=DATE:19470106",
                    "RRULE:FREQ=YEARLY", "DTSTAMP:20261201T080000Z", "UID:oma@google.com", "SUMMARY:Oma Erna",
                    "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20270509", "RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU",
                    "UID:muttertag@google.com", "SUMMARY:Muttertag", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20020618", "RRULE:FREQ=YEARLY;BYMONTH=6;BYMONTHDAY=18",
                    "UID:jahrestag@google.com", "SUMMARY:Jahrestag", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART:20270106T180000Z", "RRULE:FREQ=MONTHLY;BYMONTHDAY=6",
                    "UID:stammtisch@google.com", "SUMMARY:Stammtisch", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART:20270208T180000Z", "RECURRENCE-ID:20270206T180000Z",
                    "UID:stammtisch@google.com", "SUMMARY:Stammtisch", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART:20270301T090000Z", "DTEND:20270301T100000Z",
                    "UID:eltern@google.com", "SUMMARY:Elternabend", "STATUS:CONFIRMED", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART:20270302T090000Z", "UID:kino@google.com", "SUMMARY:Kino",
                    "STATUS:CANCELLED", "END:VEVENT",
                    "BEGIN:VEVENT", "DTSTART;VALUE=DATE:19980704", "RRULE:FREQ=YEARLY;UNTIL=20150704",
                    "UID:firma@google.com", "SUMMARY:Firmenjubiläum", "END:VEVENT", "END:VCALENDAR"});
}

// Begins with the byte-order mark and files the Berlin rules under a zone name that is not an IANA
// identifier, so event times must be resolved through the VTIMEZONE in the file. It holds a yearly
// all-day birthday with explicit BYMONTHDAY and BYMONTH, a timed event at 00:30 in that zone, and
// a private event whose SUMMARY is empty.
QByteArray Outlook()
{
    return QByteArray(Bom)
           + Lines({"BEGIN:VCALENDAR", "PRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN", "VERSION:2.0",
                    "METHOD:PUBLISH", "X-MS-OLK-FORCEINSPECTOROPEN:TRUE"})
           + BerlinTimeZone("W. Europe Standard Time")
           + Lines({"BEGIN:VEVENT", "CLASS:PUBLIC", "DTSTART;VALUE=DATE:19581231", "DTEND;VALUE=DATE:19590101",
                    "RRULE:FREQ=YEARLY;BYMONTHDAY=31;BYMONTH=12", "SUMMARY;LANGUAGE=de-de:Geburtstag J\xC3\xBCrgen",
                    "UID:040000008200E00074C5B7101A82E008", "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE", "END:VEVENT",
                    "BEGIN:VEVENT", "CLASS:PUBLIC",
                    "DTSTART;TZID=\"W. Europe Standard Time\":20270402T003000",
                    "DTEND;TZID=\"W. Europe Standard Time\":20270402T013000",
                    "SUMMARY;LANGUAGE=de-de:Videokonferenz", "UID:040000008200E00074C5B7101A82E009",
                    "END:VEVENT",
                    "BEGIN:VEVENT", "CLASS:PRIVATE", "DTSTART;VALUE=DATE:20270404", "SUMMARY:",
                    "UID:040000008200E00074C5B7101A82E010", "END:VEVENT", "END:VCALENDAR"});
}

// Two calendars one after the other: the family's and the birthdays
// Nextcloud makes from its address book.
QByteArray Nextcloud()
{
    // The second VCALENDAR starts right after the first one's END line, so the reader must carry
    // on past the first END:VCALENDAR. The birthday events put a character outside Windows-1252
    // before the name. The one flagged as having no known year is expected to come out with the
    // year 1604, the value the age tests treat as unknown.
    return Lines({"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Sabre//Sabre VObject 4.4.2//EN", "CALSCALE:GREGORIAN",
                  "X-WR-CALNAME:Familie"})
           + BerlinTimeZone("Europe/Berlin")
           + Lines({"BEGIN:VEVENT", "UID:5c7e5a1b", "DTSTAMP:20260901T080000Z", "SUMMARY:Elternsprechtag",
                    "DTSTART;TZID=Europe/Berlin:20270910T180000", "DTEND;TZID=Europe/Berlin:20270910T200000",
                    "END:VEVENT", "END:VCALENDAR",
                    "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Sabre//Sabre VObject 4.4.2//EN",
                    "X-WR-CALNAME:Kontakt-Geburtstage",
                    "BEGIN:VEVENT", "UID:oma-bday", "SUMMARY:\xF0\x9F\x8E\x82 Oma Erna (1947)",
                    "DTSTART;VALUE=DATE:19470105", "DTEND;VALUE=DATE:19470106", "RRULE:FREQ=YEARLY",
                    "X-NEXTCLOUD-BC-FIELD-TYPE:BDAY", "X-NEXTCLOUD-BC-YEAR:1947", "END:VEVENT",
                    "BEGIN:VEVENT", "UID:paul-bday", "SUMMARY:\xF0\x9F\x8E\x82 Paul", "DTSTART;VALUE=DATE:19700112",
                    "DTEND;VALUE=DATE:19700113", "RRULE:FREQ=YEARLY", "X-NEXTCLOUD-BC-FIELD-TYPE:BDAY",
                    "X-NEXTCLOUD-BC-UNKNOWN-YEAR:1", "END:VEVENT", "END:VCALENDAR"});
}

// Three vCard 2.1 cards. They carry names in quoted-printable UTF-8, one of them broken by a soft
// line break (a trailing "="), a full ISO birthday and a birthday "--02-29" without a year. The
// third card has no BDAY at all, so it is counted in WithoutDate and produces no candidate. The
// yearless birthday is expected on 29.02.1604.
QByteArray AndroidVCard()
{
    return Lines({"BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;",
                  "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller", "TEL;CELL:+49 170 1234567",
                  "BDAY:1958-03-21", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:2.1",
                  "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Sonnenschein-Wallenstein;Maximiliane Friederi=",
                  "ke Charlotte;;;",
                  "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Maximiliane Friederike Charlotte Sonnenschei=",
                  "n-Wallenstein", "BDAY:--02-29", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:2.1", "N:Nachbar;Klaus;;;", "FN:Klaus Nachbar", "TEL;HOME:0221 123456",
                  "END:VCARD"});
}

// One vCard 2.1 card with LF line ends whose names are quoted-printable in Windows-1252 rather
// than UTF-8. Its N line gives QUOTED-PRINTABLE as a bare parameter. The expected occasion is
// built from FN, and the birthday comes in the compact form without dashes.
QByteArray OutlookVCard()
{
    return Lines({"BEGIN:VCARD", "VERSION:2.1", "N;LANGUAGE=de;CHARSET=Windows-1252;QUOTED-PRINTABLE:Gro=DF;J=FCrgen",
                  "FN;CHARSET=Windows-1252;QUOTED-PRINTABLE:J=FCrgen Gro=DF", "BDAY:19581231", "END:VCARD"},
                 "\n");
}

// Three vCard 3.0 cards. The first has grouped properties (the item1. prefix), a birthday whose
// year 1604 is declared omitted, and a folded base64 photo. The second has an empty N and no FN,
// so the name must come from ORG with its escaped comma. The third has a birthday given as a
// timestamp at midnight UTC, which is expected to keep its day.
QByteArray IPhoneVCard()
{
    return Lines({"BEGIN:VCARD", "VERSION:3.0", "PRODID:-//Apple Inc.//iPhone OS 17.2//EN", "N:Erna;Oma;;;",
                  "FN:Oma Erna", "item1.EMAIL;type=INTERNET;type=pref:erna@example.org",
                  "item1.X-ABLabel:_$!<Other>!$_", "BDAY;X-APPLE-OMIT-YEAR=1604:1604-05-12",
                  "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL",
                  " DBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgN", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:3.0", "N:;;;;", "ORG:B\xC3\xA4" "ckerei Krume\\, Inh. Bernd Krume;",
                  "BDAY:2001-09-01", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:3.0", "N:Paul;Opa;;;", "FN:Opa Paul", "BDAY:1939-11-30T00:00:00Z",
                  "END:VCARD"});
}

// Three vCard 3.0 cards: a birthday on a leap day, a name outside Windows-1252 with the yearless
// birthday "--1224", and a name with no Windows-1252 form at all. The data row expects the second
// name transliterated and noted as replaced, and the third card refused because nothing of its
// name can be stored.
QByteArray GoogleVCard()
{
    return Lines({"BEGIN:VCARD", "VERSION:3.0", "FN:Lea Sommer", "N:Sommer;Lea;;;", "BDAY:2000-02-29",
                  "EMAIL;TYPE=INTERNET:lea@example.org", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:3.0", "FN:\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80"
                  "\xD0\xBE\xD0\xB2", "BDAY:--1224", "END:VCARD",
                  "BEGIN:VCARD", "VERSION:3.0", "FN:\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E",
                  "BDAY:1975-01-01", "END:VCARD"});
}

// Three vCard 4.0 cards after a byte-order mark, with LF line ends. The first has a name folded in
// the middle of a word and a compact birthday. The second gives its birthday as free text, which
// is expected to be refused with the text quoted. The third has the yearless birthday "--0703" and
// a name ending in a character outside Windows-1252.
QByteArray ThunderbirdVCard()
{
    return QByteArray(Bom)
           + Lines({"BEGIN:VCARD", "VERSION:4.0", "FN:Anna-Lena Schmidt-Rotten", " berg",
                    "N:Schmidt-Rottenberg;Anna-Lena;;;", "BDAY:19900314", "END:VCARD",
                    "BEGIN:VCARD", "VERSION:4.0", "FN:Urahn Friedrich", "BDAY;VALUE=text:um 1800", "END:VCARD",
                    "BEGIN:VCARD", "VERSION:4.0", "FN:Tante K\xC3\xA4the \xF0\x9F\x8E\x82", "BDAY:--0703",
                    "END:VCARD"},
                   "\n");
}

// Written by hand: faults a program would not write, and a zone known
// only by its name.
QByteArray HandWritten()
{
    // The first event's start has a month and day out of range, the second has no DTSTART, and the
    // third falls on 30 February. The fourth starts in Asia/Tokyo, a zone the file never defines.
    // 05:00 in Tokyo (UTC+9) is 20:00 UTC on 4 January and 21:00 in Berlin, so the last event is
    // expected on 04.01.2027. The event without a start is still listed with a reason, and
    // WithoutDate stays 0.
    return Lines({"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", "UID:1", "SUMMARY:Kaputtes Datum",
                  "DTSTART:2027-13-45", "END:VEVENT", "BEGIN:VEVENT", "UID:2", "SUMMARY:Ohne Beginn", "END:VEVENT",
                  "BEGIN:VEVENT", "UID:3", "SUMMARY:30. Februar", "DTSTART;VALUE=DATE:20270230", "END:VEVENT",
                  "BEGIN:VEVENT", "UID:4", "SUMMARY:Anruf aus Tokio", "DTSTART;TZID=Asia/Tokyo:20270105T050000",
                  "END:VEVENT", "END:VCALENDAR"},
                 "\n");
}

// Windows' contacts write UTF-16 with its mark.
QByteArray WindowsVCard()
{
    const QString text = u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Weiß\r\nBDAY:1985-10-03\r\nEND:VCARD\r\n"_s;
    // FF FE is the little-endian UTF-16 mark. The string's code units follow as raw bytes, two per
    // unit, which is why the length is size() * 2.
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// An old Windows program's calendar: Windows-1252 bytes, folded in the
// middle of a name.
QByteArray Windows1252Calendar()
{
    // The summaries carry single high bytes that are not valid UTF-8, and the first summary is
    // folded between two of its letters. The data row expects them read as Windows-1252 and joined
    // again after unfolding.
    return Lines({"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", "SUMMARY:Geburtstag J\xFCrgen M", " \xFCller",
                  "DTSTART;VALUE=DATE:19800701", "RRULE:FREQ=YEARLY", "END:VEVENT", "BEGIN:VEVENT",
                  "SUMMARY:Stra\xDF" "enfest 5", "DTSTART;VALUE=DATE:20270812", "END:VEVENT", "END:VCALENDAR"});
}

// Rules that say no series: each is reported, none taken as a one-off.
QByteArray BrokenRules()
{
    // Opens the calendar; each rule then gets its own all-day event on 1 January 2027, and the END
    // line is appended once after the loop.
    QByteArray text = Lines({"BEGIN:VCALENDAR", "VERSION:2.0"});
    // Each rule text is written both as the RRULE and as the SUMMARY, so every expected row names
    // the rule it came from. The four rules are an interval of zero, a count of zero, a rule with
    // no FREQ and plain words. All four are expected as "Serie mit unlesbarer Regel" and not
    // taken.
    for (const char *rule : {"FREQ=YEARLY;INTERVAL=0", "FREQ=YEARLY;COUNT=0", "INTERVAL=1", "Sonntags"})
        text += Lines({"BEGIN:VEVENT", "DTSTART;VALUE=DATE:20270101"}) + "RRULE:" + rule + "\r\nSUMMARY:" + rule
                + "\r\n" + Lines({"END:VEVENT"});
    return text + Lines({"END:VCALENDAR"});
}

// The same calendar in UTF-16 without a byte-order mark.
QByteArray Utf16WithoutMark(QStringConverter::Encoding encoding)
{
    // QStringEncoder writes no byte-order mark unless Flag::WriteBom is set. The reader must
    // therefore recognise UTF-16 and its byte order from the bytes alone, and the two data rows
    // check this for little-endian and big-endian.
    return QStringEncoder(encoding)(u"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270326\r\n"
                                    u"SUMMARY:Grüße an Zoë\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"_s);
}

// One line per candidate: taken or not, date, kind, occasion, and why.
QString Describe(const TImportCandidate &candidate)
{
    // Produces "sign date kind occasion". The "+" needs both CanTake and Take, an invalid date
    // prints as "kein Datum", and Einmal picks "einmalig" over "jährlich". An empty occasion
    // leaves two spaces, as in "- 04.04.2027 einmalig  | ohne Anlass".
    QString text = u"%1 %2 %3 %4"_s.arg(candidate.CanTake && candidate.Take ? u"+"_s : u"-"_s,
                                        candidate.Datum.isValid() ? DateToText(candidate.Datum) : u"kein Datum"_s,
                                        candidate.Einmal ? u"einmalig"_s : u"jährlich"_s, candidate.Anlass);
    // Note and Reason are each appended only when non-empty, the note in brackets and the reason
    // after a bar, e.g. "+ 12.01.1604 jährlich Paul [Zeichen ersetzt]".
    if (!candidate.Note.isEmpty())
        text += u" ["_s + candidate.Note + u']';
    if (!candidate.Reason.isEmpty())
        text += u" | "_s + candidate.Reason;
    return text;
}

// Keeps the preview's candidate order, so a comparison with an expected list checks the order as
// well as the content.
QStringList Describe(const TImportPreview &preview)
{
    QStringList lines;
    for (const TImportCandidate &candidate : preview.Candidates)
        lines.append(Describe(candidate));
    return lines;
}

// Fills only date, occasion, flags and colour. By default the appointment is yearly, active and in
// DefaultTerminColor, and no Termin_ID is set here.
TTerminData Termin(const QString &datum, const QString &anlass, bool einmal = false, bool aktiv = true,
                   TColor farbe = DefaultTerminColor)
{
    TTerminData termin;
    termin.Datum = datum;
    termin.Anlass = anlass;
    termin.Einmal = einmal;
    termin.Aktiv = aktiv;
    termin.Farbe = farbe;
    return termin;
}

/// Every stored row, with colour, in a form to compare.
QStringList StoredRows(TSQLiteDatabase &db)
{
    // The list from LoadTermineList supplies only the IDs. Each row is loaded again by LoadTermin
    // so that all its fields, colour included, come from one read, and a row that fails to load is
    // left out. Each row becomes "Datum|Anlass|Einmal|Aktiv|Farbe", e.g. "12.05.1604|Geburtstag
    // Oma Erna|0|1|$00C8350B".
    QStringList rows;
    for (const TTerminData &listed : LoadTermineList(db)) {
        TTerminData termin;
        if (!LoadTermin(db, listed.Termin_ID, termin))
            continue;
        rows.append(u"%1|%2|%3|%4|%5"_s.arg(termin.Datum, termin.Anlass)
                        .arg(int(termin.Einmal))
                        .arg(int(termin.Aktiv))
                        .arg(ColorToString(termin.Farbe)));
    }
    // Sorting makes the comparison independent of the order in which rows come back, so two
    // databases filled in different orders compare equal.
    rows.sort();
    return rows;
}
} // namespace

// Each test function gets its own temporary folder and program database from init() and loses both
// in cleanup(). Tests that need a second database open it in the same folder, so it is removed
// with the rest.
class TestTerminImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before every test function and before each data row, so every row starts
    // from an empty database file "Kalender.dbs".
    void init();
    // Releases the database before the folder: resetting FDir first would delete the directory
    // while FDb still refers to a file inside it.
    void cleanup();
    void readsTheShapesOfOtherPrograms_data();
    void readsTheShapesOfOtherPrograms();
    void occasionsFitTheCodePageAndColumn_data();
    void occasionsFitTheCodePageAndColumn();
    void brokenFileImportsNothing_data();
    void brokenFileImportsNothing();
    void repeatedImportDoublesNothing();
    void writeIsAllOrNothing();
    void untickedEntriesStayOut();
    void exportReadsBackAndImportsAgain();
    void exportNeverReplacesItsDatabase();
    void ages_data();
    void ages();
    void agesFromTheDatabase();
    void ageSettingInTheSettingsFile();

private:
    // Writes the bytes to a file of that name in the temporary folder, replacing any earlier file
    // of the same name, and returns the full path. A failed open or a short write ends the whole
    // test run through qFatal instead of failing one test.
    QString WriteFixture(const QString &name, const QByteArray &bytes);
    // Counts stored appointments through the same list call the program uses.
    int RowCount();

    // Owned by the test object and rebuilt in init(); the file behind FDb lies inside FDir.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TSQLiteDatabase> FDb;
};

void TestTerminImport::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FDb = OpenProgramDatabase(FDir->filePath(u"Kalender.dbs"_s));
}

void TestTerminImport::cleanup()
{
    FDb.reset();
    FDir.reset();
}

QString TestTerminImport::WriteFixture(const QString &name, const QByteArray &bytes)
{
    const QString path = FDir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

int TestTerminImport::RowCount()
{
    return int(LoadTermineList(*FDb).size());
}

// Each row gives the file's bytes, the zone in which timed events are read, and the format the
// preview must report. It also gives one Describe line per candidate in file order, and how many
// entries the preview must count as having no date.
void TestTerminImport::readsTheShapesOfOtherPrograms_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("withoutDate");

    // The format enum goes into the table as an int and is compared as an int.
    const int ics = int(TImportFormat::ICalendar);
    const int vcf = int(TImportFormat::VCard);
    const QString berlin = u"Europe/Berlin"_s;
    // A timed event at 23:30 UTC is on the next day in Berlin.
    QTest::newRow("Thunderbird") << Thunderbird() << berlin << ics
                                 << QStringList{u"+ 18.06.2005 jährlich Hochzeitstag Anna & Bernd"_s,
                                                u"+ 15.01.2027 einmalig Zahnarzt, Dr. Müller"_s,
                                                u"+ 16.01.2027 einmalig Flug nach Lissabon"_s,
                                                u"- 15.01.2027 einmalig Chorprobe | Serie, die sich nicht jährlich "
                                                u"am selben Tag wiederholt"_s}
                                 << 0;
    // 20:00 in New York is 02:00 the next morning in Berlin; the summary's
    // sharp s is folded between its two bytes.
    QTest::newRow("Evolution") << Evolution() << berlin << ics
                               << QStringList{u"+ 01.04.2027 einmalig Telefonat mit Tante Große in New York"_s} << 1;
    // The second Sunday of May falls on a different date each year and the monthly series is not
    // yearly, so both are refused. The changed instance, the cancelled event and the series with
    // UNTIL are each refused with a reason of their own. The ending series keeps its "jährlich"
    // label even though it is not taken.
    QTest::newRow("Google") << Google() << berlin << ics
                            << QStringList{u"+ 05.01.1947 jährlich Oma Erna"_s,
                                           u"- 09.05.2027 einmalig Muttertag | Serie, die sich nicht jährlich am "
                                           u"selben Tag wiederholt"_s,
                                           u"+ 18.06.2002 jährlich Jahrestag"_s,
                                           u"- 06.01.2027 einmalig Stammtisch | Serie, die sich nicht jährlich am "
                                           u"selben Tag wiederholt"_s,
                                           u"- 08.02.2027 einmalig Stammtisch | geänderter Einzeltermin einer Serie"_s,
                                           u"+ 01.03.2027 einmalig Elternabend"_s,
                                           u"- 02.03.2027 einmalig Kino | abgesagt"_s,
                                           u"- 04.07.1998 jährlich Firmenjubiläum | jährliche Serie mit Ende"_s}
                            << 0;
    // Both calendars in the one file are read. The zoned event comes first, then the two
    // birthdays, with their leading character dropped and the note set.
    QTest::newRow("Nextcloud") << Nextcloud() << berlin << ics
                               << QStringList{u"+ 10.09.2027 einmalig Elternsprechtag"_s,
                                              u"+ 05.01.1947 jährlich Oma Erna (1947) [Zeichen ersetzt]"_s,
                                              u"+ 12.01.1604 jährlich Paul [Zeichen ersetzt]"_s}
                               << 0;
    // Half past midnight in Berlin is the evening before in New York;
    // all-day events keep their day.
    QTest::newRow("Outlook") << Outlook() << u"America/New_York"_s << ics
                             << QStringList{u"+ 31.12.1958 jährlich Geburtstag Jürgen"_s,
                                            u"+ 01.04.2027 einmalig Videokonferenz"_s,
                                            u"- 04.04.2027 einmalig  | ohne Anlass"_s}
                             << 0;
    // Three entries without a usable date are listed with "kein Datum" and a reason. Only the
    // Tokyo call is taken, moved back one day by the zone shift.
    QTest::newRow("hand-written") << HandWritten() << berlin << ics
                                  << QStringList{u"- kein Datum einmalig Kaputtes Datum | Datum nicht lesbar"_s,
                                                 u"- kein Datum einmalig Ohne Beginn | ohne Datum"_s,
                                                 u"- kein Datum einmalig 30. Februar | Datum nicht lesbar"_s,
                                                 u"+ 04.01.2027 einmalig Anruf aus Tokio"_s}
                                  << 0;
    // The fold inside the name disappears, giving one word again, and both the yearly and the
    // one-off event are taken.
    QTest::newRow("Windows-1252 calendar") << Windows1252Calendar() << berlin << ics
                                           << QStringList{u"+ 01.07.1980 jährlich Geburtstag Jürgen Müller"_s,
                                                          u"+ 12.08.2027 einmalig Straßenfest 5"_s}
                                           << 0;
    // None of the broken rules falls back to a one-off: each is labelled "einmalig" but is not
    // taken.
    QTest::newRow("broken rules") << BrokenRules() << berlin << ics
                                  << QStringList{u"- 01.01.2027 einmalig FREQ=YEARLY;INTERVAL=0 | Serie mit unlesbarer "
                                                 u"Regel"_s,
                                                 u"- 01.01.2027 einmalig FREQ=YEARLY;COUNT=0 | Serie mit unlesbarer "
                                                 u"Regel"_s,
                                                 u"- 01.01.2027 einmalig INTERVAL=1 | Serie mit unlesbarer Regel"_s,
                                                 u"- 01.01.2027 einmalig Sonntags | Serie mit unlesbarer Regel"_s}
                                  << 0;
    // Kept, these could never be written to a calendar file again.
    QTest::newRow("after the year 2999")
        << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Fern", "DTSTART;VALUE=DATE:30010101", "END:VEVENT",
                  "BEGIN:VEVENT", "SUMMARY:Neujahr", "DTSTART;VALUE=DATE:30000101", "END:VEVENT",
                  "BEGIN:VEVENT", "SUMMARY:Silvester", "DTSTART;VALUE=DATE:29991231", "END:VEVENT", "END:VCALENDAR"})
        << berlin << ics
        << QStringList{u"- kein Datum einmalig Fern | Datum nach dem Jahr 2999"_s,
                       u"- 01.01.3000 einmalig Neujahr | Datum nach dem Jahr 2999"_s,
                       u"+ 31.12.2999 einmalig Silvester"_s}
        << 0;
    // vCard birthdays obey the same upper year bound as calendar events. This date still reads, so
    // it is shown, but the candidate is refused. In the calendar row above, 3001 shows no date
    // while 3000 still shows one, and 31.12.2999 is the last day taken.
    QTest::newRow("birthday after the year 2999")
        << Lines({"BEGIN:VCARD", "VERSION:3.0", "FN:Zukunft", "BDAY:3500-01-02", "END:VCARD"}) << berlin << vcf
        << QStringList{u"- 02.01.3500 jährlich Geburtstag Zukunft | Datum nach dem Jahr 2999"_s} << 0;
    // A lone CR among LF line ends still ends a line.
    QTest::newRow("lone CR") << QByteArray("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270101\r"
                                           "SUMMARY:Neujahr\nEND:VEVENT\nEND:VCALENDAR\n")
                             << berlin << ics << QStringList{u"+ 01.01.2027 einmalig Neujahr"_s} << 0;
    // The same text in little-endian UTF-16 with no mark; the next row repeats it big-endian, and
    // both must give the same candidate.
    QTest::newRow("UTF-16 LE without mark") << Utf16WithoutMark(QStringConverter::Utf16LE) << berlin << ics
                                            << QStringList{u"+ 26.03.2027 einmalig Grüße an Zoë"_s} << 0;
    QTest::newRow("UTF-16 BE without mark") << Utf16WithoutMark(QStringConverter::Utf16BE) << berlin << ics
                                            << QStringList{u"+ 26.03.2027 einmalig Grüße an Zoë"_s} << 0;
    // UTF-16 with a mark and CRLF endings. As with every vCard birthday in these rows, the
    // occasion is the name prefixed with "Geburtstag".
    QTest::newRow("Windows vCard UTF-16") << WindowsVCard() << berlin << vcf
                                          << QStringList{u"+ 03.10.1985 jährlich Geburtstag Zoë Weiß"_s} << 0;
    // The card without a birthday is not listed but is counted, so the row expects two lines and a
    // WithoutDate of one.
    QTest::newRow("Android vCard 2.1") << AndroidVCard() << berlin << vcf
                                       << QStringList{u"+ 21.03.1958 jährlich Geburtstag Jürgen Müller"_s,
                                                      u"+ 29.02.1604 jährlich Geburtstag Maximiliane Friederike "
                                                      u"Charlotte Sonnenschein-Wallenstein"_s}
                                       << 1;
    // The Windows-1252 quoted-printable bytes must decode to the name shown in the expected line.
    QTest::newRow("Outlook vCard 2.1") << OutlookVCard() << berlin << vcf
                                       << QStringList{u"+ 31.12.1958 jährlich Geburtstag Jürgen Groß"_s} << 0;
    // The omitted year 1604 is kept as it stands, and the ORG name loses its escape backslash. The
    // midnight UTC timestamp stays on 30 November even when read in Berlin's zone.
    QTest::newRow("iPhone vCard 3.0") << IPhoneVCard() << berlin << vcf
                                      << QStringList{u"+ 12.05.1604 jährlich Geburtstag Oma Erna"_s,
                                                     u"+ 01.09.2001 jährlich Geburtstag Bäckerei Krume, Inh. Bernd "
                                                     u"Krume"_s,
                                                     u"+ 30.11.1939 jährlich Geburtstag Opa Paul"_s}
                                      << 0;
    // The yearless birthday takes the year 1604. The third card's name has nothing storable, so
    // its line shows only the note and the refusal reason.
    QTest::newRow("Google vCard 3.0") << GoogleVCard() << berlin << vcf
                                      << QStringList{u"+ 29.02.2000 jährlich Geburtstag Lea Sommer"_s,
                                                     u"+ 24.12.1604 jährlich Geburtstag Iwan Petrow [Zeichen ersetzt]"_s,
                                                     u"- 01.01.1975 jährlich Geburtstag [Zeichen ersetzt] | Name ohne "
                                                     u"speicherbare Zeichen"_s}
                                      << 0;
    // The free-text birthday is refused with the text quoted in the reason. The yearless one
    // becomes 1604, with the trailing character dropped and noted.
    QTest::newRow("Thunderbird vCard 4.0") << ThunderbirdVCard() << berlin << vcf
                                           << QStringList{u"+ 14.03.1990 jährlich Geburtstag Anna-Lena "
                                                          u"Schmidt-Rottenberg"_s,
                                                          u"- kein Datum jährlich Geburtstag Urahn Friedrich | "
                                                          u"Geburtstag nicht lesbar: \"um 1800\""_s,
                                                          u"+ 03.07.1604 jährlich Geburtstag Tante Käthe "
                                                          u"[Zeichen ersetzt]"_s}
                                           << 0;
}

// Every row is written under the same name "export.dat", so the format the preview reports can
// only come from the file's content, not its extension. After the preview, the same candidates are
// written and the counts are cross-checked. Taken must equal the "+" lines, taken plus skipped
// must equal all lines, and the database must hold exactly the taken rows.
void TestTerminImport::readsTheShapesOfOtherPrograms()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, zone);
    QFETCH(int, format);
    QFETCH(QStringList, expected);
    QFETCH(int, withoutDate);
    const QString path = WriteFixture(u"export.dat"_s, file);
    // The zone is built from its IANA id as bytes; timed events are converted into it before their
    // day is taken.
    const TImportPreview preview = PreviewTerminImport(*FDb, path, QTimeZone(zone.toUtf8()));
    QCOMPARE(int(preview.Format), format);
    QCOMPARE(Describe(preview), expected);
    QCOMPARE(preview.WithoutDate, withoutDate);

    const TImportResult result = WriteTerminImport(*FDb, preview);
    // Counts the expected lines that begin with "+", which in Describe's format are the taken
    // candidates.
    QCOMPARE(result.Taken, int(expected.filter(QRegularExpression(u"^\\+"_s)).size()));
    QCOMPARE(result.Taken + result.Skipped, int(expected.size()));
    QCOMPARE(RowCount(), result.Taken);
    // No fixture sets a colour, so every candidate is expected to carry the default.
    for (const TImportCandidate &candidate : preview.Candidates)
        QCOMPARE(candidate.Farbe, DefaultTerminColor);
}

// The columns are the raw occasion and the text expected after fitting it to Windows-1252 and at
// most 100 characters. Two flags follow: whether characters were replaced and whether the text was
// cut.
void TestTerminImport::occasionsFitTheCodePageAndColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("cut");
    // The typographic dash and quotes exist in Windows-1252, so this text passes unchanged with
    // neither flag set.
    QTest::newRow("German as it is") << u"Geburtstag Jürgen Groß – „Überraschung“"_s
                                     << u"Geburtstag Jürgen Groß – „Überraschung“"_s << false << false;
    // A letter followed by a combining accent is joined into one precomposed character, which does
    // not count as a replacement.
    QTest::newRow("accent made one character") << u"Rene\u0301"_s << u"René"_s << false << false;
    // Letters without a Windows-1252 form lose their marks and Replaced is set. A letter that does
    // exist in the code page, like the accented o here, stays.
    QTest::newRow("Polish") << u"Łukasz Żółw"_s << u"Lukasz Zólw"_s << true << false;
    QTest::newRow("Romanian") << u"Ștefan Țărănescu"_s << u"Stefan Taranescu"_s << true << false;
    QTest::newRow("Turkish") << u"Aylın İnce"_s << u"Aylin Ince"_s << true << false;
    // Scripts outside the code page are transliterated into Latin letters, which also sets
    // Replaced.
    QTest::newRow("Cyrillic") << u"Юлия Жукова"_s << u"Julija Schukowa"_s << true << false;
    QTest::newRow("Greek") << u"Γιώργος"_s << u"Giorgos"_s << true << false;
    // The emoji is dropped, and the two spaces around it close up into one.
    QTest::newRow("emoji left out") << u"Party 🎉 bei Max"_s << u"Party bei Max"_s << true << false;
    // Characters with a close equivalent in the code page are mapped to it: the cross becomes the
    // dagger and the Unicode hyphen becomes the ASCII one.
    QTest::newRow("hyphen and cross") << u"Opa ✝ Todestag, Vor‐Ort"_s << u"Opa † Todestag, Vor-Ort"_s << true
                                      << false;
    // Line breaks and tabs become single spaces and the ends are trimmed. Changes to whitespace
    // alone do not count as replaced.
    QTest::newRow("line breaks") << u"  Zeile eins\r\nZeile\tzwei  "_s << u"Zeile eins Zeile zwei"_s << false
                                 << false;
    // The limit counts characters: 100 umlauts fit exactly and are not cut.
    QTest::newRow("exactly 100") << QString(100, u'ä') << QString(100, u'ä') << false << false;
    // 99 "x" plus " ab" is 102 characters. Cut to 100, the text ends in a space, which is trimmed,
    // leaving 99 "x".
    QTest::newRow("cut to 100") << QString(99, u'x') + u" ab"_s << QString(99, u'x') << false << true;
    // 99 "e" plus two replaced letters gives 101 characters, which are then cut to 100: 99 "e" and
    // one "l", with both flags set.
    QTest::newRow("replaced, then cut") << QString(99, u'e') + u"łł"_s << QString(99, u'e') + u'l' << true << true;
}

// Besides the expected text and flags, checks that the result is within 100 characters and
// converts to Windows-1252 and back unchanged, so no character is stored as a substitute.
void TestTerminImport::occasionsFitTheCodePageAndColumn()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, replaced);
    QFETCH(bool, cut);
    const TOccasionText occasion = Windows1252Occasion(text);
    QCOMPARE(occasion.Text, expected);
    QCOMPARE(occasion.Replaced, replaced);
    QCOMPARE(occasion.Cut, cut);
    QVERIFY(occasion.Text.size() <= 100);
    // Every character survives the code page: no question mark appears.
    QVERIFY(!ToWindows1252(occasion.Text).contains('?'));
    QCOMPARE(FromWindows1252(ToWindows1252(occasion.Text)), occasion.Text);
}

// Each row names a file, its bytes and the part of the error message after the quoted path; the
// rows for a missing file and a folder ignore the bytes.
void TestTerminImport::brokenFileImportsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray thunderbird = Thunderbird();
    QTest::newRow("calendar cut off") << u"abgebrochen.ics"_s << thunderbird.left(thunderbird.indexOf("UID:flug"))
                                      << u"ist unvollständig: \"BEGIN:VEVENT\" in Zeile 42 wird nicht beendet."_s;
    QTest::newRow("ends crossed") << u"verdreht.ics"_s
                                  << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART:20270101",
                                            "SUMMARY:Neujahr", "END:VCALENDAR", "END:VEVENT"})
                                  << u"ist beschädigt: \"END:VCALENDAR\" in Zeile 5 passt zu keinem \"BEGIN\"."_s;
    QTest::newRow("card without end") << u"kontakte.vcf"_s << AndroidVCard().chopped(11)
                                      << u"ist unvollständig: \"BEGIN:VCARD\" in Zeile 16 wird nicht beendet."_s;
    // Binary bytes with embedded zeros; the length 13 is passed so QByteArray keeps the bytes
    // after the first zero.
    QTest::newRow("picture") << u"bild.ics"_s << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01", 13)
                             << u"ist keine Textdatei."_s;
    // Readable text, but with no calendar or card structure.
    QTest::newRow("letter") << u"brief.ics"_s << QByteArray("Liebe Oma,\nherzlichen Gl\xC3\xBC" "ckwunsch!\n")
                            << u"ist weder ein Kalender (iCalendar, .ics) noch ein Adressbuch (vCard, .vcf)."_s;
    // An empty file gets the same message as text of the wrong kind.
    QTest::newRow("empty") << u"leer.vcf"_s << QByteArray()
                           << u"ist weder ein Kalender (iCalendar, .ics) noch ein Adressbuch (vCard, .vcf)."_s;
    // No file is written for this row, so the path does not exist when the preview runs.
    QTest::newRow("missing") << u"fehlt.ics"_s << QByteArray() << u"wurde nicht gefunden."_s;
    // The test function creates a directory at this path instead of a file.
    QTest::newRow("folder") << u"ordner.ics"_s << QByteArray() << u"ist ein Ordner, keine Datei."_s;
    // libical would free so deep a nesting by recursion until the stack ends.
    QTest::newRow("nested 400000 deep")
        << u"tief.ics"_s << "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:X\r\n").repeated(400000)
                                 + QByteArray("END:X\r\n").repeated(400000) + "END:VCALENDAR\r\n"
        << u"ist zu tief verschachtelt: \"BEGIN:X\" in Zeile 33 liegt mehr als 32 Ebenen tief."_s;
    // libical would take minutes over so many lines it cannot read.
    QTest::newRow("entry of 200000 broken lines")
        << u"zeilen.ics"_s
        << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20270101", "SUMMARY:A"})
               + QByteArray("X:\r\n").repeated(200000) + Lines({"END:VEVENT", "END:VCALENDAR"})
        << u"ist beschädigt: Der Eintrag \"BEGIN:VEVENT\" in Zeile 2 hat mehr als 10000 Zeilen."_s;
    // libical would work out every change since 1601, without end.
    for (const char *frequency : {"MINUTELY", "HOURLY"}) {
        // The offsets are the same in both directions and only the repetition rate differs between
        // the two rows. Both rows are still expected to be refused as changing more than once a
        // day, and the event refers to the zone by its TZID.
        const QByteArray zone = Lines({"BEGIN:VCALENDAR", "BEGIN:VTIMEZONE", "TZID:Takt", "BEGIN:STANDARD",
                                       "DTSTART:16010101T000000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0100"})
                                + "RRULE:FREQ=" + frequency + "\r\n"
                                + Lines({"END:STANDARD", "END:VTIMEZONE", "BEGIN:VEVENT", "SUMMARY:Termin",
                                         "DTSTART;TZID=Takt:20270101T120000", "END:VEVENT", "END:VCALENDAR"});
        // addRow formats the row name, giving "time zone MINUTELY" and "time zone HOURLY".
        QTest::addRow("time zone %s", frequency)
            << u"takt.ics"_s << zone << u"ist beschädigt: Die Zeitzone \"Takt\" wechselt öfter als einmal am Tag."_s;
    }
}

// One appointment is saved first so the test can show that a refused file leaves existing rows
// alone: the count stays at one. The folder and missing rows are prepared by data tag rather than
// by their empty bytes.
void TestTerminImport::brokenFileImportsNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TTerminData kept = Termin(u"24.12.1990"_s, u"Heiligabend"_s);
    QVERIFY(SaveTermin(*FDb, kept));

    QString path = FDir->filePath(name);
    if (QTest::currentDataTag() == QByteArray("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (QTest::currentDataTag() != QByteArray("missing"))
        path = WriteFixture(name, bytes);
    // The preview must throw ELumistoError, here called without a zone. The expected message
    // places the column's text between the path in native separators and the closing sentence.
    try {
        PreviewTerminImport(*FDb, path);
        QFAIL("the broken file was read");
    } catch (const ELumistoError &error) {
        QCOMPARE(error.Message(), u"Die Datei \"%1\" %2\nEs wurde nichts importiert."_s
                                      .arg(QDir::toNativeSeparators(path), message));
    }
    QCOMPARE(RowCount(), 1);
}

// Three entries of this calendar can be taken (the plain birthday, the matching-day yearly rule
// and the confirmed event), so the first write takes 3 and the snapshot holds three rows.
void TestTerminImport::repeatedImportDoublesNothing()
{
    const QString path = WriteFixture(u"familie.ics"_s, Google());
    const QTimeZone berlin("Europe/Berlin");
    const TImportResult first = WriteTerminImport(*FDb, PreviewTerminImport(*FDb, path, berlin));
    QCOMPARE(first.Taken, 3);
    const QStringList rows = StoredRows(*FDb);

    // Read again, every candidate finds its match in the database and the first one's reason says
    // so. Writing then takes nothing and leaves the rows as they were.
    const TImportPreview again = PreviewTerminImport(*FDb, path, berlin);
    QCOMPARE(again.TakeCount(), 0);
    QCOMPARE(again.Candidates.at(0).Reason, u"bereits vorhanden"_s);
    QCOMPARE(WriteTerminImport(*FDb, again).Taken, 0);
    QCOMPARE(StoredRows(*FDb), rows);

    // A preview made before the first write, written late, finds its rows
    // present by then.
    const QString other = WriteFixture(u"kontakte.vcf"_s, IPhoneVCard() + IPhoneVCard());
    const TImportPreview early = PreviewTerminImport(*FDb, other);
    QCOMPARE(Describe(early).filter(u"doppelt in der Datei"_s).size(), 3);
    QCOMPARE(WriteTerminImport(*FDb, early).Taken, 3);
    const TImportResult late = WriteTerminImport(*FDb, early);
    QCOMPARE(late.Taken, 0);
    QCOMPARE(late.Skipped, 6);
    QCOMPARE(RowCount(), 6);
}

// Three candidates can be taken here, and the event whose occasion starts with "Flug" is the third
// in order.
void TestTerminImport::writeIsAllOrNothing()
{
    const QString path = WriteFixture(u"thunderbird.ics"_s, Thunderbird());
    const TImportPreview preview = PreviewTerminImport(*FDb, path, QTimeZone("Europe/Berlin"));
    QCOMPARE(preview.TakeCount(), 3);
    {
        // The third row is refused by the database, after two were written.
        RawConnection raw(FDb->FileName());
        QCOMPARE(raw.Exec("CREATE TRIGGER nein BEFORE INSERT ON tab_termine WHEN NEW.Anlass LIKE 'Flug%' "
                          "BEGIN SELECT RAISE(ABORT, 'kein Flug'); END;"),
                 SQLITE_OK);
    }
    // The error must carry the file path and the trigger's own text. Afterwards no row remains and
    // no transaction is left open, so the two earlier inserts were undone.
    try {
        WriteTerminImport(*FDb, preview);
        QFAIL("the refused row went unnoticed");
    } catch (const ELumistoError &error) {
        QVERIFY2(error.Message().startsWith(u"Die Termine aus \"%1\" konnten nicht gespeichert werden. Es wurde "
                                            u"nichts importiert."_s.arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.Message()));
        QVERIFY(error.Message().contains(u"kein Flug"_s));
    }
    QCOMPARE(RowCount(), 0);
    QVERIFY(!FDb->IsTransactionOpen());

    // With the trigger dropped, the same preview writes and gets IDs TM00000001 to TM00000003, so
    // the failed attempt used up no numbers.
    RawConnection(FDb->FileName()).Exec("DROP TRIGGER nein;");
    QCOMPARE(WriteTerminImport(*FDb, preview).TerminIDs,
             (QStringList{u"TM00000001"_s, u"TM00000002"_s, u"TM00000003"_s}));
}

// The three cards give three candidates that can be taken. Unticking the second and forbidding the
// third leaves one taken and two skipped. The stored row is yearly (0), active (1) and in the
// default colour.
void TestTerminImport::untickedEntriesStayOut()
{
    TImportPreview preview = PreviewTerminImport(*FDb, WriteFixture(u"a.vcf"_s, IPhoneVCard()));
    preview.Candidates[1].Take = false;
    // A candidate that cannot be taken stays out even when ticked.
    preview.Candidates[2].CanTake = false;
    const TImportResult result = WriteTerminImport(*FDb, preview);
    QCOMPARE(result.Taken, 1);
    QCOMPARE(result.Skipped, 2);
    QCOMPARE(StoredRows(*FDb), QStringList{u"12.05.1604|Geburtstag Oma Erna|0|1|$00C8350B"_s});
}

// The seven appointments cover a plain birthday, special characters, one-off rows, an inactive
// one, the last day of 2999 and a day past it. The year-3000 row counts as TooLate and the raw row
// below as Skipped, which leaves 6 written.
void TestTerminImport::exportReadsBackAndImportsAgain()
{
    TTerminData termine[] = {
        Termin(u"05.01.1947"_s, u"Oma Erna"_s),
        Termin(u"29.02.2000"_s, u"Geburtstag Lea; mit Torte, \"Überraschung\" & Sekt\\Saft"_s, false, true,
               RGBColor(255, 255, 255)),
        Termin(u"12.05.1604"_s, u"Geburtstag Oma Erna"_s, false, true, RGBColor(0, 128, 0)),
        Termin(u"14.03.2027"_s, QString(100, u'ß'), true, true, RGBColor(1, 2, 3)),
        Termin(u"01.08.2027"_s, u"Urlaub (alt)"_s, true, false),
        Termin(u"31.12.2999"_s, u"Jahrtausend"_s, true),
        // A date calendar programs do not know is left out, not written as zeros.
        Termin(u"01.01.3000"_s, u"Zu fern"_s, true),
    };
    for (TTerminData &termin : termine)
        QVERIFY(SaveTermin(*FDb, termin));
    // A row whose date does not read is left out of the file.
    RawConnection(FDb->FileName()).Exec("INSERT INTO tab_termine VALUES ('TM00000099','irgendwann','Kaputt',1,1,NULL);");
    const QStringList rows = StoredRows(*FDb);

    const QString path = FDir->filePath(u"Termine.ics"_s);
    const TExportResult exported = ExportTermineIcs(*FDb, path);
    QCOMPARE(exported.Written, 6);
    QCOMPARE(exported.Skipped, 1);
    QCOMPARE(exported.TooLate, 1);

    // libical reads it as a calendar with one all-day event per appointment.
    const QByteArray text = ReadAll(path);
    // libical parses the whole file into one component tree, which is freed with
    // icalcomponent_free once the events have been collected.
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    QVERIFY(calendar);
    QCOMPARE(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // libical records what it cannot parse as error properties, so zero errors means every line
    // was understood.
    QCOMPARE(icalcomponent_count_errors(calendar), 0);
    QStringList events;
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // Every exported event must be all-day, with a date and no time.
        QVERIFY(start.is_date);
        // Events without an RRULE are shown with "-"; yearly ones show the rule text libical
        // writes back.
        QString repeat = u"-"_s;
        if (icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
            repeat = QString::fromUtf8(icalrecurrencetype_as_string(&recurrence));
        }
        // Summaries are cut to 20 characters to keep the expected list short, so the 100-"ß"
        // occasion shows as 20 of them.
        events.append(u"%1 %2 %3"_s.arg(QDate(start.year, start.month, start.day).toString(u"dd.MM.yyyy"_s),
                                         repeat, QString::fromUtf8(icalcomponent_get_summary(event)).left(20)));
    }
    icalcomponent_free(calendar);
    // The events come in date order, 1604 first, not in the order they were saved, and the
    // inactive appointment is exported too. The line check that follows splits at LF, so each
    // piece keeps its CR, and the bound of 76 allows 75 bytes plus the CR.
    QCOMPARE(events, (QStringList{u"12.05.1604 FREQ=YEARLY Geburtstag Oma Erna"_s,
                                  u"05.01.1947 FREQ=YEARLY Oma Erna"_s,
                                  u"29.02.2000 FREQ=YEARLY Geburtstag Lea; mit "_s,
                                  u"14.03.2027 - ßßßßßßßßßßßßßßßßßßßß"_s,
                                  u"01.08.2027 - Urlaub (alt)"_s,
                                  u"31.12.2999 - Jahrtausend"_s}));
    // Lines stay within 75 bytes, as calendar programs expect.
    for (const QByteArray &line : text.split('\n'))
        QVERIFY(line.size() <= 76);

    // Imported into an empty database, the same rows come back.
    const std::unique_ptr<TSQLiteDatabase> other = OpenProgramDatabase(FDir->filePath(u"Neu.dbs"_s));
    // Preview and write into the fresh database with the default zone; all 6 exported events come
    // back.
    const TImportResult imported = WriteTerminImport(*other, PreviewTerminImport(*other, path));
    QCOMPARE(imported.Taken, 6);
    // The expected rows are the original ones without the unreadable row and without the year-3000
    // row, which must have been present exactly once. Re-importing into the source database then
    // takes nothing.
    QStringList expected = rows;
    expected.removeAll(u"|Kaputt|1|1|$00C8350B"_s);
    QVERIFY(expected.removeAll(u"01.01.3000|Zu fern|1|1|$00C8350B"_s) == 1);
    QCOMPARE(StoredRows(*other), expected);
    // Into the database it came from: nothing doubled.
    QCOMPARE(WriteTerminImport(*FDb, PreviewTerminImport(*FDb, path)).Taken, 0);
}

// The window's export as the command line's: a link to the database, or a
// second name of it, is refused before anything is written.
void TestTerminImport::exportNeverReplacesItsDatabase()
{
    // One stored appointment and a byte copy of the database file serve to prove that neither
    // export attempt touched it.
    TTerminData termin = Termin(u"05.01.1947"_s, u"Oma Erna"_s);
    QVERIFY(SaveTermin(*FDb, termin));
    const QByteArray before = ReadAll(FDb->FileName());
    // Creates a symbolic link under the export name, and through POSIX link() a hard link, which
    // is a second directory entry for the same file.
    QVERIFY(QFile::link(FDb->FileName(), FDir->filePath(u"Termine.ics"_s)));
    QVERIFY(::link(QFile::encodeName(FDb->FileName()).constData(),
                   QFile::encodeName(FDir->filePath(u"Zweitname.ics"_s)).constData()) == 0);
    for (const QString &name : {u"Termine.ics"_s, u"Zweitname.ics"_s}) {
        // Stays empty if no exception is thrown, in which case QVERIFY2 fails and prints the name
        // that was tried.
        QString raised;
        try {
            ExportTermineIcs(*FDb, FDir->filePath(name));
        } catch (const ELumistoError &error) {
            raised = error.Message();
        }
        QVERIFY2(raised.contains(u"zugleich eine Eingabe"_s), qPrintable(name + raised));
        // After each attempt, the database file must match the earlier copy byte for byte.
        QCOMPARE(ReadAll(FDb->FileName()), before);
    }
    QCOMPARE(RowCount(), 1);
}

// The columns are the stored date, whether the appointment is yearly, the sheet's year and the
// list text with ages switched on.
void TestTerminImport::ages_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("yearly");
    QTest::addColumn<int>("sheetYear");
    QTest::addColumn<QString>("listed");
    // 2027 − 1947 gives 80.
    QTest::newRow("eighty") << u"05.01.1947"_s << true << 2027 << u"05.01. Oma Erna (80)"_s;
    // The age is the sheet year minus the birth year, whatever the day: 2027 − 2026 gives 1 even
    // though the birthday falls in December.
    QTest::newRow("born last December, January sheet") << u"31.12.2026"_s << true << 2027 << u"31.12. Oma Erna (1)"_s;
    // 2027 − 2027 is 0, and no age is shown for it.
    QTest::newRow("born on New Year's Day of the sheet's year") << u"01.01.2027"_s << true << 2027
                                                                << u"01.01. Oma Erna"_s;
    // A negative result, 2027 − 2030, shows no age either.
    QTest::newRow("stored after the sheet's year") << u"05.01.2030"_s << true << 2027 << u"05.01. Oma Erna"_s;
    // A leap-day birth counts by year alone: 27 in 2027 and 28 in 2028.
    QTest::newRow("29 February, common year") << u"29.02.2000"_s << true << 2027 << u"29.02. Oma Erna (27)"_s;
    QTest::newRow("29 February, leap year") << u"29.02.2000"_s << true << 2028 << u"29.02. Oma Erna (28)"_s;
    // 1604 stands for an unknown year; otherwise 2028 − 1604 would print 424.
    QTest::newRow("no year known") << u"29.02.1604"_s << true << 2028 << u"29.02. Oma Erna"_s;
    // A one-off appointment shows no age even with a birth year in the past.
    QTest::newRow("one-off") << u"05.01.1947"_s << false << 2027 << u"05.01. Oma Erna"_s;
}

// The entry text is the first six characters of the date, e.g. "05.01.", plus the name, as the
// list shows it. With ages off, the text must come back unchanged.
void TestTerminImport::ages()
{
    QFETCH(QString, stored);
    QFETCH(bool, yearly);
    QFETCH(int, sheetYear);
    QFETCH(QString, listed);
    TAppointmentEntry entry;
    entry.Data.Datum = stored;
    entry.Text = stored.left(6) + u" Oma Erna"_s;
    entry.Yearly = yearly;
    QCOMPARE(AppointmentListText(entry, sheetYear, true), listed);
    QCOMPARE(AppointmentListText(entry, sheetYear, false), entry.Text);
}

// Imports the leap-day and yearless birthdays from two card files and adds a one-off on 14
// February 2020, then lists February for 2020, 2027 and 2028. In 2027 both 29 February birthdays
// appear on 28.02. The one-off shows only in 2020 and with no age, and the yearless birthday gets
// no age in any year.
void TestTerminImport::agesFromTheDatabase()
{
    const QString path = WriteFixture(u"google.vcf"_s, GoogleVCard() + AndroidVCard());
    WriteTerminImport(*FDb, PreviewTerminImport(*FDb, path));
    TTerminData once = Termin(u"14.02.2020"_s, u"Valentinstag 2020"_s, true);
    QVERIFY(SaveTermin(*FDb, once));
    const TDatabaseAppointmentSource source(*FDb);
    QStringList listed;
    for (const int year : {2020, 2027, 2028}) {
        for (const TAppointmentEntry &entry : source.LoadMonthAppointments(2, year))
            listed.append(AppointmentListText(entry, year, true));
    }
    QCOMPARE(listed, (QStringList{u"14.02. Valentinstag 2020"_s, u"29.02. Geburtstag Lea Sommer (20)"_s,
                                  u"29.02. Geburtstag Maximiliane Friederike Charlotte Sonnenschein-Wallenstein"_s,
                                  u"28.02. Geburtstag Lea Sommer (27)"_s,
                                  u"28.02. Geburtstag Maximiliane Friederike Charlotte Sonnenschein-Wallenstein"_s,
                                  u"29.02. Geburtstag Lea Sommer (28)"_s,
                                  u"29.02. Geburtstag Maximiliane Friederike Charlotte Sonnenschein-Wallenstein"_s}));
}

// With no settings file, loading turns ShowAges off even though the option was on beforehand.
void TestTerminImport::ageSettingInTheSettingsFile()
{
    const QString path = FDir->filePath(u"Lumisto.ini"_s);
    TDesignData design;
    TProgramOptions options;
    TWindowPlacement placement;
    options.ShowAges = true;
    LoadSettings(path, design, options, placement, TSystemInfo{});
    QCOMPARE(options.ShowAges, false);

    // Only the value "1" turns ages on; "ja" reads as off, like "0". Each pass replaces the file
    // with a single CONFIG section.
    for (const QByteArray &value : {QByteArray("1"), QByteArray("ja"), QByteArray("0")}) {
        WriteFixture(u"Lumisto.ini"_s, "[CONFIG]\r\nAlter=" + value + "\r\n");
        LoadSettings(path, design, options, placement, TSystemInfo{});
        QCOMPARE(options.ShowAges, value == "1");
    }
    // Off and never set: the file gets no key of its own.
    QFile::remove(path);
    // Saved with ages off into a new file, no "Alter" key is written at all.
    options.ShowAges = false;
    QVERIFY(SaveSettings(path, design, options, placement));
    QVERIFY(!ReadAll(path).contains("Alter"));
    options.ShowAges = true;
    // Once on, "Alter=1" is written inside the CONFIG section, before the PRINTER section.
    QVERIFY(SaveSettings(path, design, options, placement));
    const QByteArray written = ReadAll(path);
    QVERIFY(written.contains("Alter=1"));
    QVERIFY(written.indexOf("Alter=1") > written.indexOf("[CONFIG]"));
    QVERIFY(written.indexOf("Alter=1") < written.indexOf("[PRINTER]"));
    // Turned off again, the key says so.
    options.ShowAges = false;
    // Turned off again, the file keeps the key with the value 0, and loading reads it back as off.
    QVERIFY(SaveSettings(path, design, options, placement));
    LoadSettings(path, design, options, placement, TSystemInfo{});
    QCOMPARE(options.ShowAges, false);
    QVERIFY(ReadAll(path).contains("Alter=0"));
}

// Builds main() around a QCoreApplication instead of a GUI application, which is all these tests
// use.
QTEST_GUILESS_MAIN(TestTerminImport)
#include "tst_TerminImport.moc"
