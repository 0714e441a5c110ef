#include "Unit_DbValues.h"

#include "LumistoError.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
struct NamedColor
{
    const char *Name;
    TColor Value;
};

constexpr TColor SystemColor(int index) { return 0xFF000000u | TColor(index); }

// Names first take precedence over a later name of the same value.
constexpr std::array<NamedColor, 52> ColorNames = {{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},  {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},   {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", SystemColor(10)},    {"clActiveCaption", SystemColor(2)},
    {"clAppWorkSpace", SystemColor(12)},    {"clBackground", SystemColor(1)},
    {"clBtnFace", SystemColor(15)},         {"clBtnHighlight", SystemColor(20)},
    {"clBtnShadow", SystemColor(16)},       {"clBtnText", SystemColor(18)},
    {"clCaptionText", SystemColor(9)},      {"clDefault", 0x20000000},
    {"clGradientActiveCaption", SystemColor(27)}, {"clGradientInactiveCaption", SystemColor(28)},
    {"clGrayText", SystemColor(17)},        {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},   {"clHotLight", SystemColor(26)},
    {"clInactiveBorder", SystemColor(11)},  {"clInactiveCaption", SystemColor(3)},
    {"clInactiveCaptionText", SystemColor(19)}, {"clInfoBk", SystemColor(24)},
    {"clInfoText", SystemColor(23)},        {"clMenu", SystemColor(4)},
    {"clMenuBar", SystemColor(30)},         {"clMenuHighlight", SystemColor(29)},
    {"clMenuText", SystemColor(7)},         {"clNone", 0x1FFFFFFF},
    {"clScrollBar", SystemColor(0)},        {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},      {"clWindowText", SystemColor(8)},
    {"cl3DDkShadow", SystemColor(21)},      {"cl3DLight", SystemColor(22)},
}};

bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Year, month and day in the given order of three digit groups.
QDate DateFromParts(const QString &text, QChar separator, int yearPart, int monthPart, int dayPart)
{
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() != 3)
        return QDate();
    for (const QString &part : parts) {
        if (!AllDigits(part) || part.size() > 4)
            return QDate();
    }
    return QDate(parts.at(yearPart).toInt(), parts.at(monthPart).toInt(), parts.at(dayPart).toInt());
}
} // namespace

QString SqlQuote(const QString &value)
{
    QString quoted = value;
    quoted.replace(u'\'', u"''"_s);
    return u'\'' + quoted + u'\'';
}

QString JoinStatement(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

QString ColorToString(TColor color)
{
    for (const NamedColor &named : ColorNames) {
        if (named.Value == color)
            return QString::fromLatin1(named.Name);
    }
    return u"$"_s + QString::number(color, 16).toUpper().rightJustified(8, u'0');
}

std::optional<TColor> TryStringToColor(const QString &text)
{
    for (const NamedColor &named : ColorNames) {
        if (text.compare(QLatin1String(named.Name), Qt::CaseInsensitive) == 0)
            return named.Value;
    }
    bool ok = false;
    if (text.startsWith(u'$')) {
        const QStringView digits = QStringView(text).mid(1);
        if (digits.size() > 8)
            return std::nullopt;
        const uint value = digits.toUInt(&ok, 16);
        return ok ? std::optional<TColor>(value) : std::nullopt;
    }
    // A negative decimal number stands for the same 32 bits.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < -2147483648LL || value > 4294967295LL)
        return std::nullopt;
    return TColor(quint32(value));
}

TColor StringToColor(const QString &text)
{
    if (const auto color = TryStringToColor(text))
        return *color;
    throw ELumistoError(u"„%1“ ist kein gültiger Farbwert."_s.arg(text));
}

int FieldToInt(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

QString DateToSql(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QDate SqlToDate(const QString &text)
{
    return DateFromParts(text, u'-', 0, 1, 2);
}

QString DateToText(const QDate &date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

QDate TextToDate(const QString &text)
{
    return DateFromParts(text, u'.', 2, 1, 0);
}

QString JoinLineList(const QStringList &lines)
{
    // A line break inside an entry would shift every later entry.
    QStringList single;
    single.reserve(lines.size());
    for (const QString &line : lines) {
        QString entry = line;
        single.append(entry.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' '));
    }
    return JoinStatement(single);
}

QStringList SplitLineList(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList CountedEntries(const QStringList &entries, int count)
{
    QStringList result = entries.mid(0, count);
    while (result.size() < count)
        result.append(QString());
    return result;
}

QStringList TwelveEntries(const QStringList &entries)
{
    return CountedEntries(entries, 12);
}
