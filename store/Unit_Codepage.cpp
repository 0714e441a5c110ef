#include "Unit_Codepage.h"

#include <QHash>
#include <QList>

#include <array>

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char EncodeChar(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

bool Encodable(char32_t c)
{
    return c == U'?' || EncodeChar(c) != '?';
}

QString Capitalized(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// Close forms of characters the code page lacks and whose decomposition does
// not help: letters of Latin alphabets without an accent to drop, Cyrillic and
// Greek spelt as a German reader says them, and a few symbols.
const QHash<char32_t, QString> &Replacements()
{
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> map;
        const auto add = [&map](char32_t c, const char *replacement) {
            map.insert(c, QString::fromUtf8(replacement));
        };
        const auto addPair = [&map](char32_t lower, char32_t upper, const char *replacement) {
            const QString text = QString::fromUtf8(replacement);
            map.insert(lower, text);
            map.insert(upper, Capitalized(text));
        };
        addPair(U'ł', U'Ł', "l");
        addPair(U'đ', U'Đ', "d");
        addPair(U'ħ', U'Ħ', "h");
        addPair(U'ŧ', U'Ŧ', "t");
        addPair(U'ŀ', U'Ŀ', "l");
        addPair(U'ŋ', U'Ŋ', "n");
        addPair(U'ə', U'Ə', "e");
        add(U'ı', "i");
        add(U'ĸ', "k");
        add(U'ẞ', "SS");

        const char *cyrillic[] = {"a", "b", "w", "g", "d", "e", "sch", "s", "i", "i", "k", "l", "m", "n",
                                  "o", "p", "r", "s", "t", "u", "f", "ch", "z", "tsch", "sch", "schtsch",
                                  "", "y", "", "e", "ju", "ja"};
        for (char32_t i = 0; i < 32; ++i)
            addPair(0x0430 + i, 0x0410 + i, cyrillic[i]);
        addPair(U'ё', U'Ё', "jo");
        addPair(U'є', U'Є', "je");
        addPair(U'і', U'І', "i");
        addPair(U'ї', U'Ї', "ji");
        addPair(U'ґ', U'Ґ', "g");

        const char *greek[] = {"a", "b", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x",
                               "o", "p", "r", "s", "s", "t", "y", "f", "ch", "ps", "o"};
        for (char32_t i = 0; i < 25; ++i) {
            // The final sigma has no capital; its slot is unused among the capitals.
            if (i == 17)
                add(0x03C2, greek[i]);
            else
                addPair(0x03B1 + i, 0x0391 + i, greek[i]);
        }

        for (const char32_t dash : {U'\u2010', U'\u2011', U'\u2012', U'\u2212'})
            map.insert(dash, QStringLiteral("-"));
        // Typographic quotes and dashes the code page lacks: its own forms.
        add(U'\u201B', "\u2018");
        add(U'\u201F', "\u201C");
        add(U'\u2015', "\u2014");
        add(U'\u2032', "'");
        add(U'\u2033', "\"");
        for (const char32_t cross : {U'\u271D', U'\u271E', U'\u2670'})
            add(cross, "\u2020");
        for (const char32_t star : {U'\u2605', U'\u2606'})
            add(star, "*");
        return map;
    }();
    return table;
}

// The close form of one character the code page lacks; empty when there is
// none worth writing.
QString CloseForm(char32_t c)
{
    const auto &table = Replacements();
    if (const auto it = table.constFind(c); it != table.constEnd())
        return *it;
    QString close;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (const char32_t part : decomposed.toUcs4()) {
        if (QChar::category(part) == QChar::Mark_NonSpacing)
            continue;
        if (Encodable(part))
            close += QString::fromUcs4(&part, 1);
        else if (const auto found = table.constFind(part); found != table.constEnd())
            close += *found;
    }
    return close;
}
} // namespace

QByteArray ToWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const auto codePoints = text.toUcs4();
    for (const char32_t c : codePoints)
        bytes.append(EncodeChar(c));
    return bytes;
}

QString FromWindows1252(const char *bytes, qsizetype length)
{
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(HighControls[b - 0x80]) : QChar(char16_t(b)));
    }
    return text;
}

QString FromWindows1252(const QByteArray &bytes)
{
    return FromWindows1252(bytes.constData(), bytes.size());
}

TWindows1252Text NearestWindows1252(const QString &text)
{
    TWindows1252Text result;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    for (const char32_t c : composed.toUcs4()) {
        const QString original = QString::fromUcs4(&c, 1);
        if (Encodable(c)) {
            result.Text += original;
            continue;
        }
        const QString close = CloseForm(c);
        result.Text += close;
        QStringList &list = close.isEmpty() ? result.Refused : result.Replaced;
        const QString entry = close.isEmpty() ? original : original + QStringLiteral(" → ") + close;
        if (!list.contains(entry))
            list.append(entry);
    }
    return result;
}
