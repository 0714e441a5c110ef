#pragma once

#include "RenderContext.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_Var.h"

#include <QCommandLineParser>

#include <memory>

/// What a command draws with: the design and options of the settings file
/// and the database, as the program has them at start.
class TCliContext
{
public:
    TDesignData Design;
    TProgramOptions Options;

    /// The database, opened (created and upgraded) on first use.
    TSQLiteDatabase &Database();

    /// The render context over the design, the options and the database's appointments.
    TRenderContext Render();

    /// The settings file read and the database file used.
    const QString &SettingsFile() const { return FSettingsFile; }
    const QString &DatabaseFile() const { return FDatabaseFile; }

    /// Adds --settings FILE and --database FILE.
    static void AddOptions(QCommandLineParser &parser);

    /// Reads the settings file (first-start defaults when there is none) and
    /// remembers the database path. Raises ELumistoError.
    static std::unique_ptr<TCliContext> Open(const QCommandLineParser &parser);

private:
    QString FSettingsFile;
    QString FDatabaseFile;
    std::unique_ptr<TSQLiteDatabase> FDatabase;
    std::unique_ptr<TDatabaseAppointmentSource> FAppointments;
};
