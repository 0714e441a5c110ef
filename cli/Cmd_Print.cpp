#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Output_Print.h"
#include "Unit_MonthSheet.h"

#include <QPainter>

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
QString ChosenPrinter(const QCommandLineParser &parser, const TCliContext &cli)
{
    if (parser.isSet(u"printer"_s)) {
        const QString name = parser.value(u"printer"_s);
        CheckPrinter(name);
        return name;
    }
    return PrinterNameForIndex(cli.Options.PrinterIndex);
}

int PrintMonth(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {u"month"_s, u"Monat 1..12"_s, u"M"_s},
        {u"year"_s, u"Jahr"_s, u"Y"_s},
        {u"photo"_s, u"Foto"_s, u"F"_s},
        {u"caption"_s, u"Bildtext"_s, u"T"_s},
    });
    AddPrintOptions(parser);
    if (!ParseCommand(parser, Command, arguments))
        return ExitUsage;
    for (const QString &required : {u"month"_s, u"year"_s})
        if (!parser.isSet(required))
            return UsageError(u"lumisto-cli print month: --%1 fehlt."_s.arg(required));
    const auto month = IntOption(parser, u"month"_s, 1, 12);
    const auto year = IntOption(parser, u"year"_s, 1, 9999);
    if (!month || !year)
        return ExitUsage;
    const QString photo = parser.value(u"photo"_s);
    if (!PhotosExist({photo}))
        return ExitFailure;
    const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
    // Without --photo the page shows what the program shows: the last photo, or the sample.
    const QString sheetPhoto = parser.isSet(u"photo"_s) ? photo : cli->Options.PictureFile;
    const TRenderContext context = cli->Render();
    const QString caption = parser.isSet(u"caption"_s) ? parser.value(u"caption"_s) : cli->Design.CalendarText;
    PrintPage(ChosenPrinter(parser, *cli), [&](QPainter &canvas) {
        DrawMonthSheet(canvas, context, sheetPhoto, *month, *year, caption, 0);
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
    PrintYear(ChosenPrinter(parser, *cli), cli->Render(), pages, TerminalProgress(int(pages.size())));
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
    PrintTitlePage(ChosenPrinter(parser, *cli), cli->Render(), page);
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
