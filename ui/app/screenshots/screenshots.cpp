// Opens the main window in a temporary account and saves pictures of it: after
// the start, with each preset, and with each of its dialogs open.
#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "TNoxTabsControl.h"
#include "Unit_Lumisto.h"
#include "Unit_Presets.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
void Save(QWidget *widget, const QString &folder, const QString &name)
{
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    widget->grab().save(QDir(folder).filePath(name + u".png"_s));
}

// Opens a modal window by action, saves its picture and closes it.
void ShotOfModal(const std::function<void()> &open, const QString &folder, const QString &name)
{
    QTimer::singleShot(300, [folder, name] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            Save(dialog, folder, name);
            dialog->close();
        }
    });
    open();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication(app);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 1;
    const QString out = arguments.at(1);
    QDir().mkpath(out);
    SetMessageBoxHandler([](const QString &, TMsgDlgType, int, TMsgButtons, int) { return TModalResult::OK; });
    QTemporaryDir home;
    const TStartPaths paths{home.filePath(u"config/"_s), home.filePath(u"docs/"_s), QStringLiteral(LUMISTO_BUILT_HELP)};
    THelpWindow help(paths.HelpFolder);
    InstallHelpWindow(help, paths.HelpFolder);
    TForm_Lumisto window(paths);
    AppDialogs::InstallOwnColorChooser(window.Design());
    window.resize(1100, 820);
    window.show();
    if (arguments.size() > 2)
        window.Options().PictureFile = arguments.at(2);
    window.Document().Edit([](TDesignData &design) { design.CalendarText = u"Sommer am See"_s; });
    window.ApplyDesign(1);
    Save(&window, out, u"start"_s);
    for (int preset = 1; preset <= PresetCount; ++preset) {
        window.ApplyDesign(preset);
        Save(&window, out, u"preset-%1-%2"_s.arg(preset, 2, 10, QLatin1Char('0')).arg(PresetName(preset)));
    }
    window.findChild<TNoxTabsControl *>(u"TabsControl_Designer"_s)->SetTabIndex(1);
    Save(&window, out, u"tab-vorlagen"_s);
    window.findChild<TNoxTabsControl *>(u"TabsControl_Designer"_s)->SetTabIndex(0);
    window.ApplyDesign(7);
    ShotOfModal([&] { window.TB_PrintClick(); }, out, u"dialog-drucken"_s);
    ShotOfModal([&] { window.findChild<QAction *>(u"TB_Config"_s)->trigger(); }, out, u"dialog-einstellungen"_s);
    ShotOfModal([&] { window.findChild<QAction *>(u"TB_Info"_s)->trigger(); }, out, u"dialog-info"_s);
    ShotOfModal([&] { PromptColor(&window, Qt::red); }, out, u"dialog-farbe"_s);
    ShotOfModal([&] { AppDialogs::ChooseTexture(&window, window.Document()); }, out, u"dialog-muster"_s);
    ShowHelp(&window, 1000);
    help.resize(760, 640);
    Save(&help, out, u"hilfe"_s);
    return 0;
}
