// What a new user meets while making a family calendar: texts the database
// cannot keep, keys shown in the menus, a design kept while the program runs,
// photos gone from the disk.
#include "AppTestSupport.h"
#include "DialogRecorders.h"
#include "FileBytes.h"
#include "TestRecorders.h"

#include "NoxFilesThumbs.h"
#include "TNoxTabsControl.h"
#include "TThumbItem.h"
#include "ModalDialogs.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Print.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DLG_Titel.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_Settings.h"
#include "Unit_StoreArchive.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

class tst_mainwindow_newuser : public QObject, protected TMainWindowFixture
{
    Q_OBJECT

    // The window as the user finds it; the start-up notes (no printer on
    // this machine) are not what the tests look at.
    std::unique_ptr<TForm_Lumisto> Open()
    {
        auto window = OpenWindow(FHome->Paths());
        FMessages->Texts.clear();
        return window;
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // The caption goes into the settings file in its code page: a character
    // it lacks is replaced by its nearest form, and said so, before the sheet
    // takes it; one without a near form is refused by name.
    void captionOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken"); // empty: refused, the sheet keeps its caption
        QTest::addColumn<QString>("message");
        QTest::newRow("Polish city") << u"Mai in Łódź"_s << u"Mai in Lódz"_s << u"Bildtext: Ł → L, ź → z"_s;
        QTest::newRow("emoji") << u"Mai 🌷"_s << QString() << u"Bildtext: 🌷"_s;
    }
    void captionOutsideTheCodePage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, message);
        auto window = Open();
        QVERIFY(window);
        auto *edit = Child<QLineEdit>(window.get(), u"Edit_Text"_s);
        edit->setText(typed);
        QTest::mouseClick(Child<TVistaQuadButton>(window.get(), u"Button_Text"_s), Qt::LeftButton);
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().contains(message), qPrintable(FMessages->Texts.first()));
        QCOMPARE(window->Design().CalendarText, taken);
        QCOMPARE(edit->text(), taken.isEmpty() ? typed : taken);
        window.reset();
        const QByteArray settings = ReadAll(FHome->Paths().SettingsFile());
        QVERIFY(settings.contains("\nText=" + taken.toUtf8() + "\n"));
    }
};

QTEST_MAIN(tst_mainwindow_newuser)
#include "tst_mainwindow_newuser.moc"
