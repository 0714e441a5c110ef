#include "Cli_OutputOptions.h"
#include "Cli_SheetOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LayoutRecorder.h"
#include "Output_Export.h"
#include "Output_Formats.h"
#include "LumistoError.h"
#include "PageReplay.h"
#include "Unit_MonthSheet.h"
#include "Unit_Var.h"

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
    TSheetJob::AddOptions(parser);
    parser.addOptions({
        {QStringLiteral("photo-scale"), QStringLiteral("Maßstab 0..3"), QStringLiteral("S")},
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Ausgabe"), QStringLiteral("OUT")},
        {QStringLiteral("dump-layout"), QStringLiteral("Zeichenoperationen als JSON"), QStringLiteral("JSON")},
    });
    parser.addOptions(PrintShopOptions());
    TCliContext::AddOptions(parser);
    if (!ParseCommand(parser, QStringLiteral("render"), arguments))
        return ExitUsage;
    const std::optional<TSheetJob> job = TSheetJob::FromOptions(parser, QStringLiteral("render"));
    if (!job)
        return ExitUsage;
    const auto photoScale = OptionalIntOption(parser, QStringLiteral("photo-scale"), 0, 3);
    if (!photoScale)
        return ExitUsage;
    if (!parser.isSet(QStringLiteral("output")))
        return UsageError(QStringLiteral("lumisto-cli render: --output fehlt."));
    const QString output = parser.value(QStringLiteral("output"));
    TExportFormat format = TExportFormat::Png;
    if (!FormatFromPath(output, format))
        return UsageError(QStringLiteral("Unbekanntes Ausgabeformat \"%1\" (erlaubt: .png, .jpg, .jpeg, .bmp, .pdf).").arg(output));
    std::optional<TPrintShopOptions> printShop;
    if (!PrintShopFromOptions(parser, QStringLiteral("render"), output, printShop))
        return ExitUsage;

    try {
        const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
        QString photo, caption;
        job->ApplyTo(*cli, photo, caption);
        const TRenderContext context = cli->Render();
        QStringList outputs{output};
        if (parser.isSet(QStringLiteral("dump-layout")))
            outputs.append(parser.value(QStringLiteral("dump-layout")));
        RefuseOutputsOverInputs(outputs, ContextInputs(*cli) << photo);
        for (const QString &path : outputs)
            CheckReplaceable(path);
        const QPicture page = RenderPage(context, photo, job->Month, job->Year, caption, photoScale->value_or(0));
        if (parser.isSet(QStringLiteral("dump-layout"))) {
            TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
            {
                QPainter painter(&recorder);
                ReplayPage(painter, page);
            }
            WriteFileAtomically(parser.value(QStringLiteral("dump-layout")), recorder.ToJson());
        }
        if (printShop)
            WritePrintShopSheet(output, context, TYearPage{photo, job->Month, job->Year, caption}, *printShop);
        else
            WritePageFile(RenderPageRaster([&page](QPainter &canvas) { ReplayPage(canvas, page); }), output,
                          format, QStringLiteral("Kalender"));
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return ExitOk;
}
