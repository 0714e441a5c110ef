// What a family meets on a first afternoon with the program: pictures that
// cannot be read, a window left on a screen that is gone, buttons of every window.
#include "AppTestSupport.h"
#include "DialogRecorders.h"
#include "ModalDialogs.h"
#include "TestRecorders.h"

#include "Lumisto_Help.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_DLG_Color_Change.h"
#include "Unit_DLG_Config.h"
#include "Unit_DLG_Info.h"
#include "Unit_DLG_Print.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DLG_Projekt_Open.h"
#include "Unit_DLG_Termin_Edit.h"
#include "Unit_DLG_Textur_Change.h"
#include "Unit_DLG_Termine.h"
#include "Unit_DLG_Titel.h"
#include "Unit_StoreArchive.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
QString WriteBroken(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("\xFF\xD8\xFF\xE0 nicht mehr", 14) + QByteArray(5000, '\x11'));
    return path;
}

void WriteSettings(const TStartPaths &paths, const QByteArray &text)
{
    QDir().mkpath(paths.SettingsFolder);
    QFile file(paths.SettingsFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Buttons that still carry the control's own default caption.
QStringList DefaultCaptions(QWidget *window)
{
    QStringList names;
    for (const TVistaQuadButton *button : window->findChildren<TVistaQuadButton *>())
        if (button->Caption() == u"VQuadButton"_s)
            names.append(button->objectName());
    return names;
}

// Buttons not silver and check boxes not gray, named, with their window's name in front.
QStringList OffLook(QWidget *window)
{
    QStringList off;
    for (const TVistaQuadButton *button : window->findChildren<TVistaQuadButton *>())
        if (button->Style() != TVistaQuadButton::sSILVER || !button->ShowFrame())
            off.append(window->objectName() + u'/' + button->objectName());
    for (const TVistaQuadCheckBox *box : window->findChildren<TVistaQuadCheckBox *>())
        if (box->Style() != TVistaQuadCheckBox::sGRAY || box->HighLight())
            off.append(window->objectName() + u'/' + box->objectName());
    return off;
}

} // namespace

class tst_mainwindow_review : public QObject, protected TMainWindowFixture
{
    Q_OBJECT

    // The photo (photo menu) or the background picture (its button) chosen in the file chooser.
    void ChoosePicture(TForm_Lumisto &window, bool photo, const QString &file)
    {
        FDialogs->OpenAnswers = {{file}};
        if (photo)
            Child<QAction>(&window, u"PM_Picture_Open"_s)->trigger();
        else
            QTest::mouseClick(Child<TVistaQuadButton>(&window, u"Button_BackPicture_Change"_s), Qt::LeftButton);
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // A picture that cannot be read is reported once and not taken: the sheet
    // keeps its picture, and the next changes and the next start are quiet.
    void unreadablePictureIsNotTaken_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("photo menu") << u"photo"_s;
        QTest::newRow("background button") << u"background"_s;
    }
    void unreadablePictureIsNotTaken()
    {
        QFETCH(QString, how);
        const bool photo = how == u"photo"_s;
        const QString good = WritePhoto(FHome->Path(u"gut.jpg"_s), QSize(400, 300));
        const QString broken = WriteBroken(FHome->Path(u"kaputt.jpg"_s));
        {
            auto window = OpenWindow(FHome->Paths());
            QVERIFY(window);
            const QString &field = photo ? window->Options().PictureFile : window->Design().BackPicture;
            const auto choose = [&](const QString &file) { ChoosePicture(*window, photo, file); };
            choose(good);
            QCOMPARE(field, good);
            const int rendered = window->RenderCount();
            choose(broken);
            QCOMPARE(FMessages->Texts.size(), 1);
            QVERIFY2(FMessages->Texts.first().contains(u"kaputt.jpg"_s), qPrintable(FMessages->Texts.first()));
            QCOMPARE(field, good);
            // The sheet was drawn again with the picture it keeps.
            QCOMPARE(window->RenderCount(), rendered + 2);
            QTest::mouseClick(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s), Qt::LeftButton);
            QCOMPARE(window->RenderCount(), rendered + 3);
            QCOMPARE(FMessages->Texts.size(), 1);
        }
        auto again = OpenWindow(FHome->Paths());
        QVERIFY(again);
        QCOMPARE(FMessages->Texts.size(), 1);
        QCOMPARE(photo ? again->Options().PictureFile : again->Design().BackPicture, good);
    }

    // A Latin-1 name comes back from the chooser as no file is named: it is
    // reported, and the sheet keeps its picture.
    void pictureUnderAnotherEncodingIsReported_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::newRow("photo menu") << true;
        QTest::newRow("background button") << false;
    }
    void pictureUnderAnotherEncodingIsReported()
    {
        QFETCH(bool, photo);
        const QString good = WritePhoto(FHome->Path(u"gut.jpg"_s), QSize(400, 300));
        const QByteArray latin1 = QFile::encodeName(FHome->Path(u"B"_s)) + "\xE4r.jpg";
        QVERIFY(QFile::copy(good, FHome->Path(u"kopie.jpg"_s)));
        QCOMPARE(::rename(QFile::encodeName(FHome->Path(u"kopie.jpg"_s)).constData(), latin1.constData()), 0);
        const QString chosen = QFile::decodeName(latin1);
        QVERIFY(!QFileInfo::exists(chosen));
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const QString &field = photo ? window->Options().PictureFile : window->Design().BackPicture;
        for (const QString &file : {good, chosen})
            ChoosePicture(*window, photo, file);
        QCOMPARE(field, good);
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().contains(chosen) && FMessages->Texts.first().contains(u"benennen Sie die Datei bitte um"_s),
                 qPrintable(FMessages->Texts.first()));
    }

    // A picture of the last run that has become unreadable is reported once at
    // the start; the sheet is drawn without it and the settings forget it.
    void unreadablePictureOfTheLastRunIsDropped_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("photo") << QByteArray("[PICTURE]\nLast=");
        QTest::newRow("background") << QByteArray("[BACK]\nMode=0\nPicture=");
    }
    void unreadablePictureOfTheLastRunIsDropped()
    {
        QFETCH(QByteArray, section);
        const QString broken = WriteBroken(FHome->Path(u"kaputt.jpg"_s));
        WriteSettings(FHome->Paths(), section + broken.toUtf8() + '\n');
        {
            auto window = OpenWindow(FHome->Paths());
            QVERIFY(window);
            QCOMPARE(FMessages->Texts.size(), 1);
            QVERIFY(FMessages->Texts.first().contains(u"kaputt.jpg"_s));
            QVERIFY(window->Options().PictureFile.isEmpty());
            QVERIFY(window->Design().BackPicture.isEmpty());
            QTest::mouseClick(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s), Qt::LeftButton);
            QCOMPARE(FMessages->Texts.size(), 1);
        }
        auto again = OpenWindow(FHome->Paths());
        QVERIFY(again);
        QCOMPARE(FMessages->Texts.size(), 1);
    }

    // A design (an opened template) whose background picture can no longer
    // be read is reported once; the sheet goes on without that picture.
    void designWithAnUnreadableBackgroundPicture()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        TDesignData design = window->Design();
        design.BackPicture = WriteBroken(FHome->Path(u"kaputt.jpg"_s));
        window->TakeDesign(design);
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY(window->Design().BackPicture.isEmpty());
        QTest::mouseClick(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s), Qt::LeftButton);
        QCOMPARE(FMessages->Texts.size(), 1);
    }

    // A window saved on a screen that is gone, or sizes edited by hand, come
    // back onto the screen, no larger than it.
    void windowComesBackOntoTheScreen_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("far right") << QByteArray("Left=99999999\nTop=20\nWidth=700\nHeight=600");
        QTest::newRow("far down") << QByteArray("Left=10\nTop=5000\nWidth=700\nHeight=600");
        QTest::newRow("huge") << QByteArray("Left=0\nTop=0\nWidth=999999\nHeight=2147483647");
        QTest::newRow("negative size") << QByteArray("Left=0\nTop=0\nWidth=-5\nHeight=-100");
        QTest::newRow("largest numbers") << QByteArray("Left=2147483647\nTop=2147483647\nWidth=2147483647\nHeight=1");
    }
    void windowComesBackOntoTheScreen()
    {
        QFETCH(QByteArray, window);
        WriteSettings(FHome->Paths(), "[WINDOW]\nMaximized=0\n" + window + '\n');
        auto form = std::make_unique<TForm_Lumisto>(FHome->Paths());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect bounds(form->pos(), form->size());
        QVERIFY2(area.contains(bounds) || (bounds.topLeft() == area.topLeft() && bounds.size() == form->minimumSize()),
                 qPrintable(u"%1,%2 %3x%4 in %5x%6"_s.arg(bounds.x()).arg(bounds.y()).arg(bounds.width())
                                .arg(bounds.height()).arg(area.width()).arg(area.height())));
        QVERIFY(bounds.width() >= 650 && bounds.height() >= 600);
    }

    // A window in the middle of the screen stays where the user left it.
    void windowOnTheScreenStays()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect saved(area.left() + 3, area.top() + 0, 650, 600);
        WriteSettings(FHome->Paths(), u"[WINDOW]\nLeft=%1\nTop=%2\nWidth=650\nHeight=600\n"_s.arg(saved.x())
                                          .arg(saved.y()).toUtf8());
        TForm_Lumisto form(FHome->Paths());
        if (area.width() >= saved.right() && area.height() >= saved.bottom())
            QCOMPARE(QRect(form.pos(), form.size()), saved);
    }

    // Every window has the program's silver buttons and gray check boxes, as the year and title dialogs do.
    void everyWindowHasTheProgramsButtonsAndCheckBoxes()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QStringList off = OffLook(window.get());
        TDLG_Config settings(window->Design(), window->Options(), false, window.get());
        TDLG_Info about(window.get());
        TDLG_Color_Change colours(window->Design(), window.get());
        TDesignData design = window->Design();
        TDLG_Textur_Change textures(design, window.get());
        QPrinter printer;
        TDLG_Print print(0, [&](const QString &) -> QPrinter & { return printer; }, window.get());
        TDLG_Projekt year(window->Database(), window->Design(), window->Options(), window.get());
        TDLG_Titel title(window.get(), window->Design(), window->Options(), window->Database(),
                         FHome->Paths().SettingsFile());
        TDLG_Termine appointments(window->Database(), window.get());
        TDLG_Termin_Edit appointment(window->Database(), QString(), window.get());
        TDLG_Projekt_Open projects(window->Database(), TProjektMode::PM_CALENDAR, window.get());
        for (QWidget *dialog : std::initializer_list<QWidget *>{&settings, &about, &colours, &textures, &print, &year,
                                                                 &title, &appointments, &appointment, &projects})
            off += OffLook(dialog);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(u", "_s)));
    }

    // No button of any window shows the control's own default caption under
    // or instead of its picture.
    void noButtonShowsTheDefaultCaption()
    {
        {
            // An archive, so the archive strip of the year dialog is built too.
            auto window = OpenWindow(FHome->Paths());
            QVERIFY(window);
            QString id;
            QVERIFY(SaveArchivName(window->Database(), id, u"Urlaub"_s));
            QVERIFY(SaveArchivPictures(window->Database(), u"Urlaub"_s, {WritePhoto(FHome->Path(u"a.jpg"_s))}, id));
        }
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QCOMPARE(DefaultCaptions(window.get()), QStringList());
        TDLG_Projekt year(window->Database(), window->Design(), window->Options(), window.get());
        QVERIFY(year.findChildren<TVistaQuadButton *>().size() > 12);
        QCOMPARE(DefaultCaptions(&year), QStringList());
        TDLG_Titel title(window.get(), window->Design(), window->Options(), window->Database(),
                         FHome->Paths().SettingsFile());
        QCOMPARE(DefaultCaptions(&title), QStringList());
        TDLG_Termine appointments(window->Database(), window.get());
        QCOMPARE(DefaultCaptions(&appointments), QStringList());
    }

    // Help asked for in a modal dialog comes up in front of it, on the screen, and takes clicks while
    // the dialog stays open (a click reaches it through the window system, as the user's would).
    void helpFromAModalDialogIsUsable_data()
    {
        QTest::addColumn<bool>("yearDialog");
        QTest::newRow("? in Eigene Termine") << false;
        QTest::newRow("F1 in the year dialog") << true;
    }
    void helpFromAModalDialogIsUsable()
    {
        QFETCH(bool, yearDialog);
        const QString folder = FHome->Paths().HelpFolder;
        THelpWindow help(folder);
        QVERIFY(InstallHelpWindow(help, folder));
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        std::unique_ptr<QDialog> dialog;
        if (yearDialog)
            dialog = std::make_unique<TDLG_Projekt>(window->Database(), window->Design(), window->Options(), window.get());
        else
            dialog = std::make_unique<TDLG_Termine>(window->Database(), window.get());
        QString before;
        QString after;
        QRect bounds;
        QWindow *owner = nullptr;
        WhenDialogShows<QDialog>([&](QDialog *shown) {
            if (yearDialog) {
                // The window's keys act in the window the user works in.
                shown->activateWindow();
                QTRY_COMPARE(QGuiApplication::focusWindow(), shown->windowHandle());
                QTest::keyClick(shown, Qt::Key_F1);
            }
            else
                QTest::mouseClick(Child<TVistaQuadButton>(shown, u"Button_Help"_s), Qt::LeftButton);
            if (!help.isVisible() || !QTest::qWaitForWindowExposed(&help))
                return;
            before = help.CurrentPage();
            bounds = help.frameGeometry();
            owner = help.windowHandle()->transientParent();
            QToolButton *contents = nullptr;
            for (QToolButton *button : help.findChildren<QToolButton *>())
                if (button->text() == u"Inhalt"_s)
                    contents = button;
            if (!contents)
                return;
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {},
                              contents->mapTo(&help, contents->rect().center()));
            after = help.CurrentPage();
        });
        dialog->exec();
        QCOMPARE(before, yearDialog ? u"jahreskalender.html"_s : u"termine.html"_s);
        QCOMPARE(owner, dialog->windowHandle()); // kept in front of the dialog
        QVERIFY2(help.screen()->availableGeometry().contains(bounds), qPrintable(QDebug::toString(bounds)));
        QCOMPARE(after, u"index.html"_s);
        SetHelpHandler({});
    }

    // The assistant menu's items say what they make, as the other menu items do.
    void assistantItemsCarryTheirHints()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QCOMPARE(Child<QAction>(window.get(), u"PM_Assistent_Jahr"_s)->statusTip(),
                 u"Kompletter Kalender für das ganze Jahr"_s);
        QCOMPARE(Child<QAction>(window.get(), u"PM_Assistent_Titel"_s)->statusTip(),
                 u"Das passende Cover zu Ihrem Kalender"_s);
    }

    // Every title reads as the window sets it: Qt adds the application's display name behind each
    // title when one is set, which named the program twice in the main window's title bar.
    void windowTitlesNameTheProgramOnce()
    {
        PrepareApplication(*qApp);
        const QString name = QGuiApplication::applicationName();
        QCOMPARE(name, u"Nox Lumisto"_s);
        // A display name that was never set follows the name; one that was set stays and is added.
        QGuiApplication::setApplicationName(u"Probe"_s);
        const QString display = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationName(name);
        QCOMPARE(display, u"Probe"_s);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QCOMPARE(window->windowTitle().count(u"Nox Lumisto"_s), 1);
    }

    // Closing the main window closes the help window it opened.
    void helpWindowGoesWithTheMainWindow()
    {
        THelpWindow help(FHome->Paths().HelpFolder);
        QVERIFY(InstallHelpWindow(help, FHome->Paths().HelpFolder));
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QTest::keyClick(window.get(), Qt::Key_F1);
        QVERIFY(help.isVisible());
        QCOMPARE(help.CurrentPage(), u"hauptfenster.html"_s);
        QVERIFY(window->close());
        QVERIFY(!help.isVisible());
        SetHelpHandler({});
    }

};

QTEST_MAIN(tst_mainwindow_review)
#include "tst_mainwindow_review.moc"
