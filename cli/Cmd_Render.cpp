#include "CliSupport.h"
#include "Commands.h"
#include "LayoutRecorder.h"
#include "LumistoError.h"
#include "Unit_Holidays.h"
#include "Unit_MonthSheet.h"
#include "Unit_Presets.h"
#include "Unit_Var.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>

namespace {
// The design of a first start, as an empty settings file gives it.
TDesignData FirstStartDesign()
{
    TDesignData design;
    ApplyPreset(design, 1);
    design.ShowHolidays = true;
    design.ShowTermine = true;
    design.TexturIndex = 1;
    design.SmoothWidth = 100;
    return design;
}

// The page of a sheet, as the main window keeps it.
QPicture RenderPage(const TRenderContext &context, const QString &photo, int month, int year,
                    const QString &caption, int photoScale)
{
    QPicture page;
    page.setBoundingRect(QRect(0, 0, PageWidth, PageHeight));
    QPainter painter(&page);
    DrawMonthSheet(painter, context, photo, month, year, caption, photoScale);
    return page;
}

QImage Rasterize(const QPicture &page)
{
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    if (image.isNull())
        throw ELumistoError(QStringLiteral("Zu wenig Arbeitsspeicher für die Seite."));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, page);
    return image;
}

bool WriteFile(const QString &fileName, const QByteArray &data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        PrintError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                       .arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

bool WriteRaster(const QImage &image, const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray format;
    if (suffix == QLatin1String("png"))
        format = "png";
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "jpeg";
    else if (suffix == QLatin1String("bmp"))
        format = "bmp";
    else {
        PrintError(QStringLiteral("Unbekanntes Ausgabeformat \"%1\" (erlaubt: .png, .jpg, .bmp).").arg(fileName));
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        PrintError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                       .arg(fileName, file.errorString()));
        return false;
    }
    QImageWriter writer(&file, format);
    writer.setQuality(90);
    const QImage raster = format == "png" ? image : image.convertToFormat(QImage::Format_RGB888);
    if (!writer.write(raster) || !file.commit()) {
        PrintError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                       .arg(fileName, writer.errorString()));
        return false;
    }
    return true;
}
} // namespace

int RunRender(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("month"), QStringLiteral("Monat 1..12"), QStringLiteral("M")},
        {QStringLiteral("year"), QStringLiteral("Jahr"), QStringLiteral("Y")},
        {QStringLiteral("photo"), QStringLiteral("Foto"), QStringLiteral("F")},
        {QStringLiteral("caption"), QStringLiteral("Bildtext"), QStringLiteral("T")},
        {QStringLiteral("photo-scale"), QStringLiteral("Maßstab 0..3"), QStringLiteral("S")},
        {QStringLiteral("preset"), QStringLiteral("Design 1..10"), QStringLiteral("N")},
        {QStringLiteral("margin"), QStringLiteral("Seitenrand in cm"), QStringLiteral("CM")},
        {QStringLiteral("region"), QStringLiteral("Bundesland 0..17"), QStringLiteral("R")},
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Ausgabe"), QStringLiteral("OUT")},
        {QStringLiteral("dump-layout"), QStringLiteral("Zeichenoperationen als JSON"), QStringLiteral("JSON")},
    });
    if (!ParseCommand(parser, QStringLiteral("render"), arguments))
        return ExitUsage;
    for (const char *required : {"month", "year", "output"})
        if (!parser.isSet(QString::fromLatin1(required)))
            return UsageError(QStringLiteral("lumisto-cli render: --%1 fehlt.").arg(QString::fromLatin1(required)));

    TDesignData design = FirstStartDesign();
    TProgramOptions options;
    const auto month = IntOption(parser, QStringLiteral("month"), 1, 12);
    const auto year = IntOption(parser, QStringLiteral("year"), 1, 9999);
    if (!month || !year)
        return ExitUsage;
    int photoScale = 0;
    if (parser.isSet(QStringLiteral("photo-scale"))) {
        const auto scale = IntOption(parser, QStringLiteral("photo-scale"), 0, 3);
        if (!scale)
            return ExitUsage;
        photoScale = *scale;
    }
    if (parser.isSet(QStringLiteral("preset"))) {
        const auto preset = IntOption(parser, QStringLiteral("preset"), 1, PresetCount);
        if (!preset)
            return ExitUsage;
        ApplyPreset(design, *preset);
    }
    if (parser.isSet(QStringLiteral("margin"))) {
        const auto margin = IntOption(parser, QStringLiteral("margin"), 0, 5);
        if (!margin)
            return ExitUsage;
        options.PageMargin = *margin;
    }
    if (parser.isSet(QStringLiteral("region"))) {
        const auto region = IntOption(parser, QStringLiteral("region"), 0, HolidayRegionCount - 1);
        if (!region)
            return ExitUsage;
        options.HolidayRegion = *region;
    }
    const QString photo = parser.value(QStringLiteral("photo"));
    if (!photo.isEmpty() && !QFileInfo::exists(photo))
        return UsageError(QStringLiteral("Das Foto \"%1\" wurde nicht gefunden.").arg(photo));
    const QString caption =
        parser.isSet(QStringLiteral("caption")) ? parser.value(QStringLiteral("caption")) : design.CalendarText;

    try {
        const TRenderContext context{design, options, nullptr};
        const QPicture page = RenderPage(context, photo, *month, *year, caption, photoScale);
        if (parser.isSet(QStringLiteral("dump-layout"))) {
            TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
            {
                QPainter painter(&recorder);
                painter.drawPicture(0, 0, page);
            }
            if (!WriteFile(parser.value(QStringLiteral("dump-layout")), recorder.ToJson()))
                return ExitFailure;
        }
        if (!WriteRaster(Rasterize(page), parser.value(QStringLiteral("output"))))
            return ExitFailure;
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return ExitOk;
}
