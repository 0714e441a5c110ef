#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Output_Export.h"
#include "Platform_FileError.h"

#include <QDir>

using namespace Qt::StringLiterals;

int RunYear(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {{u"o"_s, u"output"_s}, u"PDF-Datei"_s, u"OUT.pdf"_s},
        {u"jpg-dir"_s, u"Verzeichnis für die JPG-Dateien"_s, u"DIR"_s},
    });
    parser.addOptions(PrintShopOptions());
    TCliContext::AddOptions(parser);
    QList<TYearPage> pages;
    if (const int status = ParseYearJob(arguments, u"year"_s, parser, pages); status != ExitOk)
        return status;
    const bool toPdf = parser.isSet(u"output"_s);
    if (toPdf == parser.isSet(u"jpg-dir"_s))
        return UsageError(u"lumisto-cli year: genau eines von -o und --jpg-dir angeben."_s);
    const QString target = toPdf ? parser.value(u"output"_s) : parser.value(u"jpg-dir"_s);
    if (toPdf && !target.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return UsageError(u"lumisto-cli year: -o braucht eine Datei mit der Endung .pdf."_s);
    std::optional<TPrintShopOptions> printShop;
    if (!PrintShopFromOptions(parser, u"year"_s, target, printShop))
        return ExitUsage;

    try {
        const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
        ApplyStoredJob(parser, *cli, pages);
        cli->Options.CurrentYear = pages.first().Year;
        const TRenderContext context = cli->Render();
        QStringList outputs;
        if (toPdf) {
            outputs.append(target);
        } else {
            for (const TYearPage &page : pages)
                outputs.append(QDir(target).filePath(YearJpgFileName(page.Month, page.Year)));
        }
        QStringList inputs = ContextInputs(*cli);
        if (parser.isSet(u"captions-file"_s))
            inputs.append(parser.value(u"captions-file"_s));
        for (const TYearPage &page : pages)
            inputs.append(page.FileName);
        RefuseOutputsOverInputs(outputs, inputs);
        if (printShop) {
            WritePrintShopYear(target, context, pages, *printShop, TerminalProgress(int(pages.size())));
        } else if (toPdf) {
            WriteYearPdf(target, context, pages, TerminalProgress(int(pages.size())));
        } else {
            if (!QDir().mkpath(target))
                throw ELumistoError(u"Der Ordner \"%1\" kann nicht angelegt werden: %2."_s.arg(
                    QDir::toNativeSeparators(target), FolderErrorReason(target)));
            WriteYearJpgs(target, context, pages, TerminalProgress(int(pages.size())));
        }
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return ExitOk;
}
