// The settings file: the private-profile reader and LoadSettings on any bytes.
// A loaded design record stays in the ranges the defaults keep, and writing it
// and reading it back gives the same record, options and placement.

#include "FuzzSupport.h"

#include "Platform_IniFile.h"
#include "Unit_Holidays.h"
#include "Unit_Picture.h"
#include "Unit_Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool SamePlacement(const TWindowPlacement &a, const TWindowPlacement &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
           && a.Maximized == b.Maximized;
}

bool SameOptions(const TProgramOptions &a, const TProgramOptions &b)
{
    return a.HolidayRegion == b.HolidayRegion && a.PageMargin == b.PageMargin
           && a.OwnColorDialog == b.OwnColorDialog && a.PrinterIndex == b.PrinterIndex
           && a.PictureFile == b.PictureFile && a.UseSamplePhoto == b.UseSamplePhoto;
}

void CheckLoaded(const TDesignData &design, const TProgramOptions &options)
{
    FUZZ_CHECK(InRange(design.BackMode, 0, 3), QString::number(design.BackMode));
    FUZZ_CHECK(InRange(design.TexturIndex, 1, 15), QString::number(design.TexturIndex));
    FUZZ_CHECK(InRange(design.BackAlign, 0, 4), QString::number(design.BackAlign));
    FUZZ_CHECK(InRange(options.HolidayRegion, 0, HolidayRegionCount - 1), QString::number(options.HolidayRegion));
    FUZZ_CHECK(InRange(options.PageMargin, 0, 5), QString::number(options.PageMargin));
    FUZZ_CHECK(design.BackPicture.isEmpty() || QFileInfo(design.BackPicture).isFile(), design.BackPicture);
    FUZZ_CHECK(options.PictureFile.isEmpty() || QFileInfo(options.PictureFile).isFile(), options.PictureFile);
    FUZZ_CHECK(design.CalendarText.size() <= TIniFile::MaxValueLength, design.CalendarText);
    FUZZ_CHECK(design.CalendarFont.size() <= TIniFile::MaxValueLength, design.CalendarFont);
    // The feathered edge takes any stored width.
    QImage photo(6, 5, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    FeatherEdges(photo, design.SmoothWidth, design.SmoothColor);
    FUZZ_CHECK(photo.size() == QSize(6, 5), QStringLiteral("feathered photo changed its size"));
}

// The reader alone: what it reads survives a write and a read back.
void CheckIniRoundTrip(const QString &path, const QString &section, const QString &key)
{
    TIniFile ini(path);
    const QString value = ini.ReadString(section, key, QStringLiteral("\x01"));
    if (value == QStringLiteral("\x01") || section.isEmpty() || key.isEmpty())
        return;
    // Only names that a section header and a key line can hold.
    for (const QChar c : section + key)
        if (c == u'[' || c == u']' || c == u'=' || c == u';' || c == u'\r' || c == u'\n' || c.isSpace()
            || c.isSurrogate())
            return;
    ini.WriteString(section, key, value);
    FUZZ_CHECK(ini.UpdateFile(), ini.ErrorString());
    const TIniFile again(path);
    FUZZ_CHECK(again.ReadString(section, key, QString()) == value, value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TFuzzMessages messages;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = FuzzWriteFile(QStringLiteral("Lumisto.ini"), bytes);

    TSystemInfo system;
    system.ScreenSize = QSize(1920, 1080);
    system.PrinterCount = 1;
    system.DefaultPrinterIndex = 0;

    TDesignData design;
    TProgramOptions options;
    TWindowPlacement placement;
    LoadSettings(path, design, options, placement, system);
    CheckLoaded(design, options);

    FUZZ_CHECK(SaveSettings(path, design, options, placement), messages.Texts.join(u'\n'));
    TDesignData designAgain;
    TProgramOptions optionsAgain;
    TWindowPlacement placementAgain;
    LoadSettings(path, designAgain, optionsAgain, placementAgain, system);
    FUZZ_CHECK(designAgain == design, QStringLiteral("design record differs after writing it"));
    FUZZ_CHECK(SameOptions(optionsAgain, options), QStringLiteral("options differ after writing them"));
    FUZZ_CHECK(SamePlacement(placementAgain, placement), QStringLiteral("placement differs after writing it"));

    // Every key of the original file, read and written through the reader alone.
    const QString original = FuzzWriteFile(QStringLiteral("Other.ini"), bytes);
    QString section;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[') && line.contains(u']'))
            section = line.mid(1, line.indexOf(u']') - 1).trimmed();
        else if (line.contains(u'='))
            CheckIniRoundTrip(original, section, line.left(line.indexOf(u'=')).trimmed());
    }
    return 0;
}
