#include "Unit_TerminImport.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_Memory.h"
#include "Unit_Codepage.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_TerminExport.h"
#include "Unit_TerminFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_termine"_s;
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
constexpr int AnlassLength = 100;
// Calendars and address books nest three deep (calendar, event, alarm);
// libical frees nested parts by recursion, so a file nesting thousands deep
// would end the program.
constexpr int MaxNesting = 32;
// libical drops each line it cannot read by walking the entry's whole list of
// lines, so one calendar entry of several hundred thousand broken lines takes
// minutes; no event has anywhere near this many lines of its own. Address
// books are read by our own reader, whose folded lines may be many.
constexpr int MaxEntryLines = 10000;

QString Shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

[[noreturn]] void RaiseFileError(const QString &fileName, const QString &what)
{
    throw ELumistoError(u"Die Datei \"%1\" %2\nEs wurde nichts importiert."_s.arg(Shown(fileName), what));
}

QByteArray ReadFileBytes(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        RaiseFileError(fileName, u"wurde nicht gefunden."_s);
    if (info.isDir())
        RaiseFileError(fileName, u"ist ein Ordner, keine Datei."_s);
    // A pipe or device would be read until someone writes into it, or forever.
    if (!IsRegularFile(fileName))
        RaiseFileError(fileName, u"ist keine gewöhnliche Datei (ein Gerät oder eine Pipe)."_s);
    if (info.size() > MaxFileSize)
        RaiseFileError(fileName, u"ist zu groß (mehr als %1 MB)."_s.arg(MaxFileSize / (1024 * 1024)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(fileName, u"konnte nicht gelesen werden (keine Berechtigung?)."_s);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseFileError(fileName, u"konnte nicht gelesen werden."_s);
    return bytes;
}

// UTF-16 without byte-order mark, as some Windows programs write it: the
// file's first character is one of ASCII, its other byte zero.
std::optional<QStringConverter::Encoding> Utf16WithoutMark(const QByteArray &bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || (bytes[0] == 0) == (bytes[1] == 0))
        return std::nullopt;
    const QStringConverter::Encoding encoding = bytes[1] == 0 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return encoding;
}

// Every line end as LF: libical splits lines at LF only, so a lone CR would
// join two lines into one.
QByteArray WithLfLineEnds(QByteArray text)
{
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

// Physical lines no longer than MaxLineLength, longer ones folded: libical
// searches a line's end anew for every few bytes it reads, so one long line
// would take time growing with the square of its length. Folded lines are
// joined again by the reader, so the content is the same.
QByteArray FoldedForLibical(const QByteArray &text)
{
    constexpr qsizetype MaxLineLength = 75;
    QByteArray folded;
    folded.reserve(text.size() + text.size() / MaxLineLength * 2 + 2);
    qsizetype column = 0;
    for (const char c : text) {
        if (c == '\n') {
            column = 0;
        } else if (column == MaxLineLength) {
            folded.append("\n ");
            column = 1;
        }
        folded.append(c);
        if (c != '\n')
            ++column;
    }
    return folded;
}

// What libical holds for a calendar's text, measured: up to 370 bytes per
// line (a property or a component's start or end) and about a byte per byte
// of long values.
qint64 LibicalBytes(const QByteArray &folded)
{
    qint64 lines = 0;
    for (qsizetype i = 0; i + 1 < folded.size(); ++i)
        if (folded[i] == '\n' && folded[i + 1] != ' ' && folded[i + 1] != '\t')
            ++lines;
    return lines * 400 + qint64(folded.size()) * 2;
}

// The file's text as UTF-8 bytes without byte-order mark. UTF-16 and UTF-32
// are known by their mark or, UTF-16, by the zero bytes of its first
// character; anything else that is no UTF-8 was written in Windows-1252.
QByteArray TextAsUtf8(const QByteArray &bytes, std::optional<QStringConverter::Encoding> encoding,
                      bool keepLegacyBytes)
{
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        return WithLfLineEnds(QString(decoder(bytes)).toUtf8());
    }
    const QByteArray text = WithLfLineEnds(encoding ? bytes.mid(3) : bytes);
    if (keepLegacyBytes)
        return text;
    // Folding may split a character's bytes; judge the text with folds joined.
    QByteArray joined = text;
    for (const char *fold : {"\n ", "\n\t"})
        joined.replace(fold, QByteArray());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result is taken.
    const QString decoded = utf8(joined);
    return utf8.hasError() ? FromWindows1252(text).toUtf8() : text;
}

bool StartsWithNoCase(const QByteArray &text, const char *prefix)
{
    return text.trimmed().toUpper().startsWith(prefix);
}

QString ComponentName(const QByteArray &line)
{
    return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed().toUpper());
}

// Every BEGIN has its END, in the right order; the first BEGIN tells the
// kind of file. Raises for a file that is broken or of another kind.
TImportFormat CheckStructure(const QString &fileName, const QList<TContentLine> &lines)
{
    struct TOpenEntry {
        QString Name;
        int OpenedAt = 0;
        int OwnLines = 0;
    };
    QList<TOpenEntry> open;
    QString first;
    for (const TContentLine &line : lines) {
        if (StartsWithNoCase(line.Text, "BEGIN:")) {
            open.append({ComponentName(line.Text), line.Number, 0});
            if (open.size() > MaxNesting)
                RaiseFileError(fileName, u"ist zu tief verschachtelt: \"BEGIN:%1\" in Zeile %2 liegt mehr als %3 "
                                         u"Ebenen tief."_s.arg(open.last().Name).arg(line.Number).arg(MaxNesting));
            if (first.isEmpty())
                first = open.last().Name;
        } else if (StartsWithNoCase(line.Text, "END:")) {
            const QString name = ComponentName(line.Text);
            if (open.isEmpty() || open.last().Name != name)
                RaiseFileError(fileName, u"ist beschädigt: \"END:%1\" in Zeile %2 passt zu keinem \"BEGIN\"."_s
                                             .arg(name)
                                             .arg(line.Number));
            open.removeLast();
        } else if (first == u"VCALENDAR"_s && !open.isEmpty() && ++open.last().OwnLines > MaxEntryLines) {
            RaiseFileError(fileName, u"ist beschädigt: Der Eintrag \"BEGIN:%1\" in Zeile %2 hat mehr als %3 Zeilen."_s
                                         .arg(open.last().Name)
                                         .arg(open.last().OpenedAt)
                                         .arg(MaxEntryLines));
        }
    }
    if (first != u"VCALENDAR"_s && first != u"VCARD"_s)
        RaiseFileError(fileName, u"ist weder ein Kalender (iCalendar, .ics) noch ein Adressbuch (vCard, .vcf)."_s);
    if (!open.isEmpty())
        RaiseFileError(fileName, u"ist unvollständig: \"BEGIN:%1\" in Zeile %2 wird nicht beendet."_s
                                     .arg(open.last().Name)
                                     .arg(open.last().OpenedAt));
    return first == u"VCARD"_s ? TImportFormat::VCard : TImportFormat::ICalendar;
}

// Occasion as stored, with notes of what changed; an empty one cannot be taken.
void PrepareOccasion(TImportCandidate &candidate)
{
    const TOccasionText occasion = Windows1252Occasion(candidate.Original, AnlassLength);
    candidate.Anlass = occasion.Text;
    QStringList notes;
    if (occasion.Replaced)
        notes.append(u"Zeichen ersetzt"_s);
    if (occasion.Cut)
        notes.append(u"auf %1 Zeichen gekürzt"_s.arg(AnlassLength));
    candidate.Note = notes.join(u", "_s);
    if (candidate.CanTake && candidate.Anlass.isEmpty()) {
        candidate.CanTake = false;
        candidate.Reason = candidate.Original.trimmed().isEmpty() ? u"ohne Anlass"_s
                                                                  : u"Anlass ohne speicherbare Zeichen"_s;
    }
    candidate.Take = candidate.CanTake;
}

QString DuplicateKey(const QDate &date, const QString &anlass)
{
    return DateToSql(date) + u'\n' + anlass.simplified();
}

// Date and occasion of every stored appointment.
QSet<QString> StoredKeys(TSQLiteDatabase &db)
{
    QSet<QString> keys;
    if (!db.TableExists(Table))
        return keys;
    TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT Datum"_s, u",Anlass"_s, u"FROM tab_termine"_s}));
    for (; !rows.Eof(); rows.Next()) {
        const QString stored = rows.FieldByName(u"Datum"_s);
        const QDate date = SqlToDate(stored);
        const QString anlass = rows.FieldByName(u"Anlass"_s);
        keys.insert(date.isValid() ? DuplicateKey(date, anlass) : stored + u'\n' + anlass.simplified());
    }
    return keys;
}

QString NextID(qint64 number)
{
    return u"TM"_s + QString::number(number).rightJustified(8, u'0');
}
} // namespace

QString LateDateReason()
{
    return u"Datum nach dem Jahr %1"_s.arg(LastCalendarYear);
}

int TImportPreview::TakeCount() const
{
    return int(std::count_if(Candidates.cbegin(), Candidates.cend(),
                             [](const TImportCandidate &candidate) { return candidate.CanTake && candidate.Take; }));
}

int TImportPreview::SkipCount() const
{
    return int(Candidates.size()) - TakeCount();
}

QList<TContentLine> UnfoldLines(const QByteArray &bytes, bool softBreaks)
{
    QList<TContentLine> lines;
    int number = 0;
    bool continues = false;
    // Where the value of the logical line begins, and whether it is
    // quoted-printable: found once per line, so that a long line of many
    // pieces is read in one pass.
    qsizetype colon = -1;
    bool quotedPrintable = false;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        qsizetype end = begin;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView physical(bytes.constData() + begin, end - begin);
        begin = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        ++number;

        qsizetype appendedAt = 0;
        if (continues) {
            lines.last().Text.chop(1);
            appendedAt = lines.last().Text.size();
            lines.last().Text += physical;
        } else if (!lines.isEmpty() && !physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t')) {
            appendedAt = lines.last().Text.size();
            lines.last().Text += physical.sliced(1);
        } else {
            lines.append({number, physical.toByteArray()});
            colon = -1;
            quotedPrintable = false;
        }
        const QByteArray &text = lines.last().Text;
        if (colon < 0) {
            colon = text.indexOf(':', appendedAt);
            quotedPrintable = colon >= 0 && text.left(colon).toUpper().contains("QUOTED-PRINTABLE");
        }
        continues = softBreaks && quotedPrintable && text.endsWith('=');
    }
    return lines;
}

TImportPreview ReadTerminFile(const QString &fileName, const QTimeZone &zone)
{
    const QByteArray bytes = ReadFileBytes(fileName);
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding && bytes.contains('\0')) {
        encoding = Utf16WithoutMark(bytes);
        if (!encoding)
            RaiseFileError(fileName, u"ist keine Textdatei."_s);
    }
    // Address books keep the bytes of each value: a line may name its code page.
    const QByteArray raw = TextAsUtf8(bytes, encoding, true);
    TImportPreview preview;
    preview.FileName = fileName;
    preview.Format = CheckStructure(fileName, UnfoldLines(raw, false));
    if (preview.Format == TImportFormat::VCard) {
        ReadVCards(UnfoldLines(raw, true), preview);
    } else {
        const QByteArray text = FoldedForLibical(TextAsUtf8(bytes, encoding, false));
        // libical does not check its allocations: short of memory it would
        // end the program halfway through the file.
        const qint64 needed = LibicalBytes(text);
        if (!HasMemoryRoom(needed))
            RaiseFileError(fileName, u"kann nicht gelesen werden. Zu wenig Arbeitsspeicher: zum Lesen werden etwa "
                                     u"%1 MB gebraucht."_s.arg((needed >> 20) + 1));
        try {
            ReadICalendar(text, zone, preview);
        } catch (const ELumistoError &error) {
            RaiseFileError(fileName, u"ist beschädigt: %1."_s.arg(error.Message()));
        }
    }
    for (TImportCandidate &candidate : preview.Candidates) {
        // Kept, it could never be exported again.
        if (candidate.CanTake && candidate.Datum.year() > LastCalendarYear) {
            candidate.CanTake = false;
            candidate.Reason = LateDateReason();
        }
        PrepareOccasion(candidate);
    }
    return preview;
}

void MarkDuplicates(TSQLiteDatabase &db, TImportPreview &preview)
{
    const QSet<QString> stored = StoredKeys(db);
    QSet<QString> seen;
    for (TImportCandidate &candidate : preview.Candidates) {
        if (!candidate.CanTake)
            continue;
        const QString key = DuplicateKey(candidate.Datum, candidate.Anlass);
        if (stored.contains(key) || seen.contains(key)) {
            candidate.CanTake = false;
            candidate.Take = false;
            candidate.Reason = stored.contains(key) ? u"bereits vorhanden"_s : u"doppelt in der Datei"_s;
        }
        seen.insert(key);
    }
}

TImportPreview PreviewTerminImport(TSQLiteDatabase &db, const QString &fileName, const QTimeZone &zone)
{
    TImportPreview preview = ReadTerminFile(fileName, zone);
    MarkDuplicates(db, preview);
    return preview;
}

TImportResult WriteTerminImport(TSQLiteDatabase &db, const TImportPreview &preview)
{
    TImportResult result;
    try {
        if (!db.TableExists(Table))
            throw ELumistoError(u"Die Tabelle \"Termine\" fehlt in der Datenbank."_s);
        RunInTransaction(db, [&db, &preview, &result] {
            // Read again inside the transaction: the table may have changed
            // since the preview was made.
            QSet<QString> present = StoredKeys(db);
            const QString first = GetNewID(db, u"TM"_s, Table, u"Termin_ID"_s);
            qint64 number = first.mid(2).toLongLong();
            for (const TImportCandidate &candidate : preview.Candidates) {
                const QString key = DuplicateKey(candidate.Datum, candidate.Anlass);
                if (!candidate.CanTake || !candidate.Take || !candidate.Datum.isValid() || present.contains(key)) {
                    ++result.Skipped;
                    continue;
                }
                const QString id = NextID(number++);
                db.ExecSQL(JoinStatement(
                    {u"INSERT INTO tab_termine (Termin_ID,Datum,Anlass,Einmal,Aktiv,Farbe)"_s,
                     u"VALUES (%1,%2,%3,%4,%5,%6);"_s.arg(
                         SqlQuote(id), SqlQuote(DateToSql(candidate.Datum)), SqlQuote(candidate.Anlass),
                         FlagToSql(candidate.Einmal), FlagToSql(candidate.Aktiv),
                         SqlQuote(ColorToString(candidate.Farbe)))}));
                present.insert(key);
                result.TerminIDs.append(id);
            }
        });
    } catch (const ELumistoError &error) {
        throw ELumistoError(u"Die Termine aus \"%1\" konnten nicht gespeichert werden. Es wurde nichts importiert.\n\n%2"_s
                                .arg(Shown(preview.FileName), error.Message()));
    }
    result.Taken = int(result.TerminIDs.size());
    return result;
}
