#include "Unit_Settings.h"

#include "Platform_IniFile.h"
#include "Platform_Message.h"
#include "Unit_DbValues.h"
#include "Unit_Holidays.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <array>

using namespace Qt::StringLiterals;

namespace {
const QString Window = u"WINDOW"_s;
const QString Config = u"CONFIG"_s;
const QString Printer = u"PRINTER"_s;
const QString Colors = u"COLORS"_s;
const QString Back = u"BACK"_s;
const QString Textur = u"TEXTUR"_s;
const QString Smooth = u"SMOOTH"_s;
const QString Picture = u"PICTURE"_s;


// The twelve colour keys, in the order they are written, with their defaults.
struct ColorKey
{
    QString Key;
    TColor TDesignData::*Field;
    TColor Default;
};

const std::array<ColorKey, 12> &ColorKeys()
{
    constexpr TColor White = RGBColor(255, 255, 255);
    constexpr TColor Black = RGBColor(0, 0, 0);
    constexpr TColor Gray = RGBColor(128, 128, 128);
    static const std::array<ColorKey, 12> keys = {{
        {u"Back"_s, &TDesignData::ColorBack, White},
        {u"Gra1"_s, &TDesignData::ColorGra1, RGBColor(192, 192, 192)},
        {u"Gra2"_s, &TDesignData::ColorGra2, White},
        {u"Head"_s, &TDesignData::ColorHead, RGBColor(218, 218, 219)},
        {u"Days"_s, &TDesignData::ColorDays, White},
        {u"Name"_s, &TDesignData::ColorName, Black},
        {u"Hext"_s, &TDesignData::ColorHext, Black},
        {u"Text"_s, &TDesignData::ColorText, Black},
        {u"Holi"_s, &TDesignData::ColorHoli, RGBColor(255, 0, 0)},
        {u"Week"_s, &TDesignData::ColorWeek, Gray},
        {u"Line"_s, &TDesignData::ColorLine, Gray},
        {u"Fram"_s, &TDesignData::ColorFram, Black},
    }};
    return keys;
}

TColor ReadColor(const TIniFile &ini, const QString &section, const QString &key, TColor def)
{
    return TryStringToColor(ini.ReadString(section, key, ColorToString(def))).value_or(def);
}

int ReadInRange(const TIniFile &ini, const QString &section, const QString &key, int def, int low,
                int high)
{
    const int value = ini.ReadInteger(section, key, def);
    return value >= low && value <= high ? value : def;
}

// An Austrian or Swiss region is kept as its ISO code in a key the older
// program does not know, beside Region = "Alle Bundesländer" that it shows
// instead. That program writes Region back on exit: a code counts only while
// Region still holds what this version wrote beside it.
const QString RegionCode = u"RegionCode"_s;

int ReadHolidayRegion(const TIniFile &ini)
{
    const int german = ReadInRange(ini, Config, u"Region"_s, AllGermanRegions, 0, AllGermanRegions);
    const int coded = HolidayRegionOfCode(ini.ReadString(Config, RegionCode, QString()));
    const bool foreign = coded >= 0 && HolidayRegionCountry(coded) != THolidayCountry::Germany;
    return foreign && german == AllGermanRegions ? coded : german;
}

void WriteHolidayRegion(TIniFile &ini, int region)
{
    const bool foreign = HolidayRegionCountry(region) != THolidayCountry::Germany;
    ini.WriteInteger(Config, u"Region"_s, foreign ? AllGermanRegions : region);
    // Files of users who never chose a foreign region stay as they were.
    if (foreign || ini.ReadString(Config, RegionCode, u"-"_s) != u"-"_s)
        ini.WriteString(Config, RegionCode, foreign ? HolidayRegionCode(region) : QString());
}

QString ReadExistingFile(const TIniFile &ini, const QString &section, const QString &key)
{
    const QString path = ini.ReadString(section, key, QString());
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

TSystemInfo CurrentSystemInfo()
{
    TSystemInfo system;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            system.ScreenSize = screen->size();
    }
    return system;
}

void LoadSettings(const QString &fileName, TDesignData &design, TProgramOptions &options,
                  TWindowPlacement &placement, const TSystemInfo &system)
{
    const TIniFile ini(fileName);
    // Far too large to be a settings file: read as missing, left as it is.
    if (!ini.ErrorString().isEmpty())
        ShowMessageBox(ini.ErrorString(), TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);

    placement.Maximized = ini.ReadBool(Window, u"Maximized"_s, false);
    placement.Left = ini.ReadInteger(Window, u"Left"_s, system.ScreenSize.width() / 2 - 650 / 2);
    placement.Top = ini.ReadInteger(Window, u"Top"_s, system.ScreenSize.height() / 2 - 600 / 2);
    placement.Width = ini.ReadInteger(Window, u"Width"_s, 650);
    placement.Height = ini.ReadInteger(Window, u"Height"_s, 600);
    placement.Left = std::max(placement.Left, 0);
    placement.Top = std::max(placement.Top, 0);

    design.ShowHolidays = ini.ReadBool(Config, u"Holidays"_s, true);
    design.ShowTermine = ini.ReadBool(Config, u"Termine"_s, true);
    options.HolidayRegion = ReadHolidayRegion(ini);
    options.PageMargin = ReadInRange(ini, Config, u"Space"_s, 2, 0, 5);
    options.OwnColorDialog = ini.ReadBool(Config, u"Separat"_s, true);
    design.ShowHorLines = ini.ReadBool(Config, u"Horlin"_s, true);
    design.ShowVerLines = ini.ReadBool(Config, u"Verlin"_s, false);
    design.ShowHead = ini.ReadBool(Config, u"Head"_s, true);
    design.ShowDaysBack = ini.ReadBool(Config, u"Days"_s, false);
    design.ShowFrame = ini.ReadBool(Config, u"Frame"_s, false);
    design.CalendarFont = ini.ReadString(Config, u"Font"_s, u"Arial"_s);
    design.CalendarText = ini.ReadString(Config, u"Text"_s, QString());
    options.ShowAges = ini.ReadBool(Config, u"Alter"_s, false);

    if (system.PrinterCount == 0) {
        ShowNoPrinterMessage();
        options.PrinterIndex = ini.ReadInteger(Printer, u"Index"_s, -1);
    } else {
        options.PrinterIndex = ini.ReadInteger(Printer, u"Index"_s, system.DefaultPrinterIndex);
    }

    for (const ColorKey &color : ColorKeys())
        design.*color.Field = ReadColor(ini, Colors, color.Key, color.Default);

    design.BackMode = ReadInRange(ini, Back, u"Mode"_s, 0, 0, 3);
    design.TexturIndex = ReadInRange(ini, Textur, u"Index"_s, 1, 1, 15);
    design.BackPicture = ReadExistingFile(ini, Back, u"Picture"_s);
    design.BackAlign = ReadInRange(ini, Back, u"Align"_s, 0, 0, 4);

    design.SmoothEdges = ini.ReadBool(Smooth, u"Edges"_s, false);
    design.SmoothWidth = ini.ReadInteger(Smooth, u"Width"_s, 100);
    design.SmoothColor = ReadColor(ini, Smooth, u"Color"_s, RGBColor(255, 255, 255));

    options.PictureFile = ReadExistingFile(ini, Picture, u"Last"_s);
    options.UseSamplePhoto = ini.ReadBool(Picture, u"Demo"_s, true);
}

bool SaveSettings(const QString &fileName, const TDesignData &design,
                  const TProgramOptions &options, const TWindowPlacement &placement)
{
    TIniFile ini(fileName);

    // A maximised window keeps the last restored bounds in the file.
    ini.WriteBool(Window, u"Maximized"_s, placement.Maximized);
    if (!placement.Maximized) {
        ini.WriteInteger(Window, u"Left"_s, placement.Left);
        ini.WriteInteger(Window, u"Top"_s, placement.Top);
        ini.WriteInteger(Window, u"Width"_s, placement.Width);
        ini.WriteInteger(Window, u"Height"_s, placement.Height);
    }

    ini.WriteBool(Config, u"Holidays"_s, design.ShowHolidays);
    ini.WriteBool(Config, u"Termine"_s, design.ShowTermine);
    WriteHolidayRegion(ini, options.HolidayRegion);
    ini.WriteInteger(Config, u"Space"_s, options.PageMargin);
    ini.WriteBool(Config, u"Separat"_s, options.OwnColorDialog);
    ini.WriteBool(Config, u"Horlin"_s, design.ShowHorLines);
    ini.WriteBool(Config, u"Verlin"_s, design.ShowVerLines);
    ini.WriteBool(Config, u"Head"_s, design.ShowHead);
    ini.WriteBool(Config, u"Days"_s, design.ShowDaysBack);
    ini.WriteBool(Config, u"Frame"_s, design.ShowFrame);
    ini.WriteString(Config, u"Font"_s, design.CalendarFont);
    ini.WriteString(Config, u"Text"_s, design.CalendarText);
    // Files of users who never turned ages on stay as they were.
    if (options.ShowAges || ini.ReadString(Config, u"Alter"_s, u"-"_s) != u"-"_s)
        ini.WriteBool(Config, u"Alter"_s, options.ShowAges);

    ini.WriteInteger(Printer, u"Index"_s, options.PrinterIndex);

    for (const ColorKey &color : ColorKeys())
        ini.WriteString(Colors, color.Key, ColorToString(design.*color.Field));

    ini.WriteInteger(Back, u"Mode"_s, design.BackMode);
    ini.WriteInteger(Textur, u"Index"_s, design.TexturIndex);
    ini.WriteString(Back, u"Picture"_s, design.BackPicture);
    ini.WriteInteger(Back, u"Align"_s, design.BackAlign);

    ini.WriteBool(Smooth, u"Edges"_s, design.SmoothEdges);
    ini.WriteInteger(Smooth, u"Width"_s, design.SmoothWidth);
    ini.WriteString(Smooth, u"Color"_s, ColorToString(design.SmoothColor));

    ini.WriteString(Picture, u"Last"_s, options.PictureFile);
    ini.WriteBool(Picture, u"Demo"_s, options.UseSamplePhoto);

    if (ini.UpdateFile())
        return true;
    ShowMessageBox(u"Die Einstellungen konnten nicht gespeichert werden!\n\n%1\n%2"_s
                       .arg(QDir::toNativeSeparators(fileName), ini.ErrorString()),
                   TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    return false;
}

void ShowNoPrinterMessage()
{
    // Where to set a printer up is told in this system's words: CUPS is
    // what every desktop's printer settings drive.
    static const QString NoPrinterMessage =
        u"Es wurde kein Drucker gefunden! Ohne Drucker können Probleme während der "
        "Programmausführung auftreten.\n\nBitte richten Sie in den Druckereinstellungen des Systems "
        "(CUPS) einen Drucker ein und legen Sie ihn als Standarddrucker fest. Als PDF-Datei oder als "
        "Bilder exportieren können Sie auch ohne Drucker."_s;
    ShowMessageBox(NoPrinterMessage, TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
}
