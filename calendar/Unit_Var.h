#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

/// A colour value as stored: red in the low byte, green in the second, blue in
/// the third. A high byte of $FF marks a desktop system colour (low byte: its
/// index); see ColorToRGB.
using TColor = quint32;

constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

/// The plain red, green, blue value of a colour; system colours become the
/// colour the desktop gives them.
TColor ColorToRGB(TColor color);

/// The colour as a QColor (system colours resolved).
QColor ToQColor(TColor color);

/// The page raster: A4 portrait at 300 dots per inch.
constexpr int PageWidth = 2480;
constexpr int PageHeight = 3508;
constexpr int PixelsPerCm = 118;

/// Month names 1..12 and weekday names 0..6 (Monday first): fixed program
/// texts, independent of the system language.
extern const QStringList MonthNames; // index 0 = "Januar"
extern const QStringList DayNames;   // index 0 = "Mo"
QString MonthName(int month);        // 1..12, empty otherwise

/// The text without blanks and control characters at either end (the
/// program's rule for "is there any text?").
QString TrimControls(const QString &text);

/// The complete look of a sheet. A new record has every flag false, every
/// number and colour 0 and every string empty.
struct TDesignData
{
    bool ShowHorLines = false;
    bool ShowVerLines = false;
    bool ShowHolidays = false;
    bool ShowTermine = false;
    bool ShowHead = false;
    bool ShowDaysBack = false;
    bool ShowFrame = false;
    TColor ColorBack = 0;
    TColor ColorGra1 = 0;
    TColor ColorGra2 = 0;
    TColor ColorHead = 0;
    TColor ColorDays = 0;
    TColor ColorName = 0;
    TColor ColorHext = 0;
    TColor ColorText = 0;
    TColor ColorHoli = 0;
    TColor ColorWeek = 0;
    TColor ColorLine = 0;
    TColor ColorFram = 0;
    qint32 BackMode = 0;    ///< 0 colour, 1 gradient, 2 texture, 3 none (white)
    qint32 TexturIndex = 0; ///< 1..15
    QString BackPicture;
    qint32 BackAlign = 0;   ///< 0 Mitte, 1 Links, 2 Rechts, 3 Oben, 4 Unten
    bool SmoothEdges = false;
    qint32 SmoothWidth = 0;
    TColor SmoothColor = 0;
    QString CalendarFont;
    QString CalendarText;

    bool operator==(const TDesignData &other) const;
    bool operator!=(const TDesignData &other) const { return !(*this == other); }
};

/// Process-wide program options beside the design record. The defaults are
/// those of a first start.
struct TProgramOptions
{
    int CurrentMonth = QDate::currentDate().month();
    int CurrentYear = QDate::currentDate().year();
    int HolidayRegion = 17;  ///< 0 none, 1..16 the federal states, 17 all
    int PageMargin = 2;      ///< whole centimetres
    bool OwnColorDialog = true;
    int PrinterIndex = -1;
    QString PictureFile;
    bool UseSamplePhoto = true;
    bool ShowAges = false;   ///< yearly appointments list the age reached in the sheet's year
};

/// One appointment as listed on a sheet or in the appointments dialog.
struct TTerminData
{
    QString Termin_ID;
    QString Datum;   ///< "dd.MM.yyyy"
    QString Anlass;
    bool Einmal = false;
    bool Aktiv = false;
    TColor Farbe = 0;
};
