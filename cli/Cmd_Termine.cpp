#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "FileChecks.h"
#include "LumistoError.h"
#include "Unit_StoreTermine.h"
#include "Unit_TerminExport.h"
#include "Unit_TerminImport.h"

#include <QDir>
#include <QTextStream>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
const QString Usage = u"Aufruf: lumisto-cli termine (list | import DATEI [--dry-run] | export -o DATEI.ics)"
                      u" [--database DATEI]"_s;

// Parses the sub-command's arguments; the number of file arguments it takes
// is fixed.
bool ParseTermine(QCommandLineParser &parser, const QString &sub, const QStringList &arguments, int files)
{
    TCliContext::AddOptions(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{u"h"_s, u"help"_s}, u"Zeigt diese Hilfe."_s});
    const bool parsed = parser.parse(QStringList{u"lumisto-cli termine "_s + sub} + arguments);
    if (parsed && parser.isSet(u"help"_s)) {
        QTextStream(stdout) << CommandHelp(u"termine"_s, parser);
        throw TCliDone{ExitOk};
    }
    if (!parsed) {
        PrintError(u"lumisto-cli termine %1: %2"_s.arg(sub, parser.errorText()));
        return false;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < files) {
        PrintError(u"lumisto-cli termine %1: Die Datei fehlt.\n"_s.arg(sub) + Usage);
        return false;
    }
    if (positional.size() > files) {
        PrintError(u"lumisto-cli termine %1: Unerwartetes Argument \"%2\"."_s.arg(sub, positional.at(files)));
        return false;
    }
    return true;
}

int List(const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!ParseTermine(parser, u"list"_s, arguments, 0))
        return ExitUsage;
    const auto context = TCliContext::Open(parser);
    QTextStream out(stdout);
    for (const TTerminData &termin : LoadTermineList(context->Database()))
        out << termin.Datum << '\t' << termin.Anlass << '\t' << (termin.Einmal ? u"einmalig"_s : u"jährlich"_s)
            << '\t' << (termin.Aktiv ? u"aktiv"_s : u"inaktiv"_s) << '\n';
    return ExitOk;
}

int Import(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({u"dry-run"_s, u"Nur zeigen, was übernommen würde"_s});
    if (!ParseTermine(parser, u"import"_s, arguments, 1))
        return ExitUsage;
    const bool dryRun = parser.isSet(u"dry-run"_s);
    const auto context = TCliContext::Open(parser);
    const QString fileName = parser.positionalArguments().first();
    // Importing creates data: a database that is not there yet is made. A
    // dry run only reads: without a database nothing is there already.
    TImportPreview preview;
    if (!dryRun || context->DatabaseExists()) {
        preview = PreviewTerminImport(context->Database(!dryRun), fileName);
    } else {
        TSQLiteDatabase nothingStored(u":memory:"_s);
        preview = PreviewTerminImport(nothingStored, fileName);
    }
    // Written before anything is printed: a failed write prints nothing but its message.
    const std::optional<TImportResult> result =
        dryRun ? std::nullopt : std::optional(WriteTerminImport(context->Database(true), preview));

    QTextStream out(stdout);
    for (const TImportCandidate &candidate : preview.Candidates) {
        const bool take = candidate.CanTake && candidate.Take;
        out << (take ? u"übernehmen"_s : u"überspringen"_s) << '\t' << DateToText(candidate.Datum) << '\t'
            << (candidate.Anlass.isEmpty() ? candidate.Original : candidate.Anlass);
        const QString why = take ? candidate.Note : candidate.Reason;
        if (!why.isEmpty())
            out << '\t' << why;
        out << '\n';
    }
    const QString unlisted = preview.WithoutDate > 0
                                 ? u" Ohne Datum und nicht aufgeführt: %1."_s.arg(preview.WithoutDate)
                                 : QString();
    if (result)
        out << u"%1 übernommen, %2 übersprungen."_s.arg(result->Taken).arg(result->Skipped);
    else
        out << u"Probelauf: %1 würden übernommen, %2 übersprungen; nichts gespeichert."_s.arg(preview.TakeCount())
                   .arg(preview.SkipCount());
    out << unlisted << '\n';
    return ExitOk;
}

int Export(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({u"o"_s, u"Ausgabedatei (.ics)"_s, u"DATEI"_s});
    if (!ParseTermine(parser, u"export"_s, arguments, 0))
        return ExitUsage;
    if (!parser.isSet(u"o"_s))
        return UsageError(u"lumisto-cli termine export: -o fehlt.\n"_s + Usage);
    const QString fileName = parser.value(u"o"_s);
    if (!fileName.endsWith(u".ics"_s, Qt::CaseInsensitive))
        return UsageError(u"lumisto-cli termine export: Die Ausgabedatei muss auf \".ics\" enden."_s);
    const auto context = TCliContext::Open(parser);
    RefuseOutputsOverInputs({fileName}, ContextInputs(*context));
    const TExportResult result = ExportTermineIcs(context->Database(), fileName);
    QTextStream out(stdout);
    out << u"%1 Termine nach \"%2\" exportiert."_s.arg(result.Written).arg(QDir::toNativeSeparators(fileName));
    if (result.Skipped > 0)
        out << u" %1 Termine ohne lesbares Datum übersprungen."_s.arg(result.Skipped);
    if (result.TooLate > 0)
        out << u" %1 Termine nach dem Jahr %2 übersprungen: Kalenderprogramme lesen sie nicht."_s.arg(result.TooLate)
                   .arg(LastCalendarYear);
    out << '\n';
    return ExitOk;
}
} // namespace

int RunTermine(const QStringList &arguments)
{
    const QString sub = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    int (*run)(const QStringList &) = sub == u"list"_s     ? List
                                      : sub == u"import"_s ? Import
                                      : sub == u"export"_s ? Export
                                                           : nullptr;
    if (!run)
        return UsageError(sub.isEmpty() ? Usage : u"Unbekannter Unterbefehl \"%1\".\n"_s.arg(sub) + Usage);
    try {
        return run(rest);
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
}
