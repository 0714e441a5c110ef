#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LayoutRecorder.h"
#include "Output_Export.h"
#include "Output_Formats.h"
#include "LumistoError.h"
#include "Unit_Holidays.h"
#include "Unit_MonthSheet.h"
#include "Unit_Presets.h"
#include "Unit_Var.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>

namespace {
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
    TCliContext::AddOptions(parser);
    if (!ParseCommand(parser, QStringLiteral("render"), arguments))
        return ExitUsage;
    for (const char *required : {"month", "year", "output"})
        if (!parser.isSet(QString::fromLatin1(required)))
            return UsageError(QStringLiteral("lumisto-cli render: --%1 fehlt.").arg(QString::fromLatin1(required)));

    const auto month = IntOption(parser, QStringLiteral("month"), 1, 12);
    const auto year = IntOption(parser, QStringLiteral("year"), 1, 9999);
    const auto photoScale = OptionalIntOption(parser, QStringLiteral("photo-scale"), 0, 3);
    const auto preset = OptionalIntOption(parser, QStringLiteral("preset"), 1, PresetCount);
    const auto margin = OptionalIntOption(parser, QStringLiteral("margin"), 0, 5);
    const auto region = OptionalIntOption(parser, QStringLiteral("region"), 0, HolidayRegionCount - 1);
    if (!month || !year || !photoScale || !preset || !margin || !region)
        return ExitUsage;
    const QString output = parser.value(QStringLiteral("output"));
    TExportFormat format = TExportFormat::Png;
    if (!FormatFromPath(output, format))
        return UsageError(QStringLiteral("Unbekanntes Ausgabeformat \"%1\" (erlaubt: .png, .jpg, .bmp, .pdf).").arg(output));

    try {
        const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
        TDesignData &design = cli->Design;
        TProgramOptions &options = cli->Options;
        if (*preset)
            ApplyPreset(design, **preset);
        if (*margin)
            options.PageMargin = **margin;
        if (*region)
            options.HolidayRegion = **region;
        // Without --photo the sheet shows what the program shows: the last photo, or the sample.
        const QString photo = parser.isSet(QStringLiteral("photo")) ? parser.value(QStringLiteral("photo")) : options.PictureFile;
        if (parser.isSet(QStringLiteral("photo")) && !QFileInfo::exists(photo)) {
            PrintError(QStringLiteral("Das Foto \"%1\" wurde nicht gefunden.").arg(photo));
            return ExitFailure;
        }
        const QString caption =
            parser.isSet(QStringLiteral("caption")) ? parser.value(QStringLiteral("caption")) : design.CalendarText;

        const QPicture page = RenderPage(cli->Render(), photo, *month, *year, caption, photoScale->value_or(0));
        if (parser.isSet(QStringLiteral("dump-layout"))) {
            TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
            {
                QPainter painter(&recorder);
                painter.drawPicture(0, 0, page);
            }
            WriteFileAtomically(parser.value(QStringLiteral("dump-layout")), recorder.ToJson());
        }
        WritePageFile(RenderPageRaster([&page](QPainter &canvas) { canvas.drawPicture(0, 0, page); }), output,
                      format, QStringLiteral("Kalender"));
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return ExitOk;
}
