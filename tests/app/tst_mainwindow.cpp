#include "AppTestSupport.h"
#include "CliProcess.h"
#include "DialogRecorders.h"
#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Preview.h"
#include "Lumisto_Shapes.h"
#include "Lumisto_SystemColor.h"
#include "PixelCompare.h"
#include "TestRecorders.h"
#include "TNoxTabsControl.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Output_Print.h"
#include "Unit_DLG_Print.h"
#include "Unit_Fonts.h"
#include "Unit_Holidays.h"
#include "Unit_Presets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <csignal>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TFitMode)

namespace {
using TColorField = TColor TDesignData::*;
using TFlagField = bool TDesignData::*;

void Click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}
} // namespace

Q_DECLARE_METATYPE(TColorField)
Q_DECLARE_METATYPE(TFlagField)

class tst_mainwindow : public QObject, protected TMainWindowFixture
{
    Q_OBJECT

    // The real program in this test's home, with a runtime folder of its own.
    QString StartProgram(QProcess &program)
    {
        const QString run = FHome->Path(u"run"_s);
        QDir().mkpath(run);
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"HOME"_s, FHome->Dir.path());
        env.insert(u"XDG_CONFIG_HOME"_s, FHome->Path(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, run);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(LUMISTO_BINARY_DIR "/ui/app/lumisto"));
        return run;
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // ---- start-up and shutdown

    void firstStartCreatesFoldersDatabaseAndDefaults()
    {
        const TStartPaths paths = FHome->Paths();
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            QVERIFY(QFileInfo(paths.SettingsFolder).isDir());
            QVERIFY(QFileInfo::exists(paths.DatabaseFile()));
            QVERIFY(!QFileInfo::exists(paths.SettingsFile()));
            QVERIFY(window->windowTitle().startsWith(u"Nox Lumisto (64-bit)"_s));
            QCOMPARE(window->minimumSize(), QSize(650, 600));
            QCOMPARE(window->Design().CalendarFont, u"Arial"_s);
            QCOMPARE(window->Options().HolidayRegion, 17);
            const QDate today = QDate::currentDate();
            auto *month = Child<QComboBox>(window.get(), u"ComboBox_Month"_s);
            auto *year = Child<QComboBox>(window.get(), u"ComboBox_Year"_s);
            QCOMPARE(month->currentIndex(), today.month() - 1);
            QCOMPARE(year->count(), 7);
            QCOMPARE(year->itemText(0), QString::number(today.year() - 1));
            QCOMPARE(year->itemText(6), QString::number(today.year() + 5));
            QCOMPARE(year->currentIndex(), 1);
            QCOMPARE(Child<TNoxTabsControl>(window.get(), u"TabsControl_Designer"_s)->TabIndex(), 0);
            QVERIFY(Child<QWidget>(window.get(), u"ScrollBox_Property"_s)->isVisible());
            QCOMPARE(window->RenderCount(), 1);
            // The sample photo's sky is on the first sheet.
            QVERIFY(window->Page().pixelColor(PageWidth / 2, 400) != QColor(Qt::white));
        }
        QStringList keys;
        QFile file(paths.SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.contains('='))
                keys.append(QString::fromUtf8(line.left(line.indexOf('='))));
        QCOMPARE(keys.size(), 39);
        QCOMPARE(FMessages->Texts.filter(u"Hilfedatei"_s), QStringList());
    }

    void unwritableSettingsFileIsReported()
    {
        const TStartPaths paths = FHome->Paths();
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            // Something else took the settings file's place while the program ran.
            QVERIFY(QDir().mkpath(paths.SettingsFile()));
            FMessages->Texts.clear();
        }
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().contains(u"Lumisto.ini"_s), qPrintable(FMessages->Texts.first()));
        QVERIFY(QFileInfo(paths.SettingsFile()).isDir());
    }

    void blockedFolderStopsTheStart_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("message");
        QTest::newRow("settings folder") << true << u"Verzeichnis für die Einstellungen konnte nicht angelegt werden!"_s;
        QTest::newRow("data folder") << false << u"Verzeichnis für die Programmdaten konnte nicht angelegt werden!"_s;
    }
    void blockedFolderStopsTheStart()
    {
        QFETCH(bool, settings);
        QFETCH(QString, message);
        const TStartPaths paths = FHome->Paths();
        const QString blocked = settings ? paths.SettingsFolder : paths.DataFolder;
        QDir().mkpath(QFileInfo(blocked.chopped(1)).absolutePath());
        QFile file(blocked.chopped(1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY_THROWS_EXCEPTION(EFatalStop, TForm_Lumisto window(paths));
        // The headline, then the folder and why it cannot be made.
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().startsWith(message + u"\n\nDer Ordner \""_s + blocked.chopped(1)
                                                     + u"\" kann nicht angelegt werden: \""_s + blocked.chopped(1)
                                                     + u"\" ist eine Datei"_s),
                 qPrintable(FMessages->Texts.first()));
        QVERIFY(!QFileInfo::exists(paths.DatabaseFile()));
        QVERIFY(!QFileInfo::exists(paths.SettingsFile()));
    }

    void corruptDatabaseStopsTheStart()
    {
        const TStartPaths paths = FHome->Paths();
        QDir().mkpath(paths.DataFolder);
        QFile file(paths.DatabaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY_THROWS_EXCEPTION(EFatalStop, TForm_Lumisto window(paths));
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY(FMessages->Texts.first().startsWith(u"Fehler beim Öffnen der Datenbank! Das Programm wird beendet."_s));
        QVERIFY(!QFileInfo::exists(paths.SettingsFile()));
    }

    void secondInstanceIsRefused()
    {
        TSingleInstance first(FHome->Path(u"run"_s));
        QDir().mkpath(FHome->Path(u"run"_s));
        QVERIFY(CheckSingleInstance(first));
        TSingleInstance second(FHome->Path(u"run"_s));
        QVERIFY(!CheckSingleInstance(second));
        QCOMPARE(FMessages->Texts, QStringList{u"Das Programm wurde bereits gestartet!"_s});
    }

    void killedInstanceDoesNotBlock()
    {
        QProcess program;
        const QString run = StartProgram(program);
        QVERIFY(program.waitForStarted());
        TSingleInstance marker(run);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker.FileName()), 20000);
        QVERIFY(!marker.TryAcquire());
        program.kill();
        QVERIFY(program.waitForFinished());
        QVERIFY(QFileInfo::exists(marker.FileName()));
        QVERIFY(marker.TryAcquire());
    }

    // A logout or shutdown ends the program as closing its window does.
    void terminatedProgramSavesItsSettings_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("logout, shutdown") << int(SIGTERM);
        QTest::newRow("terminal closed") << int(SIGHUP);
    }
    void terminatedProgramSavesItsSettings()
    {
        QFETCH(int, signal);
        QProcess program;
        const QString run = StartProgram(program);
        QVERIFY(program.waitForStarted());
        const TSingleInstance marker(run);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker.FileName()), 20000);
        const QString settings = FHome->Path(u"config/Nox Lumisto/Lumisto.ini"_s);
        QVERIFY(!QFileInfo::exists(settings));
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QSettings written(settings, QSettings::IniFormat);
        QCOMPARE(written.value(u"WINDOW/Width"_s).toInt(), 650);
        QCOMPARE(written.value(u"CONFIG/Font"_s).toString(), u"Arial"_s);
        QVERIFY(!QFileInfo::exists(marker.FileName()));
    }

    void markerWithThisProcessNumberLeftByAKilledCopyDoesNotBlock()
    {
        // What a copy killed under the number this one now has left behind.
        const QString run = FHome->Path(u"run"_s);
        QDir().mkpath(run);
        QLockFile left(QDir(run).filePath(u"left.lock"_s));
        QVERIFY(left.tryLock(0));
        TSingleInstance marker(run);
        QVERIFY(QFile::copy(QDir(run).filePath(u"left.lock"_s), marker.FileName()));
        left.unlock();
        QVERIFY(CheckSingleInstance(marker));
        QVERIFY(FMessages->Texts.isEmpty());
        TSingleInstance second(run);
        QVERIFY(!CheckSingleInstance(second));
    }

    // Without any printer the start says so once, in this system's words; with one it says nothing.
    void startTellsOfAMissingPrinter_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::newRow("no printer") << QStringList();
        QTest::newRow("one printer") << QStringList{TestPrinterName()};
    }
    void startTellsOfAMissingPrinter()
    {
        QFETCH(QStringList, printers);
        const TPrinterListScope installed(printers, printers.isEmpty() ? -1 : 0);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QCOMPARE(FMessages->Texts.size(), printers.isEmpty() ? 1 : 0);
        if (printers.isEmpty())
            QVERIFY(FMessages->Texts.first().contains(u"(CUPS)"_s));
        QCOMPARE(window->Options().PrinterIndex, printers.isEmpty() ? -1 : 0);
    }

    void missingHelpIsReportedOnce()
    {
        TStartPaths paths = FHome->Paths();
        paths.HelpFolder = FHome->Path(u"keine-hilfe"_s);
        THelpWindow help(paths.HelpFolder);
        auto window = OpenWindow(paths);
        QVERIFY(window);
        QCOMPARE(FMessages->Texts, QStringList{HelpMissing});
        QCOMPARE(window->RenderCount(), 1);
    }

    void helpOpensThePageOfTheContext_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::newRow("main window") << 1000 << u"hauptfenster.html"_s;
        QTest::newRow("print dialog") << 1010 << u"drucken.html"_s;
        QTest::newRow("settings") << 1012 << u"einstellungen.html"_s;
        QTest::newRow("unknown number") << 4711 << u"index.html"_s;
    }
    void helpOpensThePageOfTheContext()
    {
        QFETCH(int, context);
        QFETCH(QString, page);
        const QString folder = FHome->Paths().HelpFolder;
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(page)), qPrintable(page));
        FDialogs.reset(); // the real help handler
        THelpWindow help(folder);
        QVERIFY(InstallHelpWindow(help, folder));
        ShowHelp(nullptr, context);
        QVERIFY(help.isVisible());
        QCOMPARE(help.CurrentPage(), page);
        QVERIFY(!help.Browser()->toPlainText().trimmed().isEmpty());
        SetHelpHandler({});
    }

    // Every page is reached from the contents by clicking links, and every link of every page leads to a page
    // shown in the shared frame: navigation first, titled by its heading.
    void helpLinksLeadToEveryPage()
    {
        const QString folder = FHome->Paths().HelpFolder;
        THelpWindow help(folder);
        help.resize(760, 640);
        help.ShowContext(0);
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTextBrowser *browser = help.Browser();
        QStringList reached{u"index.html"_s};
        for (int next = 0; next < reached.size(); ++next) {
            const QString page = reached.at(next);
            const QUrl source = QUrl::fromLocalFile(QDir(folder).filePath(page));
            browser->setSource(source);
            QList<QPair<int, QString>> links;
            for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isAnchor())
                        links.append({it.fragment().position(), it.fragment().charFormat().anchorHref()});
            QVERIFY2(links.size() >= 13, qPrintable(page)); // at least the navigation's
            for (const auto &[position, href] : std::as_const(links)) {
                browser->setSource(source);
                QTextCursor cursor(browser->document());
                cursor.setPosition(position);
                browser->setTextCursor(cursor);
                browser->ensureCursorVisible();
                const QRect at = browser->cursorRect(cursor);
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 3, at.center().y()));
                const QString where = page + u" → "_s + href;
                QVERIFY2(help.CurrentPage() == href, qPrintable(where + u": "_s + help.CurrentPage()));
                QVERIFY2(browser->document()->begin().text().startsWith(u"Inhalt | Erste Schritte | "_s),
                         qPrintable(where));
                const QString heading = browser->document()->begin().next().text().trimmed();
                QVERIFY2(!heading.isEmpty(), qPrintable(where));
                QCOMPARE(browser->documentTitle(), heading + u" – Nox Lumisto"_s);
                if (!reached.contains(href))
                    reached.append(href);
            }
        }
        QStringList pages = QDir(folder).entryList({u"*.html"_s}, QDir::Files);
        pages.removeOne(u"rahmen.html"_s);
        reached.sort();
        QCOMPARE(reached, pages);
    }

    // Without the frame the pages would lack their navigation: such a folder is no complete help.
    void helpWithoutThePageFrameIsIncomplete()
    {
        const QString built = FHome->Paths().HelpFolder;
        const QString folder = FHome->Path(u"hilfe"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QDir(built).filePath(u"index.html"_s), QDir(folder).filePath(u"index.html"_s)));
        QVERIFY(!HelpFolderComplete(folder));
        QVERIFY(QFile::copy(QDir(built).filePath(u"rahmen.html"_s), QDir(folder).filePath(u"rahmen.html"_s)));
        QVERIFY(HelpFolderComplete(folder));
    }

    void settingsSurviveTheNextStart()
    {
        const TStartPaths paths = FHome->Paths();
        const QString photo = WritePhoto(FHome->Path(u"foto.jpg"_s));
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            window->ApplyDesign(5);
            window->Options().PictureFile = photo;
            window->Document().Edit([](TDesignData &design) { design.CalendarText = u"Am See"_s; });
        }
        auto window = OpenWindow(paths);
        QVERIFY(window);
        TDesignData expected;
        ApplyPreset(expected, 5);
        expected.CalendarText = u"Am See"_s;
        expected.ShowHolidays = expected.ShowTermine = true;
        QCOMPARE(window->Design().ColorBack, expected.ColorBack);
        QCOMPARE(window->Design().BackMode, expected.BackMode);
        QCOMPARE(window->Design().CalendarText, u"Am See"_s);
        QCOMPARE(window->Options().PictureFile, photo);
        QCOMPARE(Child<QLineEdit>(window.get(), u"Edit_Text"_s)->text(), u"Am See"_s);
    }

    void maximisedWindowKeepsItsRestoredBounds()
    {
        const TStartPaths paths = FHome->Paths();
        QRect restored;
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            restored = QRect(window->pos(), window->size());
        }
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
        }
        QFile file(paths.SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(u"Maximized=1"_s));
        QVERIFY(text.contains(u"Width=%1"_s.arg(restored.width())));
        auto window = std::make_unique<TForm_Lumisto>(paths);
        QVERIFY(window->windowState() & Qt::WindowMaximized);
    }

    void printDialogPreselectsAPrinter_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("first");
        QTest::newRow("default printer") << -1 << true;
        QTest::newRow("first") << 0 << true;
        QTest::newRow("beyond the list") << 999 << true;
        QTest::newRow("last") << -2 << false;
    }
    void printDialogPreselectsAPrinter()
    {
        QFETCH(int, stored);
        QFETCH(bool, first);
        const QStringList printers{u"Büro"_s, TestPrinterName(), u"Keller"_s};
        const TPrinterListScope installed(printers);
        const int index = stored == -2 ? int(printers.size()) - 1 : stored;
        QStringList asked;
        TDLG_Print dialog(index, [&](const QString &name) -> QPrinter & {
            asked.append(name);
            static QPrinter printer;
            return printer;
        });
        auto *combo = dialog.findChild<QComboBox *>(u"ComboBox_Printer"_s);
        QCOMPARE(combo->count(), printers.size());
        QCOMPARE(combo->currentIndex(), first ? 0 : index);
        auto *setup = dialog.findChild<TVistaQuadButton *>(u"Button_Setup"_s);
        QVERIFY(setup->isEnabled());
        setup->Click();
        QCOMPARE(FDialogs->PrinterSetups, 1);
        QCOMPARE(asked, QStringList{combo->currentText()});
        dialog.findChild<TVistaQuadButton *>(u"Button_Help"_s)->Click();
        QCOMPARE(FDialogs->HelpContexts, QList<int>{1010});
        dialog.findChild<TVistaQuadButton *>(u"Button_Print"_s)->Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.PrinterIndex(), combo->currentIndex());
        QVERIFY(FMessages->Texts.isEmpty());
    }

    void cancelledPrintChangesNothing()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        window->Options().PrinterIndex = 4711;
        QTimer::singleShot(0, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->findChild<TVistaQuadButton *>(u"Button_Cancel"_s)->Click();
        });
        window->TB_PrintClick();
        QCOMPARE(window->Options().PrinterIndex, 4711);
        // Nothing printed, so nothing failed: no message (beyond the one that there is no printer at all).
        QCOMPARE(FMessages->Texts.size(), PrinterNames().isEmpty() ? 2 : 0);
    }

    // ---- designer panel

    void colourShapeStoresTheColour_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<TColorField>("field");
        QTest::addColumn<bool>("frameOn");
        QTest::addColumn<int>("renders");
        QTest::newRow("back") << u"Shape_Back"_s << &TDesignData::ColorBack << false << 1;
        QTest::newRow("gradient top") << u"Shape_Gra1"_s << &TDesignData::ColorGra1 << false << 1;
        QTest::newRow("head") << u"Shape_Head"_s << &TDesignData::ColorHead << false << 1;
        QTest::newRow("holidays") << u"Shape_Holi"_s << &TDesignData::ColorHoli << false << 1;
        QTest::newRow("smooth colour") << u"Shape_SmoothColor"_s << &TDesignData::SmoothColor << false << 1;
        QTest::newRow("frame, frame off") << u"Shape_Fram"_s << &TDesignData::ColorFram << false << 0;
        QTest::newRow("frame, frame on") << u"Shape_Fram"_s << &TDesignData::ColorFram << true << 1;
    }
    void colourShapeStoresTheColour()
    {
        QFETCH(QString, shape);
        QFETCH(TColorField, field);
        QFETCH(bool, frameOn);
        QFETCH(int, renders);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        if (frameOn)
            Click(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Frame"_s));
        QCOMPARE(window->Design().ShowFrame, frameOn);
        const int before = window->RenderCount();
        const QColor old = ToQColor(window->Design().*field);
        FDialogs->ColorAnswers = {QColor(12, 34, 56)};
        auto *colorShape = Child<TColorShape>(window.get(), shape);
        Click(colorShape);
        QCOMPARE(FDialogs->ColorRequests, QList<QColor>{old});
        QCOMPARE(window->Design().*field, RGBColor(12, 34, 56));
        QCOMPARE(colorShape->Color(), QColor(12, 34, 56));
        QCOMPARE(window->RenderCount() - before, renders);
    }

    void cancelledColourChangesNothing()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const TDesignData before = window->Design();
        const int renders = window->RenderCount();
        Click(Child<TColorShape>(window.get(), u"Shape_Name"_s));
        QCOMPARE(FDialogs->ColorRequests.size(), 1);
        QVERIFY(window->Design() == before);
        QCOMPARE(window->RenderCount(), renders);
    }

    void ownColourChooserServesEveryWindow()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        FDialogs.reset(); // the program's own handler, not the recorder
        AppDialogs::InstallOwnColorChooser(window->Design());
        QString seen;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                seen = QString::fromLatin1(dialog->metaObject()->className());
                dialog->close();
            }
        });
        const std::optional<QColor> chosen = PromptColor(nullptr, Qt::red);
        SetColorHandler({});
        QCOMPARE(seen, u"TDLG_Color_Change"_s);
        QVERIFY(!chosen);
    }

    void smallDialogsRedrawOnlyOnOk_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings, OK") << u"TB_Config"_s << true << u"TDLG_Config"_s;
        QTest::newRow("settings, cancel") << u"TB_Config"_s << false << u"TDLG_Config"_s;
        QTest::newRow("texture, cancel") << u"Button_Textur_Change"_s << false << u"TDLG_Textur_Change"_s;
    }
    void smallDialogsRedrawOnlyOnOk()
    {
        QFETCH(QString, control);
        QFETCH(bool, ok);
        QFETCH(QString, dialog);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const int before = window->RenderCount();
        QString seen;
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen = QString::fromLatin1(modal->metaObject()->className());
            if (auto *button = modal->findChild<TVistaQuadButton *>(u"Button_OK"_s); ok && button)
                button->Click();
            else
                modal->close();
        });
        if (auto *action = Child<QAction>(window.get(), control))
            action->trigger();
        else
            Child<TVistaQuadButton>(window.get(), control)->Click();
        QCOMPARE(seen, dialog);
        QCOMPARE(window->RenderCount(), before + (ok ? 1 : 0));
    }

    void regionOfTheSettingsDialogLasts()
    {
        const TStartPaths paths = FHome->Paths();
        const int luzern = HolidayRegionOfCode(u"CH-LU"_s);
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            const int before = window->RenderCount();
            QTimer::singleShot(0, this, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                auto *regions = modal ? modal->findChild<QComboBox *>(u"ComboBox_Region"_s) : nullptr;
                if (!regions) {
                    if (modal)
                        modal->close();
                    return;
                }
                // As a user picks it: the arrow keys step over the country headings.
                regions->setFocus();
                QTest::keyClick(regions, Qt::Key_Home);
                for (int i = 0; i < luzern; ++i)
                    QTest::keyClick(regions, Qt::Key_Down);
                modal->findChild<TVistaQuadButton *>(u"Button_OK"_s)->Click();
            });
            Child<QAction>(window.get(), u"TB_Config"_s)->trigger();
            QCOMPARE(window->Options().HolidayRegion, luzern);
            QCOMPARE(window->RenderCount(), before + 1);
        }
        // Kept in the settings file for the next start.
        auto again = OpenWindow(paths);
        QVERIFY(again);
        QCOMPARE(again->Options().HolidayRegion, luzern);
    }

    void systemColourDialogWhenOwnChooserIsOff()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        window->Options().OwnColorDialog = false;
        QList<QColor> asked;
        const TSystemColorHandler previous = SetSystemColorHandler([&](QWidget *, const QColor &initial) {
            asked.append(initial);
            return std::optional<QColor>(QColor(1, 2, 3));
        });
        Click(Child<TColorShape>(window.get(), u"Shape_Text"_s));
        SetSystemColorHandler(previous);
        QCOMPARE(asked, QList<QColor>{QColor(Qt::black)});
        QVERIFY(FDialogs->ColorRequests.isEmpty());
        QCOMPARE(window->Design().ColorText, RGBColor(1, 2, 3));
    }

    void backgroundBoxesActAsOneGroup_data()
    {
        QTest::addColumn<int>("startMode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("mode");
        QTest::newRow("gradient after texture") << 2 << u"CheckBox_Grad"_s << 1;
        QTest::newRow("colour after gradient") << 1 << u"CheckBox_Back"_s << 0;
        QTest::newRow("texture after colour") << 0 << u"CheckBox_Textur"_s << 2;
        QTest::newRow("none after colour") << 0 << u"CheckBox_None"_s << 3;
        QTest::newRow("none when already none") << 3 << u"CheckBox_None"_s << 3;
    }
    void backgroundBoxesActAsOneGroup()
    {
        QFETCH(int, startMode);
        QFETCH(QString, box);
        QFETCH(int, mode);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        TDesignData design = window->Design();
        design.BackMode = startMode;
        window->TakeDesign(design);
        const int before = window->RenderCount();
        Click(Child<TVistaQuadCheckBox>(window.get(), box));
        QCOMPARE(window->Design().BackMode, mode);
        QCOMPARE(window->RenderCount(), before + 1);
        const QStringList boxes = {u"CheckBox_Back"_s, u"CheckBox_Grad"_s, u"CheckBox_Textur"_s, u"CheckBox_None"_s};
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(Child<TVistaQuadCheckBox>(window.get(), boxes[i])->Checked(), i == mode);
    }

    void checkBoxesSwitchTheirField_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<TFlagField>("field");
        QTest::newRow("head") << u"CheckBox_Head"_s << &TDesignData::ShowHead;
        QTest::newRow("days") << u"CheckBox_DaysBack"_s << &TDesignData::ShowDaysBack;
        QTest::newRow("frame") << u"CheckBox_Frame"_s << &TDesignData::ShowFrame;
        QTest::newRow("smooth") << u"CheckBox_Smooth"_s << &TDesignData::SmoothEdges;
        QTest::newRow("horizontal") << u"CheckBox_Horlin"_s << &TDesignData::ShowHorLines;
        QTest::newRow("vertical") << u"CheckBox_Verlin"_s << &TDesignData::ShowVerLines;
    }
    void checkBoxesSwitchTheirField()
    {
        QFETCH(QString, box);
        QFETCH(TFlagField, field);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const bool before = window->Design().*field;
        const int renders = window->RenderCount();
        auto *check = Child<TVistaQuadCheckBox>(window.get(), box);
        Click(check);
        QCOMPARE(window->Design().*field, !before);
        QCOMPARE(check->Checked(), !before);
        QCOMPARE(window->RenderCount(), renders + 1);
    }

    void presetTilesApplyTheirPreset_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("preset");
        QTest::newRow("Standard") << u"Shape_Standard"_s << 1;
        QTest::newRow("Blue") << u"Shape_Blue"_s << 4;
        QTest::newRow("Black") << u"Shape_Black"_s << 3;
        QTest::newRow("Dream") << u"Shape_Dream"_s << 7;
        QTest::newRow("Antique") << u"Shape_Antique"_s << 10;
    }
    void presetTilesApplyTheirPreset()
    {
        QFETCH(QString, tile);
        QFETCH(int, preset);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        window->Document().Edit([](TDesignData &design) { design.CalendarText = u"bleibt"_s; });
        Child<TNoxTabsControl>(window.get(), u"TabsControl_Designer"_s)->SetTabIndex(1);
        auto *shape = Child<QWidget>(window.get(), tile);
        QVERIFY(shape->isVisible());
        const int before = window->RenderCount();
        QSignalSpy changes(&window->Document(), &TDesignDocument::changed);
        Click(shape);
        // The preset sets many fields in one edit: the window follows once.
        QCOMPARE(changes.size(), 1);
        TDesignData expected = window->Design();
        ApplyPreset(expected, preset);
        expected.CalendarFont = InstalledFontOrArial(expected.CalendarFont);
        QVERIFY(window->Design() == expected);
        QCOMPARE(window->RenderCount(), before + 1);
        QCOMPARE(Child<TVistaQuadCheckBox>(window.get(), u"CheckBox_Grad"_s)->Checked(), expected.BackMode == 1);
        QCOMPARE(Child<TColorShape>(window.get(), u"Shape_Back"_s)->Color(), ToQColor(expected.ColorBack));
    }

    void smoothWidthSelectsItsItem_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("item");
        QTest::newRow("100") << 100 << 3;
        QTest::newRow("110") << 110 << 3;
        QTest::newRow("25") << 25 << 0;
        QTest::newRow("150") << 150 << 5;
        QTest::newRow("below 25") << 20 << -1;
        QTest::newRow("175") << 175 << -1;
    }
    void smoothWidthSelectsItsItem()
    {
        QFETCH(int, width);
        QFETCH(int, item);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        TDesignData design = window->Design();
        design.SmoothWidth = width;
        window->TakeDesign(design);
        QCOMPARE(Child<QComboBox>(window.get(), u"ComboBox_SmoothWidth"_s)->currentIndex(), item);
        QCOMPARE(window->Design().SmoothWidth, width);
    }

    void unknownFontFallsBackToArial()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        TDesignData design = window->Design();
        design.CalendarFont = u"Foo"_s;
        window->TakeDesign(design);
        QCOMPARE(window->Design().CalendarFont, u"Arial"_s);
        QCOMPARE(Child<QComboBox>(window.get(), u"ComboBox_Font"_s)->currentText(), u"Arial"_s);
    }

    void captionReachesTheSheetOnlyThroughTheButton()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        auto *edit = Child<QLineEdit>(window.get(), u"Edit_Text"_s);
        const int before = window->RenderCount();
        QTest::keyClicks(edit, u"Sommer"_s);
        QCOMPARE(edit->toolTip(), u"Sommer"_s);
        QVERIFY(window->Design().CalendarText.isEmpty());
        QCOMPARE(window->RenderCount(), before);
        Click(Child<TVistaQuadButton>(window.get(), u"Button_Text"_s));
        QCOMPARE(window->Design().CalendarText, u"Sommer"_s);
        QCOMPARE(window->RenderCount(), before + 1);
    }

    void monthAndYearRedrawTheSheet()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const int before = window->RenderCount();
        auto *month = Child<QComboBox>(window.get(), u"ComboBox_Month"_s);
        month->setCurrentIndex(month->currentIndex() == 2 ? 3 : 2);
        QCOMPARE(window->Options().CurrentMonth, month->currentIndex() + 1);
        auto *year = Child<QComboBox>(window.get(), u"ComboBox_Year"_s);
        year->setCurrentIndex(4);
        QCOMPARE(window->Options().CurrentYear, year->itemText(4).toInt());
        QCOMPARE(window->RenderCount(), before + 2);
    }

    void backgroundPictureButtonsFollowTheFile()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        auto *align = Child<TVistaQuadButton>(window.get(), u"Button_BackAlign"_s);
        auto *clear = Child<TVistaQuadButton>(window.get(), u"Button_BackClear"_s);
        QVERIFY(!align->isEnabled() && !clear->isEnabled());
        const QString picture = WritePhoto(FHome->Path(u"hintergrund.jpg"_s), QSize(300, 400));
        FDialogs->OpenAnswers = {{picture}};
        Click(Child<TVistaQuadButton>(window.get(), u"Button_BackPicture_Change"_s));
        QCOMPARE(FDialogs->OpenRequests.size(), 1);
        QCOMPARE(FDialogs->OpenRequests.first().Title, u"Hintergrundbild wählen..."_s);
        QCOMPARE(window->Design().BackPicture, picture);
        QVERIFY(align->isEnabled() && clear->isEnabled());
        Click(clear);
        QVERIFY(window->Design().BackPicture.isEmpty());
        QVERIFY(!align->isEnabled() && !clear->isEnabled());
    }

    void photoMenuInsertsAndRemovesThePhoto()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        auto *menu = Child<QMenu>(window.get(), u"PopupMenu_Picture"_s);
        auto *open = Child<QAction>(window.get(), u"PM_Picture_Open"_s);
        auto *clear = Child<QAction>(window.get(), u"PM_Picture_Clear"_s);
        const QString photo = WritePhoto(FHome->Path(u"foto.jpg"_s));
        FDialogs->OpenAnswers = {{photo}};
        open->trigger();
        QCOMPARE(FDialogs->OpenRequests.first().Title, u"Bild einfügen..."_s);
        QCOMPARE(window->Options().PictureFile, photo);
        // The items follow the photo at once, before the menu opens.
        QVERIFY(clear->isEnabled());
        QVERIFY(!Child<QAction>(window.get(), u"PM_Picture_Archiv"_s)->isEnabled());
        emit menu->aboutToShow();
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QVERIFY(window->Options().PictureFile.isEmpty());
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY(FMessages->Texts.first().startsWith(u"Das Programm verwendet bei fehlendem Bild ein Beispielfoto."_s));
        QVERIFY(!clear->isEnabled());
    }

    void brokenPhotoIsReportedAndTheWindowGoesOn()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const QString broken = FHome->Path(u"kaputt.jpg"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xD8\xFF\xE0 nicht mehr", 14) + QByteArray(5000, '\x11'));
        file.close();
        FDialogs->OpenAnswers = {{broken}};
        Child<QAction>(window.get(), u"PM_Picture_Open"_s)->trigger();
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().contains(u"kaputt.jpg"_s), qPrintable(FMessages->Texts.first()));
        // The next change draws again; the window is still usable.
        FDialogs->OpenAnswers = {{WritePhoto(FHome->Path(u"gut.jpg"_s))}};
        Child<QAction>(window.get(), u"PM_Picture_Open"_s)->trigger();
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY(!Child<TPreviewImage>(window.get(), u"Image_Preview"_s)->Picture().isNull());
    }

    void keysOfTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << u"save"_s;
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << u"save"_s;
        QTest::newRow("S alone") << int(Qt::Key_S) << 0 << u"none"_s;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << u"help"_s;
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << u"help"_s;
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << u"none"_s;
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << u"PopupMenu_Picture"_s;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << u"PopupMenu_Vorlagen"_s;
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier) << u"PopupMenu_Fit"_s;
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << u"PopupMenu_Assistent"_s;
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << u"none"_s;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << u"dialog:TDLG_Print"_s;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << u"dialog:TDLG_Config"_s;
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier) << u"dialog:TDLG_Config"_s;
        QTest::newRow("Ctrl+F3") << int(Qt::Key_F3) << int(Qt::ControlModifier) << u"none"_s;
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << u"dialog:TDLG_Info"_s;
    }
    void keysOfTheWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QString dialogSeen;
        if (effect.startsWith(u"dialog:"_s))
            QTimer::singleShot(0, this, [&] {
                if (QWidget *dialog = QApplication::activeModalWidget()) {
                    dialogSeen = u"dialog:"_s + QString::fromLatin1(dialog->metaObject()->className());
                    dialog->close();
                }
            });
        // Keys reach the window whichever control has the focus.
        auto *edit = Child<QLineEdit>(window.get(), u"Edit_Text"_s);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QList<QMenu *> menus = window->findChildren<QMenu *>();
        QStringList open;
        for (QMenu *menu : menus)
            if (menu->isVisible()) {
                open.append(menu->objectName());
                const QString button = menu->objectName() == u"PopupMenu_Picture"_s ? u"TB_Picture"_s
                                     : menu->objectName() == u"PopupMenu_Vorlagen"_s ? u"TB_Vorlagen"_s
                                     : menu->objectName() == u"PopupMenu_Fit"_s      ? u"TB_Fit"_s
                                                                                     : u"TB_Assistent"_s;
                auto *tool = Child<QToolButton>(window.get(), button);
                QCOMPARE(menu->pos(), tool->mapToGlobal(QPoint(0, tool->height())));
                menu->close();
            }
        QCOMPARE(FDialogs->SaveRequests.size(), effect == u"save"_s ? 1 : 0);
        QCOMPARE(FDialogs->HelpContexts, effect == u"help"_s ? QList<int>{1000} : QList<int>());
        QCOMPARE(dialogSeen, effect.startsWith(u"dialog:"_s) ? effect : QString());
        QCOMPARE(open, effect.startsWith(u"PopupMenu"_s) ? QStringList{effect} : QStringList());
    }

    // Whatever control has the focus, the window's keys do what their
    // commands do: no control of the window keeps one for itself.
    void windowKeysActFromEveryControl()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QString photo = WritePhoto(FHome->Path(u"foto.jpg"_s), QSize(300, 200));
        QStringList controls;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            controls.append(control->objectName());
            control->setFocus();
            QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
            FDialogs->OpenAnswers = {{photo}};
            const qsizetype asked = FDialogs->OpenRequests.size();
            QTest::keyClick(control, Qt::Key_O, Qt::ControlModifier);
            QVERIFY2(FDialogs->OpenRequests.size() == asked + 1, qPrintable(control->objectName()));
            QCOMPARE(window->Options().PictureFile, photo);
            // Every other control gets the Del key of the number block.
            const Qt::KeyboardModifiers block = controls.size() % 2 ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(control, Qt::Key_Delete, Qt::ControlModifier | block);
            QVERIFY2(window->Options().PictureFile.isEmpty(), qPrintable(control->objectName()));
        }
        // The caption field and the lists are among them.
        QVERIFY2(controls.contains(u"Edit_Text"_s) && controls.contains(u"ComboBox_Font"_s),
                 qPrintable(controls.join(u", "_s)));
    }

    // One key, one command: Qt would answer a key two actions share with neither.
    void noTwoCommandsShareAKey()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QHash<QKeySequence, QString> owners;
        for (const QAction *action : window->findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts()) {
                QVERIFY2(!owners.contains(key), qPrintable(key.toString() + u": "_s + owners.value(key) + u", "_s
                                                           + action->objectName()));
                owners.insert(key, action->objectName());
            }
        QCOMPARE(owners.value(QKeySequence(Qt::CTRL | Qt::Key_Delete)), u"PM_Picture_Clear"_s);
        QCOMPARE(owners.value(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)), u"PM_Picture_Archiv"_s);
    }

    // Pictures deleted while the user was in another window are noticed when
    // he comes back: the buttons grey out, the photo is named and taken off.
    void vanishedPicturesAreNoticedOnReturn()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        auto *align = Child<TVistaQuadButton>(window.get(), u"Button_BackAlign"_s);
        auto *clear = Child<TVistaQuadButton>(window.get(), u"Button_BackClear"_s);
        auto *clearPhoto = Child<QAction>(window.get(), u"PM_Picture_Clear"_s);
        const QString photo = WritePhoto(FHome->Path(u"foto.jpg"_s), QSize(300, 200));
        const QString back = WritePhoto(FHome->Path(u"hinten.jpg"_s), QSize(300, 400));
        FDialogs->OpenAnswers = {{photo}, {back}};
        Child<QAction>(window.get(), u"PM_Picture_Open"_s)->trigger();
        Click(Child<TVistaQuadButton>(window.get(), u"Button_BackPicture_Change"_s));
        QVERIFY(align->isEnabled() && clear->isEnabled() && clearPhoto->isEnabled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(QFile::remove(photo) && QFile::remove(back));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!align->isEnabled() && !clear->isEnabled() && !clearPhoto->isEnabled());
        QCOMPARE(window->Options().PictureFile, QString());
        const QStringList named = FMessages->Texts.filter(QDir::toNativeSeparators(photo));
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(u"nicht gefunden"_s), qPrintable(named.first()));
    }

    // ---- preview

    void fitArithmetic_data()
    {
        QTest::addColumn<TFitMode>("mode");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("scrollBar");
        QTest::addColumn<QSize>("image");
        QTest::newRow("wide, no bar") << fmWide << QSize(542, 400) << 0 << QSize(522, 738);
        QTest::newRow("wide, bar 17") << fmWide << QSize(542, 400) << 17 << QSize(505, 714);
        QTest::newRow("high, no bar") << fmHigh << QSize(900, 524) << 0 << QSize(356, 504);
        QTest::newRow("high, box too narrow") << fmHigh << QSize(300, 524) << 0 << QSize(280, 396);
        QTest::newRow("none") << fmNone << QSize(542, 524) << 17 << QSize(2480, 3508);
    }
    void fitArithmetic()
    {
        QFETCH(TFitMode, mode);
        QFETCH(QSize, box);
        QFETCH(int, scrollBar);
        QFETCH(QSize, image);
        QCOMPARE(PreviewImageSize(mode, box, scrollBar), image);
    }

    void fitModesRescaleWithoutRendering()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        auto *box = Child<QScrollArea>(window.get(), u"ScrollBox_Preview"_s);
        auto *image = Child<TPreviewImage>(window.get(), u"Image_Preview"_s);
        auto *dummy = Child<QWidget>(window.get(), u"Shape_Dummy"_s);
        const int renders = window->RenderCount();
        Child<QAction>(window.get(), u"PM_Fit_High"_s)->trigger();
        QCOMPARE(window->FitMode(), fmHigh);
        // Fit to height: the whole page and its margins fill the box's height.
        QCOMPARE(image->size(), PreviewImageSize(fmHigh, box->size(), 0));
        QTRY_VERIFY(!box->verticalScrollBar()->isVisible());
        QCOMPARE(dummy->size(), image->size() + QSize(10, 10));
        QCOMPARE(image->Picture().size(), image->size());
        Child<QAction>(window.get(), u"PM_Fit_None"_s)->trigger();
        QCOMPARE(image->size(), QSize(PageWidth, PageHeight));
        QTRY_VERIFY(box->verticalScrollBar()->isVisible() && box->horizontalScrollBar()->isVisible());
        Child<QAction>(window.get(), u"PM_Fit_Wide"_s)->trigger();
        window->resize(1000, 700);
        // Fit to width: the image and its margins fill the box beside its scroll bar, no horizontal bar.
        QTRY_COMPARE(image->width() + 20, box->viewport()->width());
        QTRY_VERIFY(!box->horizontalScrollBar()->isVisible());
        QCOMPARE(window->RenderCount(), renders);
    }

    // At the smallest window "Höhe anpassen" shows the whole page: no scroll bar, nothing cut.
    void fitHeightInTheSmallestWindowShowsTheWholePage()
    {
        auto window = OpenWindow(FHome->Paths(), QSize(650, 600));
        QVERIFY(window);
        QCOMPARE(window->size(), window->minimumSize());
        auto *box = Child<QScrollArea>(window.get(), u"ScrollBox_Preview"_s);
        auto *image = Child<TPreviewImage>(window.get(), u"Image_Preview"_s);
        Child<QAction>(window.get(), u"PM_Fit_High"_s)->trigger();
        QCoreApplication::processEvents();
        QTRY_VERIFY(!box->horizontalScrollBar()->isVisible());
        QVERIFY(!box->verticalScrollBar()->isVisible());
        const QRect shown(image->mapTo(box->viewport(), QPoint()), image->size());
        QVERIFY2(box->viewport()->rect().contains(shown), qPrintable(QDebug::toString(shown)));
    }

    void leftDragPansThePreview_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("left") << Qt::LeftButton << 10 << -30;
        QTest::newRow("right") << Qt::RightButton << 0 << 0;
    }
    void leftDragPansThePreview()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, dx);
        QFETCH(int, dy);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        window->SetFitMode(fmNone);
        auto *box = Child<QScrollArea>(window.get(), u"ScrollBox_Preview"_s);
        auto *image = Child<TPreviewImage>(window.get(), u"Image_Preview"_s);
        box->horizontalScrollBar()->setValue(500);
        box->verticalScrollBar()->setValue(500);
        // The image moves under the cursor while panning: steps are screen points.
        const QPoint from = image->mapFromGlobal(box->viewport()->mapToGlobal(QPoint(100, 100)));
        QTest::mousePress(image, button, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(-10, 30)),
                         QPointF(box->viewport()->mapToGlobal(QPoint(90, 130))), Qt::NoButton, button, {});
        QApplication::sendEvent(image, &move);
        QTest::mouseRelease(image, button, {}, from + QPoint(-10, 30));
        QCOMPARE(box->horizontalScrollBar()->value(), 500 + dx);
        QCOMPARE(box->verticalScrollBar()->value(), 500 + dy);
    }

    void previewShowsTheSheetOfTheCommandLine_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("photo");
        QTest::newRow("Standard, sample photo") << 1 << false;
        QTest::newRow("Dream, own photo") << 7 << true;
        QTest::newRow("Black, own photo") << 3 << true;
    }
    void previewShowsTheSheetOfTheCommandLine()
    {
        QFETCH(int, preset);
        QFETCH(bool, photo);
        const TStartPaths paths = FHome->Paths();
        int month = 0, year = 0;
        {
            auto window = OpenWindow(paths);
            QVERIFY(window);
            window->ApplyDesign(preset);
            window->Document().Edit([](TDesignData &design) {
                design.SmoothEdges = true;
                design.CalendarText = u"Bildtext"_s;
            });
            if (photo)
                window->Options().PictureFile = WritePhoto(FHome->Path(u"foto.jpg"_s));
            month = window->Options().CurrentMonth;
            year = window->Options().CurrentYear;
        }
        const QString png = FHome->Path(u"cli.png"_s);
        const TCliRun cli = RunLumistoCli({u"render"_s, u"--month"_s, QString::number(month), u"--year"_s,
                                           QString::number(year), u"--settings"_s, paths.SettingsFile(),
                                           u"--database"_s, paths.DatabaseFile(), u"-o"_s, png},
                                          FHome->Dir.path());
        QVERIFY2(cli.Status == 0, qPrintable(cli.Err));
        auto window = OpenWindow(paths);
        QVERIFY(window);
        const QImage preview = Child<TPreviewImage>(window.get(), u"Image_Preview"_s)->Picture();
        QVERIFY(!preview.isNull());
        const TPixelDifference difference = ComparePages(preview, QImage(png));
        QVERIFY2(difference.Mean < 2.0 && difference.Worst < 60, qPrintable(difference.Describe()));
        // A different month is a different sheet: the comparison can fail.
        Child<QComboBox>(window.get(), u"ComboBox_Month"_s)->setCurrentIndex(month % 12);
        const TPixelDifference other =
            ComparePages(Child<TPreviewImage>(window.get(), u"Image_Preview"_s)->Picture(), QImage(png));
        QVERIFY2(other.Worst >= 60, qPrintable(other.Describe()));
    }
};

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
