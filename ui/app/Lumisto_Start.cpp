#include "Lumisto_Start.h"

#include "Platform_Folders.h"
#include "Platform_Message.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
QString DefaultHelpFolder()
{
    const QDir program(ProgramFolder());
    // Beside the built program first, then where the installation puts it.
    const QString built = program.filePath(u"help"_s);
    if (QFileInfo(built).isDir())
        return built;
    return QDir::cleanPath(program.filePath(QStringLiteral(LUMISTO_HELP_RELATIVE)));
}
// The signal handler may only write to a socket; the event loop reads it.
int TerminationSocket[2] = {-1, -1};
bool TerminationRequested = false;

void OnTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(TerminationSocket[0], &byte, 1);
    errno = saved;
}

constexpr int WatchedSignals[] = {SIGTERM, SIGHUP, SIGINT};
} // namespace

struct TTerminationWatch::TPrivate
{
    std::unique_ptr<QSocketNotifier> Notifier;
    struct sigaction Former[std::size(WatchedSignals)] = {};
};

TTerminationWatch::TTerminationWatch()
    : D(std::make_unique<TPrivate>())
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, TerminationSocket) != 0)
        return;
    D->Notifier = std::make_unique<QSocketNotifier>(TerminationSocket[1], QSocketNotifier::Read);
    QObject::connect(D->Notifier.get(), &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(TerminationSocket[1], &byte, 1);
        TerminationRequested = true;
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        ::sigaction(WatchedSignals[i], &action, &D->Former[i]);
}

bool TTerminationWatch::Requested()
{
    return TerminationRequested;
}

TTerminationWatch::~TTerminationWatch()
{
    if (!D->Notifier)
        return;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        ::sigaction(WatchedSignals[i], &D->Former[i], nullptr);
    D->Notifier.reset();
    for (int &socket : TerminationSocket) {
        ::close(socket);
        socket = -1;
    }
}

TStartPaths TStartPaths::ForUser()
{
    return {::SettingsFolder(), ::DataFolder(), DefaultHelpFolder()};
}

void FatalStop(const QString &text)
{
    ShowMessageBox(text, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    throw EFatalStop();
}

TSingleInstance::TSingleInstance(const QString &folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    FFileName = QDir(dir).filePath(u"nox-lumisto.lock"_s);
    FLock = std::make_unique<QLockFile>(FFileName);
    // A running copy holds the marker however long it runs; only a dead
    // copy's marker is taken over.
    FLock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::TryAcquire()
{
    if (FLock->isLocked() || FLock->tryLock(0))
        return true;
    // A killed copy's marker naming this very process number is stale (a
    // restarted container counts from 1 again); a copy of this process that
    // holds the marker keeps its file lock, so removing fails then.
    qint64 pid = 0;
    QString host;
    QString program;
    if (FLock->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid()
        && host == QSysInfo::machineHostName() && FLock->removeStaleLockFile())
        return FLock->tryLock(0);
    return false;
}

bool CheckSingleInstance(TSingleInstance &marker)
{
    if (marker.TryAcquire())
        return true;
    ShowMessageBox(u"Das Programm wurde bereits gestartet!"_s, TMsgDlgType::Information, -1, TMsgButtons::OK);
    return false;
}

void PrepareApplication(QApplication &app)
{
    // No display name: Qt would put it behind every window title, so the
    // main window would read its name twice and message boxes lose theirs.
    app.setApplicationName(u"Nox Lumisto"_s);
    app.setDesktopFileName(u"nox-lumisto"_s);
    // Decimal comma, thousands dot and German names wherever Qt formats.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QFont font(u"Arial"_s);
    font.setPointSize(9);
    QApplication::setFont(font);
}

// Bounds saved on a screen that is gone, or edited by hand, are brought onto
// the screen they overlap most (the primary one when none), no larger than it.
QRect KeepOnScreen(QRect bounds, QSize minimum)
{
    const QScreen *screen = QGuiApplication::screenAt(bounds.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return bounds;
    const QRect area = screen->availableGeometry();
    bounds.setWidth(qBound(minimum.width(), bounds.width(), qMax(area.width(), minimum.width())));
    bounds.setHeight(qBound(minimum.height(), bounds.height(), qMax(area.height(), minimum.height())));
    bounds.moveLeft(qBound(area.left(), bounds.left(), qMax(area.left(), area.right() + 1 - bounds.width())));
    bounds.moveTop(qBound(area.top(), bounds.top(), qMax(area.top(), area.bottom() + 1 - bounds.height())));
    return bounds;
}
