#include "Cli_OutputOptions.h"
#include "Cli_SheetOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Output_Print.h"
#include "Unit_MonthSheet.h"

#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

const QString Command = u"print"_s;

/// The options every print job takes besides its own.
void AddPrintOptions(QCommandLineParser &parser)
{
    parser.addOption({u"printer"_s, u"Druckername (sonst der Drucker der Einstellungen)"_s, u"NAME"_s});
    TCliContext::AddOptions(parser);
}

/// The printer of --printer, else the one PrinterIndex of the settings chooses.
std::unique_ptr<QPrinter> ChosenPrinter(const QCommandLineParser &parser, const TCliContext &cli)
{
    return MakePrinter(parser.isSet(u"printer"_s) ? parser.value(u"printer"_s)
                                                  : PrinterNameForIndex(cli.Options.PrinterIndex));
}

int PrintMonth(const QStringList &arguments)
{
    QCommandLineParser parser;
    TSheetJob::AddOptions(parser);
    AddPrintOptions(parser);
    if (!ParseCommand(parser, Command, arguments))
        return ExitUsage;
    const std::optional<TSheetJob> job = TSheetJob::FromOptions(parser, u"print month"_s);
    if (!job)
        return ExitUsage;
    const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
    QString photo, caption;
    job->ApplyTo(*cli, photo, caption);
    const TRenderContext context = cli->Render();
    PrintPage(*ChosenPrinter(parser, *cli), [&](QPainter &canvas) {
        DrawMonthSheet(canvas, context, photo, job->Month, job->Year, caption, 0);
    });
    return ExitOk;
}

int PrintYearJob(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddPrintOptions(parser);
    QList<TYearPage> pages;
    if (const int status = ParseYearJob(arguments, Command, parser, pages); status != ExitOk)
        return status;
    const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
    ApplyStoredJob(parser, *cli, pages);
    cli->Options.CurrentYear = pages.first().Year;
    PrintYear(*ChosenPrinter(parser, *cli), cli->Render(), pages, TerminalProgress(int(pages.size())));
    PrintError(YearPrintedMessage());
    return ExitOk;
}

int PrintTitleJob(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddPrintOptions(parser);
    TTitlePageData page;
    if (const int status = ParseTitleJob(arguments, Command, parser, page); status != ExitOk)
        return status;
    const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
    ApplyStoredJob(parser, *cli, page);
    PrintTitlePage(*ChosenPrinter(parser, *cli), cli->Render(), page);
    return ExitOk;
}

} // namespace

int RunPrint(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return UsageError(u"lumisto-cli print: month, year oder title angeben."_s);
    const QString job = arguments.first();
    const QStringList rest = arguments.mid(1);
    try {
        if (job == u"month"_s)
            return PrintMonth(rest);
        if (job == u"year"_s)
            return PrintYearJob(rest);
        if (job == u"title"_s)
            return PrintTitleJob(rest);
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    return UsageError(u"lumisto-cli print: unbekannter Auftrag \"%1\" (month, year oder title)."_s.arg(job));
}
