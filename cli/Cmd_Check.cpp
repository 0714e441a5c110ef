#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Output_PrintCheck.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

int RunCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    TCliContext::AddOptions(parser);
    QList<TYearPage> pages;
    // A missing photo is one of the findings, not a reason to stop.
    if (const int status = ParseYearJob(arguments, u"check"_s, parser, pages, true); status != ExitOk)
        return status;
    QList<TPrintFinding> findings;
    try {
        const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
        ApplyStoredJob(parser, *cli, pages);
        cli->Options.CurrentYear = pages.first().Year;
        findings = CheckPrintPages(cli->Render(), pages);
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    QTextStream out(stdout);
    for (const TPrintFinding &finding : std::as_const(findings))
        out << finding.Text << '\n';
    return findings.isEmpty() ? ExitOk : ExitFindings;
}
