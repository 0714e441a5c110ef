#include "Lumisto_AppDialogs.h"
#include "Lumisto_Application.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Cursors.h"
#include "Platform_Dialogs.h"
#include "Platform_Memory.h"
#include "Platform_Message.h"
#include "Platform_Threads.h"
#include "Unit_Lumisto.h"

#include <cstdio>
#include <new>

namespace {
// Address space the program needs beyond what it has when it begins: Qt's
// own threads (the window system's, D-Bus, the picture pool) each reserve a
// stack and an allocation arena, and a page is drawn in 35 MB. With less, Qt
// waits for ever for a thread it could not start, or a failed allocation on
// one of its threads ends the program.
constexpr qint64 StartRoom = 160LL << 20;

const char *const NoMemory = "Zu wenig Arbeitsspeicher: Nox Lumisto kann nicht gestartet werden.";

[[noreturn]] void EndShortOfMemory()
{
    EndWithoutThreads(NoMemory);
}

// While the program starts, a thread Qt could not start ends it.
QtMessageHandler OtherNotes = nullptr;
void EndWhenThreadsFail(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (IsThreadStartFailure(message))
        EndShortOfMemory();
    if (OtherNotes)
        OtherNotes(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The window system is there: the user learns why the program does not come.
[[noreturn]] void EndShortOfMemoryWithBox()
{
    try {
        ShowMessageBox(QString::fromUtf8(NoMemory), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    } catch (const std::bad_alloc &) {
    }
    EndShortOfMemory();
}
} // namespace

int main(int argc, char *argv[])
{
    // Two arenas serve the window thread and the two that draw.
    LimitAllocationArenas(2);
    if (!HasMemoryRoom(StartRoom))
        EndShortOfMemory();
    OtherNotes = qInstallMessageHandler(EndWhenThreadsFail);
    TLumistoApplication app(argc, argv);
    PrepareApplication(app);
    InstallMessageBoxDialogs();
    // Watched before the marker is taken: once it exists, a logout saves.
    const TTerminationWatch termination;
    TSingleInstance marker;
    if (!CheckSingleInstance(marker))
        return 1;
    if (!StartPoolThreads())
        EndShortOfMemoryWithBox();
    const ProgramCursors::TLoaded dragCopy(ProgramCursors::crDragCopy);
    std::unique_ptr<QWidget> splash = AppDialogs::ShowSplash();

    const TStartPaths paths = TStartPaths::ForUser();
    THelpWindow help(paths.HelpFolder);
    InstallHelpWindow(help, paths.HelpFolder);
    std::unique_ptr<TForm_Lumisto> window;
    try {
        window = std::make_unique<TForm_Lumisto>(paths);
    } catch (const EFatalStop &) {
        return 1;
    } catch (const std::bad_alloc &) {
        EndShortOfMemoryWithBox();
    }
    AppDialogs::InstallOwnColorChooser(window->Design());
    window->show();
    splash.reset();
    qInstallMessageHandler(OtherNotes);
    const int result = TTerminationWatch::Requested() ? 0 : app.exec();
    SetColorHandler({});
    return result;
}
