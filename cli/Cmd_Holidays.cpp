#include "CliContext.h"
#include "CliSupport.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Commands.h"
#include "Unit_Holidays.h"
#include "Unit_Var.h"

#include <QFile>
#include <QTextStream>

namespace {
int OutputFailed(const QString &reason)
{
    const QString german = SystemErrorReason(reason);
    PrintError(QStringLiteral("Die Feiertage konnten nicht auf die Standardausgabe geschrieben werden: %1.")
                   .arg(german.isEmpty() ? QStringLiteral("unbekannter Fehler") : german));
    return ExitFailure;
}
} // namespace

int RunHolidays(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("year"), QStringLiteral("Jahr"), QStringLiteral("Y")},
        {QStringLiteral("region"), QStringLiteral("Region 0..17 oder Code"), QStringLiteral("R")},
    });
    TCliContext::AddOptions(parser);
    if (!ParseCommand(parser, QStringLiteral("holidays"), arguments))
        return ExitUsage;
    if (!parser.isSet(QStringLiteral("year")))
        return UsageError(QStringLiteral("lumisto-cli holidays: --year fehlt."));
    const auto year = IntOption(parser, QStringLiteral("year"), 1, 9999);
    const auto chosen = OptionalRegionOption(parser);
    if (!year || !chosen)
        return ExitUsage;
    int region = 0;
    if (*chosen) {
        region = **chosen;
    } else {
        try {
            region = TCliContext::Open(parser)->Options.HolidayRegion;
        } catch (const ELumistoError &error) {
            PrintError(error.Message());
            return ExitFailure;
        }
    }
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly))
        return OutputFailed(standardOutput.errorString());
    QTextStream out(&standardOutput);
    for (QDate date(*year, 1, 1); date.year() == *year; date = date.addDays(1)) {
        const QString name = HolidayName(date, region);
        if (!name.isEmpty())
            out << date.toString(QStringLiteral("dd.MM.yyyy")) << '\t' << name << '\n';
    }
    // A full disk or a closed output must not pass for a list written.
    out.flush();
    if (out.status() != QTextStream::Ok || !standardOutput.flush() || standardOutput.error() != QFileDevice::NoError)
        return OutputFailed(standardOutput.errorString());
    return ExitOk;
}
