#pragma once

#include "RenderContext.h"
#include "Unit_Appointments.h"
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

    /// The database, opened on first use: for reading only, never changing
    /// the file; or, for a command that writes data (forWriting), with its
    /// tables created and upgraded, a missing file made in its folder that
    /// must exist when the file was named. Raises ELumistoError naming the
    /// file when it cannot be opened so (for reading: when there is none).
    TSQLiteDatabase &Database(bool forWriting = false);

    /// Whether the database file is there.
    bool DatabaseExists() const;

    /// The render context over the design, the options and the database's
    /// appointments. The database is opened only when a sheet asks for its
    /// appointments; a user database that does not exist yet holds none.
    TRenderContext Render();

    /// The settings file read and the database file used.
    const QString &SettingsFile() const { return FSettingsFile; }
    const QString &DatabaseFile() const { return FDatabaseFile; }

    /// Adds --settings FILE and --database FILE.
    static void AddOptions(QCommandLineParser &parser);

    /// Reads the settings file (first-start defaults when the user has none)
    /// and remembers the database path. A file named by --settings must be
    /// there; one named by --database, if there, must be a readable file.
    /// Raises ELumistoError.
    static std::unique_ptr<TCliContext> Open(const QCommandLineParser &parser);

private:
    /// Appointments from the database, opened at the first month asked for.
    class TLazyAppointments : public TAppointmentSource
    {
    public:
        explicit TLazyAppointments(TCliContext &cli) : FCli(cli) {}
        TAppointmentList LoadMonthAppointments(int month, int year) const override;

    private:
        TCliContext &FCli;
        mutable std::unique_ptr<TDatabaseAppointmentSource> FSource;
    };

    QString FSettingsFile;
    QString FDatabaseFile;
    bool FDatabaseNamed = false;
    std::unique_ptr<TSQLiteDatabase> FDatabase;
    bool FDatabaseWritable = false;
    std::unique_ptr<TLazyAppointments> FAppointments;
};
