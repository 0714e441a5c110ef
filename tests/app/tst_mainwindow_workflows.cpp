/*
 * Drives the main window through its menus, keyboard shortcuts and dialogs the way a user would,
 * and checks what each workflow does to the design, the database, the options and the drawn page.
 * Modal dialogs are handled by callbacks registered with WhenDialogShows before the action that
 * opens them, and those callbacks act while the dialog is up. Render counts and page images taken
 * before an action are the baselines for what changed. Tests that check persistence close the
 * first window in an inner scope, then open a second one on the same paths.
 */
#include "AppTestSupport.h"
#include "DialogRecorders.h"
#include "ModalDialogs.h"
#include "TestRecorders.h"

#include "NoxFilesThumbs.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadCheckBox.h"
#include "TVistaQuadButton.h"
#include "Unit_ArchivPanel.h"
#include "Unit_DLG_Archiv_Name.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DLG_Termine.h"
#include "Unit_DLG_Titel.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreTermine.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QListWidget>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
// Looks up a named action below the window through the fixture's Child helper, so the tests can
// refer to menu entries by name.
QAction *Action(QWidget *window, const QString &name)
{
    return Child<QAction>(window, name);
}
} // namespace

// init and cleanup wrap every slot in the fixture's window set-up and tear-down.
class tst_mainwindow_workflows : public QObject, protected TMainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // A template saved through the menu comes back through the menu, and the sheet is drawn anew.
    void templateSavedAndOpenedThroughTheMenus()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        // Design 7 is the one saved; design 1 is applied later so that reopening the template has
        // something to change back.
        window->ApplyDesign(7);
        const TDesignData saved = window->Design();
        QVERIFY(Action(window.get(), u"PM_Vorlage_Save"_s)->isEnabled());
        // The callback is registered before the trigger because the save dialog is modal: it must
        // fill in the name while the trigger has not yet returned.
        WhenDialogShows<QDialog>([](QDialog *dialog) {
            // The name has non-ASCII letters, and the list in the open dialog must show it
            // unchanged.
            dialog->findChild<TNoxDsgEdit *>(u"Edit_Name"_s)->setText(u"Herbst für Jörg"_s);
            QVERIFY(dialog->findChild<TVistaQuadButton *>(u"Button_Save"_s)->isEnabled());
            // Return goes to the dialog's default button, which is expected to be Save since
            // Button_Save is enabled.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        Action(window.get(), u"PM_Vorlage_Save"_s)->trigger();

        window->ApplyDesign(1);
        // Without this check, an equal design would let the later comparison pass even if the
        // template had no effect.
        QVERIFY(!(window->Design() == saved));
        const int renders = window->RenderCount();
        WhenDialogShows<QDialog>([](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>(u"ListBox_Vorlagen"_s);
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), u"Herbst für Jörg"_s);
            list->setCurrentRow(0);
            auto *open = dialog->findChild<TVistaQuadButton *>(u"Button_Open"_s);
            QVERIFY(open->isEnabled());
            QTest::mouseClick(open, Qt::LeftButton);
        });
        // The spy starts only now, so it counts changes made by opening the template and not those
        // from ApplyDesign.
        QSignalSpy changes(&window->Document(), &TDesignDocument::changed);
        Action(window.get(), u"PM_Vorlage_Open"_s)->trigger();
        QVERIFY(window->Design() == saved);
        // The whole template is one edit: drawn once.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(window->RenderCount(), renders + 1);
    }

    // Each tool bar and menu entry opens its dialog on the window's database and year.
    void dialogsOpenFromTheirEntries()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        bool termine = false, projekt = false, titel = false;
        WhenDialogShows<TDLG_Termine>([&](TDLG_Termine *) { termine = true; });
        // Ctrl+T is the shortcut for the appointments dialog; the flag is set only if the callback
        // ran.
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(termine);
        // The year dialog counts only if it opened on the year held in the window's options.
        WhenDialogShows<TDLG_Projekt>([&](TDLG_Projekt *dialog) {
            projekt = dialog->Year() == window->Options().CurrentYear;
        });
        Action(window.get(), u"PM_Assistent_Jahr"_s)->trigger();
        QVERIFY(projekt);
        WhenDialogShows<TDLG_Titel>([&](TDLG_Titel *) { titel = true; });
        Action(window.get(), u"PM_Assistent_Titel"_s)->trigger();
        QVERIFY(titel);
        // The title page dialog keeps its state in the program's settings file.
        QVERIFY(QFileInfo::exists(FHome->Paths().SettingsFile()));
    }

    // The period last shown in the year dialog is offered for the title page's title.
    void titlePageOffersTheYearDialogsPeriod()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const int year = window->Options().CurrentYear;
        // Escape in the year dialog asks whether to leave the assistant; this recorder answers
        // Yes, so the dialog closes.
        TMessageRecorder quit(TModalResult::Yes); // "Wollen Sie den Assistenten wirklich verlassen?"
        WhenDialogShows<TDLG_Projekt>([](TDLG_Projekt *dialog) {
            auto *month = dialog->findChild<QComboBox *>(u"ComboBox_StartMonth"_s);
            month->setFocus();
            // The combo box jumps to the first entry that starts with the typed letter.
            QTest::keyClick(month, Qt::Key_S); // September
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Action(window.get(), u"PM_Assistent_Jahr"_s)->trigger();
        QStringList offered;
        WhenDialogShows<TDLG_Titel>([&](TDLG_Titel *dialog) {
            auto *button = dialog->findChild<QToolButton *>(u"Button_TitelJahr"_s);
            dialog->findChild<QLineEdit *>(u"Edit_Titel"_s)->setText(u"Lumisto"_s);
            if (button->isVisible()) {
                // What the button's menu lists when it opens.
                Q_EMIT button->menu()->aboutToShow();
                for (const QAction *action : button->menu()->actions())
                    offered.append(action->text());
            }
            dialog->reject();
        });
        Action(window.get(), u"PM_Assistent_Titel"_s)->trigger();
        // With the year 2024, the two offers are "Lumisto 2024/2025" and "Lumisto 2024/25". The
        // short form takes (year + 1) % 100 padded to two digits, so 2099 gives "2099/00".
        QCOMPARE(offered, (QStringList{u"Lumisto %1/%2"_s.arg(year).arg(year + 1),
                                       u"Lumisto %1/%2"_s.arg(year).arg((year + 1) % 100, 2, 10, QChar(u'0'))}));
    }

    // An appointment added in the dialog is on the sheet when the dialog closes.
    void appointmentAddedShowsOnTheSheet()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        // May matches the appointment dated 12.05, so it appears on the drawn page.
        window->Options().CurrentMonth = 5;
        window->RenderPage();
        const QImage before = window->Page();
        const int renders = window->RenderCount();
        WhenDialogShows<TDLG_Termine>([&](TDLG_Termine *dialog) {
            TTerminData termin;
            termin.Datum = u"12.05.%1"_s.arg(window->Options().CurrentYear);
            termin.Anlass = u"Muttertag bei Oma"_s;
            termin.Farbe = 0x0000FF;
            termin.Aktiv = true;
            QVERIFY(SaveTermin(window->Database(), termin));
            // Marks the dialog as having changed appointments; once the dialog is accepted, the
            // window must render again with a different page.
            dialog->SetChangeTermine();
            dialog->accept();
        });
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(window->RenderCount() > renders);
        QVERIFY(window->Page() != before);
    }

    // "Alter anzeigen" in the settings dialog lists a birthday with its age and is kept for the next start.
    void agesSwitchedOnInTheSettingsDialog()
    {
        const TStartPaths paths = FHome->Paths();
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            // The birthday is in May, so it is listed on the May sheet.
            window->Options().CurrentMonth = 5;
            TTerminData termin;
            termin.Datum = u"12.05.1946"_s;
            termin.Anlass = u"Oma Erna"_s;
            termin.Farbe = 0x0000FF;
            termin.Aktiv = true;
            QVERIFY(SaveTermin(window->Database(), termin));
            window->RenderPage();
            const QImage before = window->Page();
            WhenDialogShows<QDialog>([](QDialog *dialog) {
                auto *ages = dialog->findChild<TVistaQuadCheckBox *>(u"CheckBox_Alter"_s);
                QVERIFY(ages && !ages->Checked());
                // The click lands near the control's top-left corner rather than at its centre.
                QTest::mouseClick(ages, Qt::LeftButton, {}, QPoint(5, 5));
                QVERIFY(ages->Checked());
                QTest::mouseClick(dialog->findChild<TVistaQuadButton *>(u"Button_OK"_s), Qt::LeftButton);
            });
            // F3 opens the settings dialog, which the callback answers with OK.
            QTest::keyClick(window.get(), Qt::Key_F3);
            QVERIFY(window->Options().ShowAges);
            // Only the foot of the sheet, where the appointment is listed, changes: "(80)" is added.
            const QImage after = window->Page();
            QVERIFY(after != before);
            // The upper three quarters of the page must be equal, pixel for pixel, so the age adds
            // only to the listing at the foot.
            QCOMPARE(after.copy(0, 0, PageWidth, PageHeight * 3 / 4), before.copy(0, 0, PageWidth, PageHeight * 3 / 4));
        }
        // The settings file is read directly to confirm the flag was written as Alter=1 when the
        // first window closed.
        QFile file(paths.SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Alter=1"));
        auto window = OpenWindow(paths);
        QVERIFY(window);
        QVERIFY(window->Options().ShowAges);
    }

    // The archive panel sits in the "Bildarchiv" tab with the first archive shown; its
    // "Bild in Kalender einfügen" puts the picture on the sheet.
    void archivePanelShowsTheFirstArchiveAndFillsTheSheet()
    {
        const TStartPaths paths = FHome->Paths();
        const QString photo = WritePhoto(FHome->Path(u"Urlaub.jpg"_s));
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            QString id;
            QVERIFY(SaveArchivName(window->Database(), id, u"Urlaub"_s));
            QVERIFY(SaveArchivPictures(window->Database(), u"Urlaub"_s, {photo}, id));
        }
        auto window = OpenWindow(paths);
        QVERIFY(window);
        auto *panel = window->findChild<TArchivPanel *>(u"Panel_Archiv"_s);
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), Child<QWidget>(window.get(), u"TabSheet_Archiv"_s));
        auto *combo = panel->findChild<QComboBox *>(u"ComboBox_Archive"_s);
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), u"Urlaub"_s);
        QCOMPARE(panel->findChild<TNoxFilesThumbs *>()->GetThumbsCount(), 1);

        const int renders = window->RenderCount();
        // The test emits the panel's signal directly, as its insert button would, and the window
        // takes the path as the sheet's photo.
        emit panel->InsertPicture(photo);
        QCOMPARE(window->Options().PictureFile, photo);
        QVERIFY(window->RenderCount() > renders);
        // The photo's red quarter is on the page now, where the sample's sky was.
        QVERIFY(window->Page().pixelColor(400, 400).red() > 150);
    }

    // The photo menu's archive item follows the archive chosen in the panel:
    // without one there is nowhere to put the sheet's photo.
    void sheetPhotoGoesIntoTheArchiveOfThePanel()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const QString photo = WritePhoto(FHome->Path(u"Sommer.jpg"_s));
        // The file chooser opened by the photo menu gets this path as its answer.
        FDialogs->OpenAnswers = {{photo}};
        Action(window.get(), u"PM_Picture_Open"_s)->trigger();
        QAction *intoArchive = Action(window.get(), u"PM_Picture_Archiv"_s);
        // No archive exists yet, so the entry for putting the photo into an archive stays
        // disabled.
        QVERIFY(!intoArchive->isEnabled());

        WhenDialogShows<TDLG_Archiv_Name>([](TDLG_Archiv_Name *dialog) {
            Child<TNoxDsgEdit>(dialog, u"Edit_Name"_s)->setText(u"Sommer"_s);
            // Saving the name creates the archive and chooses it in the panel, which enables the
            // archive entry.
            Child<TVistaQuadButton>(dialog, u"Button_Save"_s)->Click();
        });
        Action(window.get(), u"PM_Archiv_Menu_Add"_s)->trigger();
        QVERIFY(intoArchive->isEnabled());
        intoArchive->trigger();
        const QList<TArchivData> archives = LoadArchivList(window->Database());
        QCOMPARE(archives.size(), 1);
        QStringList pictures;
        // The archive must hold exactly the sheet's photo under the ID stored with it.
        QVERIFY(LoadArchivPictures(window->Database(), pictures, archives.first().Archiv_ID));
        QCOMPARE(pictures, QStringList{photo});

        // Deleting asks for confirmation; the recorder answers Yes.
        FMessages->Answer = TModalResult::Yes;
        Action(window.get(), u"PM_Archiv_Menu_Delete"_s)->trigger();
        QVERIFY(LoadArchivList(window->Database()).isEmpty());
        // With the only archive gone, the entry is disabled again.
        QVERIFY(!intoArchive->isEnabled());
    }
};

QTEST_MAIN(tst_mainwindow_workflows)
#include "tst_mainwindow_workflows.moc"
