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

    // A design change reaches the settings file shortly after it settles, not
    // only when the window closes: a killed program or a power cut keeps it.
    void designSavedWhileTheWindowIsOpen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("check box") << u"CheckBox_Frame"_s;
        QTest::newRow("caption") << u"Button_Text"_s;
    }
    void designSavedWhileTheWindowIsOpen()
    {
        QFETCH(QString, change);
        auto window = Open();
        QVERIFY(window);
        const auto stored = [&] {
            TDesignData design;
            TProgramOptions options;
            TWindowPlacement placement;
            ::LoadSettings(FHome->Paths().SettingsFile(), design, options, placement, TSystemInfo{});
            return design;
        };
        Child<QLineEdit>(window.get(), u"Edit_Text"_s)->setText(u"Sommer am See"_s);
        auto *frame = Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s);
        const bool framed = frame->Checked();
        if (change == u"CheckBox_Frame"_s)
            QTest::mouseClick(frame, Qt::LeftButton);
        else
            QTest::mouseClick(Child<TVistaQuadButton>(window.get(), u"Button_Text"_s), Qt::LeftButton);
        QCOMPARE(window->Design().ShowFrame, change == u"CheckBox_Frame"_s ? !framed : framed);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(FHome->Paths().SettingsFile()), 20000);
        QCOMPARE(stored().ShowFrame, window->Design().ShowFrame);
        QCOMPARE(stored().CalendarText, window->Design().CalendarText);
        QVERIFY(window->isVisible());
    }

    // Printing the year shows the print dialog first, as page and title page
    // do; cancelled there, nothing is printed.
    void yearPrintShowsThePrintDialogFirst_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Ctrl+D") << true;
        QTest::newRow("Erstellen, Drucken") << false;
    }
    void yearPrintShowsThePrintDialogFirst()
    {
        QFETCH(bool, byKey);
        auto window = Open();
        QVERIFY(window);
        int printDialogs = 0;
        bool started = true;
        WhenDialogShows<TDLG_Projekt>([&](TDLG_Projekt *year) {
            WhenDialogShows<TDLG_Print>(
                [&](TDLG_Print *print) {
                    ++printDialogs;
                    QTest::mouseClick(Child<TVistaQuadButton>(print, u"Button_Cancel"_s), Qt::LeftButton);
                },
                year);
            // The window's keys act in the window the user works in.
            if (byKey) {
                year->activateWindow();
                QTRY_COMPARE(QGuiApplication::focusWindow(), year->windowHandle());
            }
            if (byKey)
                QTest::keyClick(Child<QLineEdit>(year, u"Edit_1"_s), Qt::Key_D, Qt::ControlModifier);
            else
                Child<QAction>(year, u"PM_Export_Print"_s)->trigger();
            started = year->Job() || year->ProgressAction();
        });
        Child<QAction>(window.get(), u"PM_Assistent_Jahr"_s)->trigger();
        QCOMPARE(printDialogs, 1);
        QVERIFY(!started);
    }

    // The kind a typed name ends in decides what is written, in the page and
    // in the title page export; only a name without one takes the filter's.
    void typedExtensionDecidesTheKind_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter"); // 0 JPG, 1 BMP, 2 PNG, 3 PDF
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("kind");
        for (const bool title : {false, true}) {
            const char *where = title ? "title page, " : "page, ";
            QTest::addRow("%spng typed, JPG filter", where)
                << title << u"Januar 2027.png"_s << 0 << u"Januar 2027.png"_s << QByteArray("png");
            QTest::addRow("%sjpeg typed, PNG filter", where)
                << title << u"Januar 2027.jpeg"_s << 2 << u"Januar 2027.jpeg"_s << QByteArray("jpeg");
            QTest::addRow("%sPDF typed, BMP filter", where)
                << title << u"Januar 2027.PDF"_s << 1 << u"Januar 2027.PDF"_s << QByteArray("pdf");
            QTest::addRow("%sno kind typed, PNG filter", where)
                << title << u"Januar 2027"_s << 2 << u"Januar 2027.png"_s << QByteArray("png");
            QTest::addRow("%sdot without a kind, BMP filter", where)
                << title << u"Familie.Meier"_s << 1 << u"Familie.Meier.bmp"_s << QByteArray("bmp");
        }
    }
    void typedExtensionDecidesTheKind()
    {
        QFETCH(bool, title);
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, kind);
        auto window = Open();
        QVERIFY(window);
        FDialogs->SaveAnswers = {TSaveFileAnswer{FHome->Path(typed), filter}};
        if (title) {
            WhenDialogShows<TDLG_Titel>(
                [](TDLG_Titel *dialog) { Child<QAction>(dialog, u"TB_Export"_s)->trigger(); });
            Child<QAction>(window.get(), u"PM_Assistent_Titel"_s)->trigger();
        } else {
            Child<QAction>(window.get(), u"TB_Save"_s)->trigger();
        }
        QCOMPARE(FDialogs->SaveRequests.size(), 1);
        QCOMPARE(QDir(FHome->Dir.path()).entryList(QDir::Files), QStringList{written});
        const QString path = FHome->Path(written);
        if (kind == "pdf")
            QVERIFY(ReadAll(path).startsWith("%PDF-"));
        else
            QCOMPARE(QImageReader(path).format(), kind);
    }

    // After "Vorlage öffnen" the caption field shows the template's caption,
    // and "Übernehmen" keeps it.
    void templateBringsItsCaptionIntoTheField()
    {
        auto window = Open();
        QVERIFY(window);
        auto *edit = Child<QLineEdit>(window.get(), u"Edit_Text"_s);
        auto *apply = Child<TVistaQuadButton>(window.get(), u"Button_Text"_s);
        edit->setText(u"Sommer am See"_s);
        QTest::mouseClick(apply, Qt::LeftButton);
        WhenDialogShows<QDialog>([](QDialog *dialog) {
            dialog->findChild<TNoxDsgEdit *>(u"Edit_Name"_s)->setText(u"Sommer"_s);
            auto *save = dialog->findChild<TVistaQuadButton *>(u"Button_Save"_s);
            QTRY_VERIFY(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        });
        Child<QAction>(window.get(), u"PM_Vorlage_Save"_s)->trigger();
        edit->setText(u"Winter im Wald"_s);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(window->Design().CalendarText, u"Winter im Wald"_s);

        WhenDialogShows<QDialog>([](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>(u"ListBox_Vorlagen"_s);
            list->setCurrentRow(0);
            auto *open = dialog->findChild<TVistaQuadButton *>(u"Button_Open"_s);
            QTRY_VERIFY(open->isEnabled());
            QTest::mouseClick(open, Qt::LeftButton);
        });
        Child<QAction>(window.get(), u"PM_Vorlage_Open"_s)->trigger();
        QCOMPARE(window->Design().CalendarText, u"Sommer am See"_s);
        QCOMPARE(edit->text(), u"Sommer am See"_s);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(window->Design().CalendarText, u"Sommer am See"_s);
        QCOMPARE(FMessages->Texts, QStringList());
    }

    // A photo deleted from the disk is named, not quietly replaced by the
    // sample photo: while the window runs and at the next start.
    void deletedPhotoIsNamed_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("while running") << false;
        QTest::newRow("at the next start") << true;
    }
    void deletedPhotoIsNamed()
    {
        QFETCH(bool, restart);
        const QString photo = WritePhoto(FHome->Path(u"Oma 80.jpg"_s));
        auto window = Open();
        QVERIFY(window);
        FDialogs->OpenAnswers = {{photo}};
        Child<QAction>(window.get(), u"PM_Picture_Open"_s)->trigger();
        QCOMPARE(window->Options().PictureFile, photo);
        QVERIFY(QFile::remove(photo));
        if (restart) {
            window.reset();
            window = OpenWindow(FHome->Paths());
            QVERIFY(window);
        } else {
            auto *month = Child<QComboBox>(window.get(), u"ComboBox_Month"_s);
            month->setCurrentIndex((month->currentIndex() + 1) % 12);
        }
        const QStringList named = FMessages->Texts.filter(QDir::toNativeSeparators(photo));
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(u"nicht gefunden"_s), qPrintable(named.first()));
        QCOMPARE(window->Options().PictureFile, QString());
        // Said once: the next change is quiet.
        const qsizetype said = FMessages->Texts.size();
        QTest::mouseClick(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s), Qt::LeftButton);
        QCOMPARE(FMessages->Texts.size(), said);
    }

    // The keys the photo menu shows do what its items do, whatever control
    // has the focus; Ctrl+Del in the picture archive removes the sheet's
    // photo, not the archive's picture.
    void photoMenuKeysWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("picture archive") << u"archive"_s;
        QTest::newRow("caption field") << u"Edit_Text"_s;
        QTest::newRow("month list") << u"ComboBox_Month"_s;
    }
    void photoMenuKeysWhateverHasTheFocus()
    {
        QFETCH(QString, focus);
        const TStartPaths paths = FHome->Paths();
        const QString beach = WritePhoto(FHome->Path(u"Strand.jpg"_s));
        const QString photo = WritePhoto(FHome->Path(u"Urlaub.jpg"_s));
        QString id;
        {
            auto window = Open();
            QVERIFY(window);
            QVERIFY(SaveArchivName(window->Database(), id, u"Urlaub"_s));
            QVERIFY(SaveArchivPictures(window->Database(), u"Urlaub"_s, {beach}, id));
        }
        auto window = Open();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *thumbs = window->findChild<TNoxFilesThumbs *>();
        QWidget *target = thumbs;
        if (focus == u"archive"_s) {
            Child<TNoxTabsControl>(window.get(), u"TabsControl_Designer"_s)->SetTabIndex(2);
            QTRY_VERIFY(thumbs->isVisible() && thumbs->ThumbItem(0));
            QTest::mouseClick(thumbs->ThumbItem(0), Qt::LeftButton);
        } else {
            target = Child<QWidget>(window.get(), focus);
        }
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        const auto archived = [&] {
            QStringList pictures;
            LoadArchivPictures(window->Database(), pictures, id);
            return pictures;
        };

        FDialogs->OpenAnswers = {{photo}};
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(FDialogs->OpenRequests.size(), 1);
        QCOMPARE(FDialogs->OpenRequests.first().Title, u"Bild einfügen..."_s);
        QCOMPARE(window->Options().PictureFile, photo);

        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(archived(), (QStringList{beach, photo}));

        QTest::keyClick(target, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(window->Options().PictureFile, QString());
        QCOMPARE(archived(), (QStringList{beach, photo}));
        // Only the note on the sample photo that stands in now; no question about the archive.
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY(FMessages->Texts.first().contains(u"Beispielfoto"_s));
    }
};

QTEST_MAIN(tst_mainwindow_newuser)
#include "tst_mainwindow_newuser.moc"
