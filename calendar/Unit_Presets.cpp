#include "Unit_Presets.h"

#include "RenderContext.h"
#include "Unit_MonthSheet.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace {
constexpr TColor Hex(quint32 rrggbb)
{
    return RGBColor(int(rrggbb >> 16), int(rrggbb >> 8), int(rrggbb));
}

struct TPreset
{
    const char16_t *Name;
    int SwatchTag;
    bool ShowFrame, ShowHorLines, ShowVerLines, ShowDaysBack;
    TColor Back, Gra1, Gra2, Head, Days, Name_, Hext, Text, Holi, Week, Line, Fram;
    int BackMode;
    int TexturIndex; // 0: unchanged
    bool SmoothEdges;
    TColor SmoothColor;
    const char16_t *Font;
};

// clang-format off
constexpr std::array<TPreset, PresetCount> Presets = {{
    {u"Standard", 0, false, true,  false, false, Hex(0xFFFFFF), Hex(0xC0C0C0), Hex(0xFFFFFF), Hex(0xDADADB), Hex(0xFFFFFF), Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0xFF0000), Hex(0x808080), Hex(0x808080), Hex(0x000000), 0, 0,  false, Hex(0xFFFFFF), u"Arial"},
    {u"Sandy",    1, true,  true,  false, false, Hex(0xEECF91), Hex(0xE3B11C), Hex(0xEECF91), Hex(0xE99D36), Hex(0xEECF91), Hex(0x000000), Hex(0xFAE4C9), Hex(0x000000), Hex(0x0060BF), Hex(0xE99D36), Hex(0xE99D36), Hex(0xE99D36), 1, 0,  true,  Hex(0xEECF91), u"Arial"},
    {u"Black",    4, true,  true,  false, false, Hex(0x000000), Hex(0x000000), Hex(0x595959), Hex(0x595959), Hex(0x000000), Hex(0xDDDDDD), Hex(0xDDDDDD), Hex(0xDDDDDD), Hex(0xFF6F6F), Hex(0xD8D8D8), Hex(0x595959), Hex(0xDDDDDD), 0, 0,  false, Hex(0x000000), u"Arial"},
    {u"Blue",     2, true,  false, true,  false, Hex(0x006697), Hex(0x1F93D1), Hex(0x006697), Hex(0xBFEBFF), Hex(0x006697), Hex(0xC0C0C0), Hex(0x006697), Hex(0xC0C0C0), Hex(0xE9721B), Hex(0xA4E1FF), Hex(0xBFEBFF), Hex(0xBFEBFF), 0, 0,  false, Hex(0x006697), u"Arial"},
    {u"Exot",     5, true,  true,  true,  false, Hex(0x74332C), Hex(0x4F231E), Hex(0x74332C), Hex(0x93AB61), Hex(0x74332C), Hex(0xFFFFFF), Hex(0x000000), Hex(0xFFFFFF), Hex(0xFFFF00), Hex(0x93AB61), Hex(0x93AB61), Hex(0x93AB61), 1, 0,  true,  Hex(0x74332C), u"Arial"},
    {u"Lemon",    3, true,  true,  false, false, Hex(0x84921F), Hex(0x84921F), Hex(0x6B771A), Hex(0xE8CB66), Hex(0x84921F), Hex(0xE8CB66), Hex(0x1F550F), Hex(0xE8CB66), Hex(0x8A2300), Hex(0x1F550F), Hex(0xE8CB66), Hex(0xE8CB66), 1, 0,  true,  Hex(0x84921F), u"Arial"},
    {u"Dream",    6, true,  true,  false, false, Hex(0xF2BBC9), Hex(0xF2BBC9), Hex(0xFFFFFF), Hex(0xF1A5A9), Hex(0xF2BBC9), Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0xFF0000), Hex(0xF1A5A9), Hex(0xF1A5A9), Hex(0xF1A5A9), 2, 5,  true,  Hex(0xF2BBC9), u"Arial"},
    {u"Wave",     7, true,  true,  false, false, Hex(0xAED8EC), Hex(0xAED8EC), Hex(0xFFFFFF), Hex(0x83C4E7), Hex(0xAED8EC), Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0xFF0000), Hex(0x79B5D9), Hex(0x83C4E7), Hex(0x79B5D9), 2, 7,  true,  Hex(0xAED8EC), u"Arial"},
    {u"Muse",     8, true,  true,  false, false, Hex(0x8C481C), Hex(0x91491E), Hex(0xA25E2B), Hex(0xD8985F), Hex(0xE7C28D), Hex(0xD8985F), Hex(0x000000), Hex(0xEDD6C0), Hex(0xF52D16), Hex(0xD8985F), Hex(0xD8985F), Hex(0x9B5420), 2, 14, true,  Hex(0xD8985F), u"Goudy Old Style"},
    {u"Antique",  9, true,  true,  false, true,  Hex(0xD7CBB3), Hex(0xC9B898), Hex(0xE4DCC9), Hex(0xC5B796), Hex(0xECE7DD), Hex(0x513924), Hex(0x4D3722), Hex(0x513924), Hex(0x962121), Hex(0xB99979), Hex(0xD1C2AD), Hex(0xE4DDD1), 1, 4,  true,  Hex(0xD6C4AB), u"Georgia"},
}};
// clang-format on

constexpr int PresetSmoothWidth = 125;
} // namespace

bool ApplyPreset(TDesignData &design, int preset)
{
    if (preset < 1 || preset > PresetCount)
        return false;
    const TPreset &p = Presets[size_t(preset - 1)];
    design.ShowHead = true;
    design.ShowFrame = p.ShowFrame;
    design.ShowHorLines = p.ShowHorLines;
    design.ShowVerLines = p.ShowVerLines;
    design.ShowDaysBack = p.ShowDaysBack;
    design.ColorBack = p.Back;
    design.ColorGra1 = p.Gra1;
    design.ColorGra2 = p.Gra2;
    design.ColorHead = p.Head;
    design.ColorDays = p.Days;
    design.ColorName = p.Name_;
    design.ColorHext = p.Hext;
    design.ColorText = p.Text;
    design.ColorHoli = p.Holi;
    design.ColorWeek = p.Week;
    design.ColorLine = p.Line;
    design.ColorFram = p.Fram;
    design.BackMode = p.BackMode;
    if (p.TexturIndex != 0)
        design.TexturIndex = p.TexturIndex;
    design.BackPicture.clear();
    design.SmoothEdges = p.SmoothEdges;
    design.SmoothWidth = PresetSmoothWidth;
    design.SmoothColor = p.SmoothColor;
    design.CalendarFont = QString::fromUtf16(p.Font);
    return true;
}

QString PresetName(int preset)
{
    if (preset < 1 || preset > PresetCount)
        return {};
    return QString::fromUtf16(Presets[size_t(preset - 1)].Name);
}

int PresetForSwatchTag(int tag)
{
    for (int i = 0; i < PresetCount; ++i)
        if (Presets[size_t(i)].SwatchTag == tag)
            return i + 1;
    return 0;
}

QImage PresetTile(int preset, const QSize &size, const TProgramOptions &options)
{
    QImage tile(size, QImage::Format_RGB32);
    tile.fill(Qt::white);
    TDesignData design;
    if (!ApplyPreset(design, preset) || size.isEmpty())
        return tile;
    design.ShowHolidays = true;
    TProgramOptions sample = options;
    sample.UseSamplePhoto = true;
    sample.PictureFile.clear();
    const TRenderContext context{design, sample, nullptr};
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(double(size.width()) / PageWidth, double(size.height()) / PageHeight);
    DrawMonthSheet(painter, context, QString(), options.CurrentMonth, options.CurrentYear, QString(), 3);
    return tile;
}
