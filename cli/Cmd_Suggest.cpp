#include "Cli_OutputOptions.h"
#include "CliContext.h"
#include "CliSupport.h"
#include "Commands.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Unit_PhotoSuggest.h"
#include "Unit_StoreArchive.h"
#include "Unit_Var.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {
// The archive of that name, or of that identifier when no name matches.
TArchivData FindArchiv(TSQLiteDatabase &db, const QString &nameOrID)
{
    const QList<TArchivData> archives = LoadArchivList(db);
    for (const TArchivData &archiv : archives)
        if (archiv.Name == nameOrID)
            return archiv;
    for (const TArchivData &archiv : archives)
        if (archiv.Archiv_ID == nameOrID)
            return archiv;
    throw ELumistoError(u"Das Bildarchiv \"%1\" wurde nicht gefunden."_s.arg(nameOrID));
}

QList<TSuggestedPhoto> Suggest(const QCommandLineParser &parser, const QList<TCalendarMonth> &months)
{
    const std::unique_ptr<TCliContext> cli = TCliContext::Open(parser);
    const QSize box = SuggestionPhotoBox(*cli);
    if (!parser.isSet(u"archive"_s))
        return SuggestFromFolder(parser.positionalArguments().constFirst(), months, box);
    const TArchivData archiv = FindArchiv(cli->Database(), parser.value(u"archive"_s));
    QStringList files;
    LoadArchivPictures(cli->Database(), files, archiv.Archiv_ID);
    return SuggestFromArchiv(files, archiv.Name, months, box);
}
} // namespace

int RunSuggest(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {u"year"_s, u"Jahr"_s, u"Y"_s},
        {u"start"_s, u"erster Monat"_s, u"M/YYYY"_s},
        {u"months"_s, u"Anzahl der Monate"_s, u"N"_s},
        {u"archive"_s, u"Bildarchiv (Name oder ID)"_s, u"NAME"_s},
    });
    parser.addPositionalArgument(u"ORDNER"_s, u"Ordner mit den Fotos, samt Unterordnern"_s);
    TCliContext::AddOptions(parser);
    if (!ParseCommand(parser, u"suggest"_s, arguments, 1))
        return ExitUsage;
    int months = TCalendarPeriod::MinMonths;
    if (parser.isSet(u"months"_s)) {
        const auto value = IntOption(parser, u"months"_s, TCalendarPeriod::MinMonths, TCalendarPeriod::MaxMonths);
        if (!value)
            return ExitUsage;
        months = *value;
    }
    std::optional<TCalendarPeriod> period;
    if (const int status = PeriodOption(parser, u"suggest"_s, months, period); status != ExitOk)
        return status;
    if (!period)
        return UsageError(u"lumisto-cli suggest: --year oder --start fehlt."_s);
    if (parser.isSet(u"archive"_s) == !parser.positionalArguments().isEmpty())
        return UsageError(u"lumisto-cli suggest: genau eines von ORDNER und --archive angeben."_s);

    QList<TSuggestedPhoto> suggestions;
    try {
        suggestions = Suggest(parser, PageMonths(PeriodPages(*period, {}, {})));
    } catch (const ELumistoError &error) {
        PrintError(error.Message());
        return ExitFailure;
    }
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly)) {
        PrintError(u"Die Vorschläge konnten nicht ausgegeben werden: %1."_s.arg(
            SystemErrorReason(standardOutput.errorString())));
        return ExitFailure;
    }
    QTextStream out(&standardOutput);
    for (const TSuggestedPhoto &suggestion : suggestions) {
        out << QString::number(suggestion.Page.Month).rightJustified(2, u'0') << '\t'
            << QDir::toNativeSeparators(suggestion.FileName) << '\n';
        if (!suggestion.OwnMonth)
            PrintError(u"Hinweis: %1 %2: %3"_s.arg(MonthName(suggestion.Page.Month))
                           .arg(suggestion.Page.Year)
                           .arg(suggestion.Reason));
    }
    out.flush();
    if (out.status() != QTextStream::Ok || !standardOutput.flush()) {
        PrintError(u"Die Vorschläge konnten nicht ausgegeben werden: %1."_s.arg(
            SystemErrorReason(standardOutput.errorString())));
        return ExitFailure;
    }
    return ExitOk;
}
