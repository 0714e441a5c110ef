#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Dialogs.h"
#include "Unit_Lumisto.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication(app);
    InstallMessageBoxDialogs();
    TSingleInstance marker;
    if (!CheckSingleInstance(marker))
        return 1;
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
    TForm_Lumisto *form = window.get();
    SetColorHandler([form](QWidget *parent, const QColor &initial) {
        return AppDialogs::OwnColor(parent, form->Design(), initial);
    });
    window->show();
    splash.reset();
    return app.exec();
}
