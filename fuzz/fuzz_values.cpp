// The stored texts of the database: colours, dates, line lists, numbers,
// SQL literals and the Windows-1252 conversion, with their round trips.

#include "FuzzSupport.h"

#include "LumistoError.h"
#include "Unit_Codepage.h"
#include "Unit_DbValues.h"
#include "Unit_SQLiteDatabase.h"

#include <memory>

namespace {
void CheckColor(const QString &text, quint32 word)
{
    const TColor color = TColor(word);
    const std::optional<TColor> back = TryStringToColor(ColorToString(color));
    FUZZ_CHECK(back && *back == color, ColorToString(color));

    if (const std::optional<TColor> read = TryStringToColor(text)) {
        const QString written = ColorToString(*read);
        FUZZ_CHECK(TryStringToColor(written) == read, text + QStringLiteral(" -> ") + written);
        FUZZ_CHECK(StringToColor(text) == *read, text);
    } else {
        bool raised = false;
        try {
            StringToColor(text);
        } catch (const ELumistoError &error) {
            raised = IsGermanMessage(error.Message()) || !error.Message().isEmpty();
        }
        FUZZ_CHECK(raised, text);
    }
}

void CheckDates(const QString &text, quint32 word)
{
    const QDate sql = SqlToDate(text);
    if (sql.isValid()) {
        FUZZ_CHECK(SqlToDate(DateToSql(sql)) == sql, text);
        FUZZ_CHECK(DateToSql(sql).size() == 10, DateToSql(sql));
    }
    const QDate shown = TextToDate(text);
    if (shown.isValid()) {
        FUZZ_CHECK(TextToDate(DateToText(shown)) == shown, text);
        FUZZ_CHECK(DateToText(shown).size() == 10, DateToText(shown));
    }
    // Any date of the years the program shows survives both forms.
    const QDate date = QDate(1601, 1, 1).addDays(qint64(word % (400u * 366u)));
    if (date.year() <= 9999) {
        FUZZ_CHECK(SqlToDate(DateToSql(date)) == date, DateToSql(date));
        FUZZ_CHECK(TextToDate(DateToText(date)) == date, DateToText(date));
    }
}

void CheckLines(const QString &text)
{
    const QStringList lines = SplitLineList(text);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), line);
    FUZZ_CHECK(SplitLineList(JoinLineList(lines)) == lines, text);
    const QStringList twelve = TwelveEntries(lines);
    FUZZ_CHECK(twelve.size() == 12, QString::number(twelve.size()));
    for (qsizetype i = 0; i < 12; ++i)
        FUZZ_CHECK(twelve.at(i) == lines.value(i), twelve.at(i));
}

void CheckNumbers(const QString &text, quint32 word)
{
    const int value = int(word);
    FUZZ_CHECK(FieldToInt(QString::number(value), value ^ 1) == value, QString::number(value));
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok)
        FUZZ_CHECK(FieldToInt(text, parsed ^ 1) == parsed, text);
    FUZZ_CHECK(FieldToFlag(FlagToSql(word & 1)) == bool(word & 1), QString::number(word & 1));
}

void CheckCodepage(const QByteArray &bytes, const QString &text)
{
    // Every byte string is a Windows-1252 text and comes back byte for byte.
    const QString decoded = FromWindows1252(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size(), QString::number(decoded.size()));
    FUZZ_CHECK(ToWindows1252(decoded) == bytes, decoded);
    // A text turns into one byte a character; what the code page holds comes back.
    const QByteArray encoded = ToWindows1252(text);
    FUZZ_CHECK(encoded.size() <= text.size(), text);
    const QString back = FromWindows1252(encoded);
    FUZZ_CHECK(ToWindows1252(back) == encoded, text);
    if (!encoded.contains('?'))
        FUZZ_CHECK(back.size() == encoded.size(), text);
}

// The literal reaches the engine and comes back as the same text.
void CheckQuote(TSQLiteDatabase &db, const QString &text)
{
    const QString cp1252 = FromWindows1252(ToWindows1252(text));
    if (cp1252.contains(QChar(0)))
        return;
    const TSQLiteTable table = db.GetTable(QStringLiteral("SELECT ") + SqlQuote(cp1252) + QStringLiteral(" AS v"));
    FUZZ_CHECK(table.Count() == 1, cp1252);
    FUZZ_CHECK(table.FieldAsString(0) == cp1252, cp1252 + QStringLiteral(" -> ") + table.FieldAsString(0));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<TSQLiteDatabase> db = std::make_unique<TSQLiteDatabase>(QStringLiteral(":memory:"));
    TFuzzInput input(data, size);
    const quint32 word = input.Word();
    const QByteArray rest = input.Rest();
    const QString text = QString::fromUtf8(rest);
    CheckColor(text, word);
    CheckDates(text, word);
    CheckLines(text);
    CheckNumbers(text, word);
    CheckCodepage(rest, text);
    CheckQuote(*db, text);
    return 0;
}
