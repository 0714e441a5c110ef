#include "Unit_Var.h"

#include <array>

const QStringList MonthNames = {
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
    QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
    QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

const QStringList DayNames = {
    QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};

QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames.at(month - 1) : QString();
}

QString TrimControls(const QString &text)
{
    const auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

namespace {
// The classic desktop's system colours, by index (the low byte of a system
// colour value). Linux has no such table; these are the values users know.
constexpr std::array<TColor, 31> SystemColors = {
    RGBColor(200, 200, 200), // scroll bar
    RGBColor(0, 0, 0),       // background
    RGBColor(153, 180, 209), // active caption
    RGBColor(191, 205, 219), // inactive caption
    RGBColor(240, 240, 240), // menu
    RGBColor(255, 255, 255), // window
    RGBColor(100, 100, 100), // window frame
    RGBColor(0, 0, 0),       // menu text
    RGBColor(0, 0, 0),       // window text
    RGBColor(0, 0, 0),       // caption text
    RGBColor(180, 180, 180), // active border
    RGBColor(244, 247, 252), // inactive border
    RGBColor(171, 171, 171), // app workspace
    RGBColor(0, 120, 215),   // highlight
    RGBColor(255, 255, 255), // highlight text
    RGBColor(240, 240, 240), // button face
    RGBColor(160, 160, 160), // button shadow
    RGBColor(109, 109, 109), // gray text
    RGBColor(0, 0, 0),       // button text
    RGBColor(67, 78, 84),    // inactive caption text
    RGBColor(255, 255, 255), // button highlight
    RGBColor(105, 105, 105), // 3D dark shadow
    RGBColor(227, 227, 227), // 3D light
    RGBColor(0, 0, 0),       // info text
    RGBColor(255, 255, 225), // info background
    RGBColor(0, 0, 0),       // (unused)
    RGBColor(0, 102, 204),   // hot light
    RGBColor(185, 209, 234), // gradient active caption
    RGBColor(215, 228, 242), // gradient inactive caption
    RGBColor(0, 120, 215),   // menu highlight
    RGBColor(240, 240, 240), // menu bar
};
} // namespace

TColor ColorToRGB(TColor color)
{
    if ((color >> 24) == 0xFF) {
        const TColor index = color & 0xFF;
        return index < SystemColors.size() ? SystemColors[index] : 0;
    }
    return color & 0x00FFFFFF;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

bool TDesignData::operator==(const TDesignData &o) const
{
    return ShowHorLines == o.ShowHorLines && ShowVerLines == o.ShowVerLines
        && ShowHolidays == o.ShowHolidays && ShowTermine == o.ShowTermine
        && ShowHead == o.ShowHead && ShowDaysBack == o.ShowDaysBack && ShowFrame == o.ShowFrame
        && ColorBack == o.ColorBack && ColorGra1 == o.ColorGra1 && ColorGra2 == o.ColorGra2
        && ColorHead == o.ColorHead && ColorDays == o.ColorDays && ColorName == o.ColorName
        && ColorHext == o.ColorHext && ColorText == o.ColorText && ColorHoli == o.ColorHoli
        && ColorWeek == o.ColorWeek && ColorLine == o.ColorLine && ColorFram == o.ColorFram
        && BackMode == o.BackMode && TexturIndex == o.TexturIndex && BackPicture == o.BackPicture
        && BackAlign == o.BackAlign && SmoothEdges == o.SmoothEdges
        && SmoothWidth == o.SmoothWidth && SmoothColor == o.SmoothColor
        && CalendarFont == o.CalendarFont && CalendarText == o.CalendarText;
}
