#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Output_Export.h"

#include <QPainter>

using namespace Qt::StringLiterals;

int RunTitle(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({{u"o"_s, u"output"_s}, u"Ausgabe (.jpg, .bmp, .png oder .pdf)"_s, u"OUT"_s});
    parser.addOptions(PrintShopOptions());
    TCliContext::AddOptions(parser);
    TTitlePageData page;
    if (const int status = ParseTitleJob(arguments, u"title"_s, parser, page); status != ExitOk)
        return status;
    if (!parser.isSet(u"output"_s))
        return UsageError(u"lumisto-cli title: -o fehlt."_s);
    const QString output = parser.value(u"output"_s);
    TExportFormat format = TExportFormat::Jpg;
    if (!FormatFromPath(output, format))
        return UsageError(u"Unbekanntes Ausgabeformat \"%1\" (erlaubt: .jpg, .jpeg, .bmp, .png, .pdf)."_s.arg(output));
    std::optional<TPrintShopOptions> printShop;
    if (!PrintShopFromOptions(parser, u"title"_s, output, printShop))
        return ExitUsage;

    try {
        const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
        ApplyStoredJob(parser, *cli, page);
        const TRenderContext context = cli->Render();
        RefuseOutputsOverInputs({output}, ContextInputs(*cli) << page.Picture1 << page.Picture2);
        CheckReplaceable(output);
        if (printShop) {
            WritePrintShopTitle(output, context, page, *printShop);
        } else {
            const QImage raster = RenderPageRaster([&](QPainter &canvas) { DrawTitlePage(canvas, context, page, 0); });
            WritePageFile(raster, output, format, u"Titelseite"_s);
        }
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return ExitOk;
}
