#include "Unit_TerminExport.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Unit_DbValues.h"
#include "Unit_SQLiteDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>

#include <libical/ical.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
struct TComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using TComponentPtr = std::unique_ptr<icalcomponent, TComponentFree>;

struct TBufferFree
{
    void operator()(char *buffer) const { icalmemory_free_buffer(buffer); }
};

icaltimetype DateValue(const QDate &date)
{
    icaltimetype value = icaltime_null_date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    return value;
}

// Stable across exports, so that a calendar program importing the file again
// updates its events instead of doubling them.
QByteArray EventUid(const QString &terminID, const QDate &date, const QString &anlass)
{
    const QByteArray hash = QCryptographicHash::hash((terminID + DateToSql(date) + anlass).toUtf8(),
                                                     QCryptographicHash::Sha1).toHex().left(16);
    return terminID.toUtf8() + '-' + hash + "@nox-lumisto";
}

icalcomponent *NewEvent(const TSQLiteTable &row, const QDate &date, const icaltimetype &stamp)
{
    const QString id = row.FieldByName(u"Termin_ID"_s);
    const QString anlass = row.FieldByName(u"Anlass"_s);
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(EventUid(id, date, anlass).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(DateValue(date)));
    icalcomponent_add_property(event, icalproperty_new_dtend(DateValue(date.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(anlass.toUtf8().constData()));
    if (!FieldToFlag(row.FieldByName(u"Einmal"_s))) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_YEARLY_RECURRENCE;
        icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    }
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    const QString color = TrimControls(row.FieldByName(u"Farbe"_s));
    const QString colorText = ColorToString(TryStringToColor(color).value_or(DefaultTerminColor));
    icalproperty *farbe = icalproperty_new_x(colorText.toUtf8().constData());
    icalproperty_set_x_name(farbe, "X-LUMISTO-FARBE");
    icalcomponent_add_property(event, farbe);
    icalproperty *aktiv = icalproperty_new_x(FieldToFlag(row.FieldByName(u"Aktiv"_s)) ? "1" : "0");
    icalproperty_set_x_name(aktiv, "X-LUMISTO-AKTIV");
    icalcomponent_add_property(event, aktiv);
    return event;
}
} // namespace

TExportResult ExportTermineIcs(TSQLiteDatabase &db, const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    // The database under another name would be replaced by the text.
    RefuseOutputsOverInputs({fileName}, {db.FileName()});
    TExportResult result;
    const TComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Nox Lumisto//Termine//DE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));

    if (db.TableExists(u"tab_termine"_s)) {
        const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
        TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT Termin_ID"_s, u",Datum"_s, u",Anlass"_s,
                                                       u",Einmal"_s, u",Aktiv"_s, u",Farbe"_s,
                                                       u"FROM tab_termine"_s, u"ORDER BY Datum"_s}));
        for (; !rows.Eof(); rows.Next()) {
            const QDate date = SqlToDate(rows.FieldByName(u"Datum"_s));
            if (!date.isValid()) {
                ++result.Skipped;
                continue;
            }
            // Written, it would become a date of zeros.
            if (date.year() > LastCalendarYear) {
                ++result.TooLate;
                continue;
            }
            icalcomponent_add_component(calendar.get(), NewEvent(rows, date, stamp));
            ++result.Written;
        }
    }

    const std::unique_ptr<char, TBufferFree> text(icalcomponent_as_ical_string_r(calendar.get()));
    if (!text)
        throw ELumistoError(u"Die Datei \"%1\" konnte nicht geschrieben werden."_s.arg(shown));
    // The new file would take the place of a pipe or device, or of a folder.
    if (IsSpecialFile(fileName))
        throw ELumistoError(u"Die Datei \"%1\" konnte nicht geschrieben werden: Sie ist keine gewöhnliche Datei "
                            u"(ein Ordner, Gerät oder eine Pipe) und wird nicht ersetzt."_s.arg(shown));
    QSaveFile file(fileName);
    const qint64 length = qint64(qstrlen(text.get()));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.get(), length) != length || !file.commit())
        throw ELumistoError(FileErrorMessage(fileName, TFileAction::Write, file.errorString(), length));
    return result;
}
