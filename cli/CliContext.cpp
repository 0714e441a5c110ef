#include "CliContext.h"

#include "Unit_DbFunc.h"
#include "Unit_Settings.h"

void TCliContext::AddOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {QStringLiteral("settings"), QStringLiteral("Einstellungsdatei (Lumisto.ini)"), QStringLiteral("FILE")},
        {QStringLiteral("database"), QStringLiteral("Datenbank (Kalender.dbs)"), QStringLiteral("FILE")},
    });
}

std::unique_ptr<TCliContext> TCliContext::Open(const QCommandLineParser &parser)
{
    auto context = std::make_unique<TCliContext>();
    const QString settings = parser.isSet(QStringLiteral("settings")) ? parser.value(QStringLiteral("settings"))
                                                                      : DefaultSettingsFile();
    context->FSettingsFile = settings;
    TWindowPlacement placement;
    // The command line knows no printers: no question about a missing one.
    LoadSettings(settings, context->Design, context->Options, placement, TSystemInfo{});
    context->FDatabaseFile = parser.isSet(QStringLiteral("database")) ? parser.value(QStringLiteral("database"))
                                                                      : DefaultDatabaseFile();
    return context;
}

TSQLiteDatabase &TCliContext::Database()
{
    if (!FDatabase)
        FDatabase = OpenProgramDatabase(FDatabaseFile);
    return *FDatabase;
}

TRenderContext TCliContext::Render()
{
    if (!FAppointments)
        FAppointments = std::make_unique<TDatabaseAppointmentSource>(Database());
    return TRenderContext{Design, Options, FAppointments.get()};
}
