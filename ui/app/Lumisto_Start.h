#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <exception>
#include <memory>

class QApplication;
class QLockFile;

/// The folders a run works with: where the settings file, the database and
/// the help pages live. The program takes the user's folders; tests hand in
/// temporary ones.
struct TStartPaths
{
    QString SettingsFolder; ///< with a trailing slash
    QString DataFolder;     ///< with a trailing slash
    QString HelpFolder;     ///< the folder of the help pages

    /// The user's folders and the help pages beside the program.
    static TStartPaths ForUser();

    QString SettingsFile() const { return SettingsFolder + QStringLiteral("Lumisto.ini"); }
    QString DatabaseFile() const { return DataFolder + QStringLiteral("Kalender.dbs"); }
};

/// Start-up stopped after its error box: the program ends without a window
/// and without writing settings.
class EFatalStop : public std::exception
{
public:
    const char *what() const noexcept override { return "fatal stop"; }
};

/// Shows the error box of a fatal stop (error sound, OK) and raises EFatalStop.
[[noreturn]] void FatalStop(const QString &text);

/// The single-instance marker of one user: held while the program runs. A
/// marker left by a copy that no longer runs (killed, crashed) does not count.
class TSingleInstance
{
public:
    /// The marker file in the folder (the user's runtime folder by default).
    explicit TSingleInstance(const QString &folder = QString());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    /// Takes the marker; false when another running copy holds it.
    bool TryAcquire();
    QString FileName() const { return FFileName; }

private:
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
};

/// A logout, a shutdown or Ctrl+C in a terminal (SIGTERM, SIGHUP, SIGINT)
/// ends the program as closing its window does: every event loop, open
/// dialogs' included, is left, and the window saves the settings as it goes.
/// One watch at a time; the signals' former handlers come back with its end.
class TTerminationWatch
{
public:
    TTerminationWatch();
    ~TTerminationWatch();
    TTerminationWatch(const TTerminationWatch &) = delete;
    TTerminationWatch &operator=(const TTerminationWatch &) = delete;

    /// A signal came while the window was still being built: the main loop,
    /// which would start afresh, is not entered.
    static bool Requested();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> D;
};

/// Takes the marker or, when another copy runs, says "Das Programm wurde
/// bereits gestartet!" and gives false.
bool CheckSingleInstance(TSingleInstance &marker);

/// German texts for Qt's own dialogs and buttons, and Arial as the font of
/// every window.
void PrepareApplication(QApplication &app);

/// Bounds brought onto the screen they overlap most (the primary one when
/// none), no larger than it and no smaller than minimum.
QRect KeepOnScreen(QRect bounds, QSize minimum);
