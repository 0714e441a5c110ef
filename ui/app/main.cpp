#include "Lumisto_AppDialogs.h"
#include "Lumisto_Application.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Cursors.h"
#include "Platform_Dialogs.h"
#include "Unit_Lumisto.h"

int main(int argc, char *argv[])
{
    TLumistoApplication app(argc, argv);
    PrepareApplication(app);
    InstallMessageBoxDialogs();
    // Watched before the marker is taken: once it exists, a logout saves.
    const TTerminationWatch termination;
    TSingleInstance marker;
    if (!CheckSingleInstance(marker))
        return 1;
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
    }
    AppDialogs::InstallOwnColorChooser(window->Design());
    window->show();
    splash.reset();
    const int result = TTerminationWatch::Requested() ? 0 : app.exec();
    SetColorHandler({});
    return result;
}
