#include "Unit_Codepage.h"
#include "Unit_TerminImport.h"

#include <QHash>

namespace {
bool Encodable(char32_t c)
{
    return c == U'?' || ToWindows1252(QString::fromUcs4(&c, 1)) != "?";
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

TOccasionText Windows1252Occasion(const QString &text, int maxLength)
{
    TOccasionText result;
    QString kept;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    // Once more than fits is kept the rest is cut anyway: a huge text costs
    // no more than a long one.
    qsizetype visible = 0;
    for (const char32_t c : composed.toUcs4()) {
        if (visible > maxLength)
            break;
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) {
            kept += u' ';
        } else if (Encodable(c)) {
            kept += QString::fromUcs4(&c, 1);
            ++visible;
        } else {
            const QString close = CloseForm(c);
            kept += close;
            visible += close.size();
            result.Replaced = true;
        }
    }
    result.Text = kept.simplified();
    if (result.Text.size() > maxLength) {
        result.Text = result.Text.left(maxLength).trimmed();
        result.Cut = true;
    }
    return result;
}
