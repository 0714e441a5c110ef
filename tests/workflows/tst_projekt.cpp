#include "CliProcess.h"
#include "DialogRecorders.h"
#include "NoxFilesThumbs.h"
#include "PixelCompare.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxProgressBar.h"
#include "TNoxToolBar.h"
#include "TThumbItem.h"
#include "TestRecorders.h"
#include "Output_Export.h"
#include "Output_Print.h"
#include "Unit_Presets.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DLG_Projekt_Open.h"
#include "Unit_DLG_Projekt_Save.h"
#include "Unit_MonthSheet.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_Settings.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreProjekte.h"
#include "WorkflowTestSupport.h"
#include "../output/OutputTestSupport.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The year of TStartDesign.
constexpr int TestYear = 2027;

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The complete PDF cups-pdf wrote for a job whose title holds token, once the
/// queue is empty; empty after four minutes.
QString WaitForCupsPdf(const QString &folder, const QString &token, const QString &queue)
{
    QDeadlineTimer deadline(std::chrono::minutes(4));
    while (!deadline.hasExpired()) {
        const QStringList files = QDir(folder).entryList({u"*"_s + token + u"*.pdf"_s}, QDir::Files, QDir::Time);
        if (!files.isEmpty() && Run(u"lpstat"_s, {u"-o"_s, queue}).trimmed().isEmpty()) {
            const QString path = QDir(folder).filePath(files.first());
            if (Run(u"pdfinfo"_s, {path}).contains(u"Pages:"_s))
                return path;
        }
        QTest::qWait(500);
    }
    return {};
}

QList<QImage> PdfPages(const QString &pdf, const QString &folder)
{
    QDir().mkpath(folder);
    QProcess::execute(u"pdfimages"_s, {u"-j"_s, pdf, folder + u"/p"_s});
    QList<QImage> pages;
    for (const QString &name : QDir(folder).entryList({u"p-*.jpg"_s}, QDir::Files, QDir::Name))
        pages.append(QImage(folder + u"/"_s + name));
    return pages;
}
} // namespace

class TestProjekt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<TThumbItem *>(); }

    void twelveTilesAtTheirPlaces()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        QCOMPARE(dialog.windowTitle(), u"Jahreskalender erstellen"_s);
        QCOMPARE(dialog.height(), 600);
        for (int m = 1; m <= 12; ++m) {
            const TPhotoObject *tile = dialog.FotoObject(m);
            QCOMPARE(tile->Month(), m);
            QCOMPARE(tile->Year(), TestYear);
            QCOMPARE(tile->FImage->geometry(), QRect(16 + 206 * (m - 1), 16, 200, 283));
            QCOMPARE(tile->FShape->geometry(), QRect(14 + 206 * (m - 1), 14, 204, 287));
            QCOMPARE(tile->FEdit->geometry(), QRect(16 + 206 * (m - 1), 306, 175, 22));
            QCOMPARE(tile->FButton->geometry(), QRect(194 + 206 * (m - 1), 306, 22, 22));
            QCOMPARE(tile->FEdit->maxLength(), 100);
            QCOMPARE(tile->FImage->toolTip(), u"Klicken Sie hier, um ein Bild einzufügen."_s);
            QCOMPARE(tile->FImage->Picture().size(), QSize(200, 283));
        }
        QCOMPARE(dialog.Shape_Dummy->x(), 2488);
        QCOMPARE(dialog.Label_Status->text(),
                 u" Kalenderjahr 2027   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen..."_s);
        QVERIFY(dialog.Progress_Status->isHidden());
        QCOMPARE(dialog.ComboBox_Archive->count(), 0);
        QCOMPARE(dialog.ScrollBox_Archiv->GetThumbsCount(), 0);
        // Months differ: each tile shows its own sheet.
        QVERIFY(dialog.FotoObject(1)->FImage->Picture() != dialog.FotoObject(2)->FImage->Picture());
    }

    // A maximised window is filled: the tiles wrap into as few rows as show them all, none needs
    // scrolling, and the archive strip takes the height left below them.
    void maximisedWindowUsesTheSpace()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.resize(1900, 1040);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        QWidget *viewport = dialog.ScrollBox_Projekt->viewport();
        int lowest = 0;
        QSet<int> rows;
        for (int m = 1; m <= 12; ++m) {
            const QWidget *image = dialog.FotoObject(m)->FImage;
            const QLineEdit *edit = dialog.FotoObject(m)->FEdit;
            const QRect shown(image->mapTo(viewport, QPoint()), image->size());
            QVERIFY2(viewport->rect().contains(shown), qPrintable(u"month %1"_s.arg(m)));
            QVERIFY(viewport->rect().contains(QRect(edit->mapTo(viewport, QPoint()), edit->size())));
            rows.insert(image->y());
            lowest = qMax(lowest, edit->mapTo(&dialog, QPoint(0, edit->height())).y());
        }
        QCOMPARE(rows.size(), 2);
        QVERIFY(!dialog.ScrollBox_Projekt->horizontalScrollBar()->isVisible());
        // No empty band between the tiles and the strip; the strip grew to what is left.
        QVERIFY2(dialog.Panel_Archiv->y() - lowest < 40, qPrintable(QString::number(dialog.Panel_Archiv->y() - lowest)));
        QVERIFY(dialog.Panel_Archiv->height() > 150);
        QCOMPARE(dialog.Panel_Archiv->geometry().bottom() + 1, dialog.Panel_Status->y());
    }

    // Tool bar and export menu take the silver colours of the program's other windows.
    void toolBarAndExportMenuAreSilver()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        TNoxMenuDesigner silver;
        silver.SetMenuDesign(TNoxMenuDesigner::mdSILVER);
        QVERIFY(dialog.NoxToolBar_Menu->MenuDesigner());
        QCOMPARE(dialog.NoxToolBar_Menu->MenuDesigner()->MenuDesign(), TNoxMenuDesigner::mdSILVER);
        const TMenuColors &colours = silver.MenuColors();
        for (const TMenuColors::TRole role : {TMenuColors::ToolBarBackColor, TMenuColors::ToolBarFrame,
                                              TMenuColors::ItemDownColor1, TMenuColors::ItemDownFrame})
            QCOMPARE(dialog.NoxToolBar_Menu->MenuColors().Color(role), colours.Color(role));
        for (const TMenuColors::TRole role : {TMenuColors::GutterColor, TMenuColors::ItemBackColor,
                                              TMenuColors::ItemHoverColor1, TMenuColors::ItemHoverFrame})
            QCOMPARE(dialog.PopupMenu_Export->MenuColors().Color(role), colours.Color(role));
    }

    void tilePreviewIsThePageShrunk()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString photo = t.Photo(u"vorschau.jpg"_s, QColor(30, 120, 200), QSize(1600, 1200));
        const TRenderContext context{start.Design, start.Options, nullptr};
        const TYearPage page{photo, 3, TestYear, u"Bildtext"_s};
        QImage full(PageWidth, PageHeight, QImage::Format_RGB32);
        full.fill(Qt::white);
        {
            QPainter painter(&full);
            DrawMonthSheet(painter, context, page.FileName, page.Month, page.Year, page.Text, 3);
        }
        const QImage shrunk = full.scaled(200, 283, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage tile = RenderTilePreview(context, page);
        QCOMPARE(tile.size(), QSize(200, 283));
        const TPixelDifference difference = ComparePages(tile, shrunk, QSize(100, 141));
        QVERIFY2(difference.Mean < 2.0 && difference.Worst < 40, qPrintable(difference.Describe()));
    }

    void clickDragAndCaption()
    {
        TWorkflowFixture t;
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString clicked = t.Photo(u"geklickt.jpg"_s, QColor(200, 30, 30));
        const QString stays = t.Photo(u"archiv1.jpg"_s, QColor(30, 200, 30));
        const QString vanishes = t.Photo(u"archiv2.jpg"_s, QColor(30, 30, 200));
        QString id;
        SaveArchivName(*t.Db, id, u"Strand"_s);
        SaveArchivPictures(*t.Db, u"Strand"_s, {stays, vanishes}, id);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.ComboBox_Archive->count(), 1);
        QCOMPARE(dialog.ScrollBox_Archiv->GetThumbsCount(), 2);
        QCOMPARE(dialog.ScrollBox_Archiv->ThumbsDragMode(), dmAutomatic);

        // A click opens a picture.
        TPhotoObject *march = dialog.FotoObject(3);
        const QImage before = march->FImage->Picture();
        dialogs.OpenAnswers << QStringList{clicked};
        QTest::mouseClick(march->FImage, Qt::LeftButton);
        QCOMPARE(dialogs.OpenRequests.size(), 1);
        QCOMPARE(dialogs.OpenRequests[0].Title, u"Bild einfügen..."_s);
        QVERIFY(!dialogs.OpenRequests[0].Multiple);
        QCOMPARE(march->FileName(), clicked);
        QCOMPARE(march->FImage->toolTip(), u"geklickt.jpg"_s);
        QVERIFY(march->FImage->Picture() != before);

        // A thumbnail of the strip dropped onto a tile.
        TThumbItem *good = dialog.ScrollBox_Archiv->ThumbItem(0);
        TThumbItem *gone = dialog.ScrollBox_Archiv->ThumbItem(1);
        TPhotoObject *may = dialog.FotoObject(5);
        QVERIFY(may->DragOver(good, nullptr));
        QMimeData text;
        text.setText(stays);
        QVERIFY(!may->DragOver(nullptr, &text));
        may->DragDrop(good, nullptr);
        QCOMPARE(may->FileName(), stays);
        QFile::remove(vanishes);
        may->DragDrop(gone, nullptr);
        QCOMPARE(may->FileName(), stays);

        // A file from the file manager, through the tile's drop events.
        TPhotoObject *june = dialog.FotoObject(6);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(clicked)});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(june->FImage, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(june->FImage, &drop);
        QCOMPARE(june->FileName(), clicked);
        QMimeData letter;
        letter.setUrls({QUrl::fromLocalFile(t.Dir.filePath(u"Kalender.dbs"_s))});
        QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &letter, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.FotoObject(7)->FImage, &refused);
        QVERIFY(!refused.isAccepted());

        // Typing a caption keeps it without drawing it; the button draws it.
        const QImage withoutCaption = march->FImage->Picture();
        march->FEdit->setText(u"Ostern am Meer"_s);
        QCOMPARE(march->Text(), u"Ostern am Meer"_s);
        QCOMPARE(march->FEdit->toolTip(), u"Ostern am Meer"_s);
        QCOMPARE(march->FImage->Picture(), withoutCaption);
        march->FButton->Click();
        QVERIFY(march->FImage->Picture() != withoutCaption);
        QVERIFY(messages.Texts.isEmpty());
    }

    // A caption confirmed with Enter is drawn on the tile as the button draws it.
    void captionConfirmedWithEnterIsDrawn()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TPhotoObject *march = dialog.FotoObject(3);
        const QImage withoutCaption = march->FImage->Picture();
        QTest::keyClicks(march->FEdit, u"Ostern am Meer"_s);
        QCOMPARE(march->FImage->Picture(), withoutCaption);
        QTest::keyClick(march->FEdit, Qt::Key_Return);
        const QImage confirmed = march->FImage->Picture();
        QVERIFY(confirmed != withoutCaption);
        march->FButton->Click();
        QCOMPARE(march->FImage->Picture(), confirmed);
        QCOMPARE(march->Page().Text, u"Ostern am Meer"_s);
        QVERIFY(dialog.isVisible());
        QVERIFY(messages.Texts.isEmpty());
    }

    void vanishedArchivFilesAreDropped()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString a = t.Photo(u"a.jpg"_s);
        const QString b = t.Photo(u"b.jpg"_s);
        QString first, second;
        SaveArchivName(*t.Db, first, u"Eins"_s);
        SaveArchivPictures(*t.Db, u"Eins"_s, {a}, first);
        SaveArchivName(*t.Db, second, u"Zwei"_s);
        SaveArchivPictures(*t.Db, u"Zwei"_s, {b, a + u".weg"_s}, second);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        QCOMPARE(dialog.SelectedArchivName(), u"Eins"_s);
        dialog.ComboBox_Archive->setCurrentIndex(1);
        QCOMPARE(dialog.SelectedArchivID(), second);
        QStringList stored;
        LoadArchivPictures(*t.Db, stored, second);
        QCOMPARE(stored, QStringList{b});
        QCOMPARE(dialog.ScrollBox_Archiv->GetThumbsCount(), 1);
    }

    void projectSavedAndReopened()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString jan = t.Photo(u"jan.jpg"_s, QColor(200, 100, 0));
        const QString feb = t.Photo(u"feb.jpg"_s, QColor(0, 100, 200));
        QString id;
        {
            TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
            dialog.FotoObject(1)->SetFileName(jan);
            dialog.FotoObject(2)->SetFileName(feb);
            dialog.FotoObject(2)->FEdit->setText(u"Schnee"_s);
            QVERIFY(!dialog.SaveProjekt(u"  "_s, u"  "_s));
            QVERIFY(ProjektListEntries(*t.Db, TProjektMode::PM_CALENDAR).isEmpty());
            QVERIFY(dialog.SaveProjekt(QString(), u"Winter"_s));
            const auto entries = ProjektListEntries(*t.Db, TProjektMode::PM_CALENDAR);
            QCOMPARE(entries.size(), 1);
            id = entries.first().first;
        }
        TProjektData saved;
        QVERIFY(LoadProjekt(*t.Db, id, saved));
        QCOMPARE(saved.Datei.mid(0, 3), (QStringList{jan, feb, QString()}));
        QCOMPARE(saved.Titel.at(1), u"Schnee"_s);

        // A project row with fewer than twelve lines, as an older program left it.
        t.Db->ExecSQL(u"UPDATE tab_projekte SET Datei='"_s + feb + u"\r\n"_s + jan
                      + u"', Titel='Eins' WHERE Projekt_ID='"_s + id + u"'"_s);
        // A photo of the project that is gone: the tile keeps the name and says to click.
        QVERIFY(QFile::remove(jan));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int m = 1; m <= 12; ++m)
            dialog.FotoObject(m)->SetText(u"alt"_s);
        WhenDialogShows<TDLG_Projekt_Open>([](TDLG_Projekt_Open *open) {
            auto *list = open->findChild<QListWidget *>();
            list->setCurrentRow(0);
            open->accept();
        });
        QTest::keyClick(dialog.FotoObject(4)->FEdit, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialog.FotoObject(1)->FileName(), feb);
        QCOMPARE(dialog.FotoObject(2)->FileName(), jan);
        QCOMPARE(dialog.FotoObject(1)->Text(), u"Eins"_s);
        QCOMPARE(dialog.FotoObject(1)->FEdit->text(), u"Eins"_s);
        for (int m = 3; m <= 12; ++m) {
            QCOMPARE(dialog.FotoObject(m)->FileName(), QString());
            QCOMPARE(dialog.FotoObject(m)->Text(), QString());
        }
        QCOMPARE(dialog.FotoObject(1)->FImage->toolTip(), u"feb.jpg"_s);
        QCOMPARE(dialog.FotoObject(2)->FImage->toolTip(), u"Klicken Sie hier, um ein Bild einzufügen."_s);
        QVERIFY(!dialog.LoadProjekt(u"PR99999999"_s));
        QVERIFY(messages.Texts.isEmpty());
    }

    void keys()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::No);
        TDialogRecorder dialogs;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QScrollBar *bar = dialog.ScrollBox_Projekt->horizontalScrollBar();
        QWidget *edit = dialog.FotoObject(1)->FEdit;
        QTest::keyClick(edit, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(edit, Qt::Key_PageDown);
        QCOMPARE(bar->value(), 206);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(bar->value(), 412);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(bar->value(), 206);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(edit, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(dialogs.HelpContexts, QList<int>{1006});
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(messages.Texts, QStringList{u"Wollen Sie den Assistenten wirklich verlassen?"_s});
        QVERIFY(dialog.isVisible());
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs.SaveRequests.size(), 1);
        QCOMPARE(dialogs.SaveRequests[0].FileName, u"Lumisto_2027"_s);
        QCOMPARE(dialogs.SaveRequests[0].Title, u"Speichern unter..."_s);
        QCOMPARE(dialogs.SaveRequests[0].Filters,
                 (QStringList{u"PDF-Dokument (*.pdf)"_s, u"PDF für die Druckerei (*.pdf)"_s,
                              u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s}));
        QCOMPARE(dialogs.SaveRequests[0].FilterIndex, 0);
        QVERIFY(!dialog.ProgressAction());
        QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(dialogs.FolderTitles, QStringList{u"Verzeichnis wählen..."_s});

        // Busy: every key is refused, and so is the close box.
        dialog.StartProgress(u" PDF-Datei wird erstellt... "_s);
        QVERIFY(!dialog.NoxToolBar_Menu->isEnabled());
        QVERIFY(!dialog.ScrollBox_Projekt->isEnabled());
        const int position = bar->value();
        QTest::keyClick(dialog.ComboBox_Archive, Qt::Key_PageUp);
        QTest::keyClick(dialog.ComboBox_Archive, Qt::Key_Escape);
        QTest::keyClick(dialog.ComboBox_Archive, Qt::Key_F1);
        QTest::keyClick(dialog.ComboBox_Archive, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(bar->value(), position);
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(dialogs.HelpContexts.size(), 1);
        QCOMPARE(dialogs.SaveRequests.size(), 1);
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        dialog.StopProgress();
        messages.Answer = TModalResult::Yes;
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void yearPdfMatchesTheCommandLine()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::No);
        TDialogRecorder dialogs;
        const QString settings = t.Dir.filePath(u"keine.ini"_s);
        const TStartDesign start(settings);
        TProjektData projekt;
        projekt.Name = u"Vergleich"_s;
        for (int m = 1; m <= 12; ++m) {
            projekt.Datei[m - 1] = t.Photo(u"m%1.jpg"_s.arg(m), QColor::fromHsv(m * 28, 180, 210), QSize(1200, 900));
            projekt.Titel[m - 1] = u"Monat %1"_s.arg(m);
        }
        QVERIFY(SaveProjekt(*t.Db, projekt));

        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.LoadProjekt(projekt.Projekt_ID));
        const QString pdf = t.Dir.filePath(u"aus-dem-dialog"_s);
        dialogs.SaveAnswers << TSaveFileAnswer{pdf, 0};
        dialog.PM_Export_PDFClick();
        QVERIFY(dialog.ProgressAction());
        QVERIFY(dialog.Job());
        QVERIFY(dialog.Progress_Status->isVisible());
        QVERIFY(!dialog.close());
        QVERIFY(WaitForJob(dialog));
        QVERIFY(!dialog.ProgressAction());
        QCOMPARE(messages.Texts, QStringList{u"Die PDF-Datei wurde erstellt.\nSoll die Datei jetzt geöffnet werden?"_s});
        QVERIFY(QFileInfo::exists(pdf + u".pdf"_s));

        const QString cliPdf = t.Dir.filePath(u"cli.pdf"_s);
        // The command line reads a named settings file only when it is there;
        // an empty one gives the design of a first start.
        QFile emptySettings(settings);
        QVERIFY(emptySettings.open(QIODevice::Append));
        emptySettings.close();
        const TCliRun run = RunLumistoCli({u"year"_s, u"--year"_s, QString::number(TestYear), u"--project"_s,
                                           projekt.Projekt_ID, u"--database"_s, t.Path, u"--settings"_s, settings,
                                           u"-o"_s, cliPdf},
                                          t.Dir.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QList<QImage> fromDialog = PdfPages(pdf + u".pdf"_s, t.Dir.filePath(u"dialog"_s));
        const QList<QImage> fromCli = PdfPages(cliPdf, t.Dir.filePath(u"cli"_s));
        QCOMPARE(fromDialog.size(), 12);
        QCOMPARE(fromCli.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const TPixelDifference difference = ComparePages(fromDialog[i], fromCli[i]);
            QVERIFY2(difference.Mean < 1.0, qPrintable(u"page %1: "_s.arg(i + 1) + difference.Describe()));
        }
        // Pages differ from month to month, so the comparison can fail.
        QVERIFY(ComparePages(fromDialog[0], fromCli[1]).Mean > 1.0);
    }

    void cancelledExportLeavesNoFile()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::Yes);
        TDialogRecorder dialogs;
        TShellRecorder shell;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString pdf = t.Dir.filePath(u"abgebrochen.pdf"_s);
        dialogs.SaveAnswers << TSaveFileAnswer{pdf, 0};
        dialog.PM_Export_PDFClick();
        QVERIFY(dialog.Button_Cancel->isVisible());
        QSignalSpy finished(dialog.Job(), &TYearJob::Finished);
        dialog.Button_Cancel->Click();
        QVERIFY(finished.wait(300000));
        QCOMPARE(finished.first().at(0).value<TYearJobResult>(), TYearJobResult::Cancelled);
        QVERIFY(!dialog.ProgressAction());
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(QDir(t.Dir.path()).entryList({u"*.pdf*"_s, u".*pdf*"_s}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(messages.Texts.isEmpty());
        QVERIFY(shell.Opened.isEmpty());

        // A cancelled JPG export replaces none of the files already there.
        const QString folder = t.Dir.filePath(u"jpg"_s);
        QDir().mkpath(folder);
        QFile old(folder + u"/01-2027.jpg"_s);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        dialogs.FolderAnswers << folder;
        dialog.PM_Export_JPGClick();
        QSignalSpy jpgFinished(dialog.Job(), &TYearJob::Finished);
        dialog.Button_Cancel->Click();
        QVERIFY(jpgFinished.wait(300000));
        QCOMPARE(jpgFinished.first().at(0).value<TYearJobResult>(), TYearJobResult::Cancelled);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"01-2027.jpg"_s});
        QCOMPARE(ReadAll(folder + u"/01-2027.jpg"_s), QByteArray("alt"));

        // The JPG export into a folder, then the question to show it.
        dialogs.FolderAnswers << folder;
        dialog.PM_Export_JPGClick();
        QVERIFY(WaitForJob(dialog));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 12);
        QVERIFY(QFileInfo::exists(folder + u"/01-2027.jpg"_s));
        QCOMPARE(shell.Opened, QStringList{u"explore "_s + folder});
    }

    void jpgExportAsksBeforeReplacingFiles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes replaces them") << int(TModalResult::Yes);
        QTest::newRow("No keeps them") << int(TModalResult::No);
    }
    void jpgExportAsksBeforeReplacingFiles()
    {
        QFETCH(int, answer);
        TWorkflowFixture t;
        // Two pages of this year are there already, and one of last year.
        const QString folder = t.Dir.filePath(u"jpg"_s);
        QDir().mkpath(folder);
        for (const QString &name : {u"03-2027.jpg"_s, u"11-2027.jpg"_s, u"03-2026.jpg"_s}) {
            QFile old(folder + u'/' + name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        TMessageRecorder messages{TModalResult(answer)};
        TDialogRecorder dialogs;
        dialogs.FolderAnswers << folder;
        TShellRecorder shell;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.PM_Export_JPGClick();
        QVERIFY(WaitForJob(dialog));
        QVERIFY(!dialog.ProgressAction());
        QVERIFY(!messages.Texts.isEmpty());
        QCOMPARE(messages.Texts.first(), u"Im Ordner \"%1\" gibt es bereits: 03-2027.jpg, 11-2027.jpg. "
                                         u"Überschreiben?"_s.arg(folder));
        const bool replaced = TModalResult(answer) == TModalResult::Yes;
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), replaced ? 13 : 3);
        QCOMPARE(ReadAll(folder + u"/03-2027.jpg"_s) == "alt", !replaced);
        QCOMPARE(ReadAll(folder + u"/03-2026.jpg"_s), QByteArray("alt"));
    }

    void printsThroughTheQueue()
    {
        const QString queue = qEnvironmentVariable("LUMISTO_TEST_PRINTER", u"KalenderPDF"_s);
        const bool cups = Run(u"lpstat"_s, {u"-r"_s}).contains(u"is running"_s);
        if (!cups && qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))
            QFAIL("scripts/with-cups.sh ran the tests, but no CUPS scheduler is reachable.");
        if (!cups)
            QSKIP("No CUPS scheduler is reachable (lpstat -r); run the tests through scripts/with-cups.sh.");
        const int index = int(PrinterNames().indexOf(queue));
        QVERIFY2(index >= 0, "the test queue is missing");

        TWorkflowFixture t;
        TMessageRecorder messages;
        TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        // A year no one else prints, so the job's file is ours alone.
        start.Options.CurrentYear = 2093;
        start.Options.PrinterIndex = index;
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.PM_Export_PrintClick();
        QVERIFY(dialog.Job());
        QSignalSpy pages(dialog.Job(), &TYearJob::PageStarted);
        QCOMPARE(dialog.Label_Status->text(), u" Kalender wird gedruckt... "_s);
        QVERIFY(WaitForJob(dialog));
        QCOMPARE(messages.Texts, QStringList{u"Die Seiten wurden gedruckt."_s});
        QCOMPARE(pages.size(), 12);
        QCOMPARE(pages.last().at(0).toInt(), 12);
        const QString folder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
        const QString pdf = WaitForCupsPdf(folder, u"2093"_s, queue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + folder));
        const QString info = Run(u"pdfinfo"_s, {pdf});
        QFile::remove(pdf);
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+12\\b"_s)), qPrintable(info));
    }

    void jobDrawsFromItsOwnCopy()
    {
        TWorkflowFixture t;
        TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QList<TYearPage> pages{{t.Photo(u"kopie.jpg"_s), 4, TestYear, u"Kopie"_s}};
        const QString expected = t.Dir.filePath(u"erwartet"_s);
        const QString fromJob = t.Dir.filePath(u"auftrag"_s);
        const QString changed = t.Dir.filePath(u"geaendert"_s);
        for (const QString &folder : {expected, fromJob, changed})
            QDir().mkpath(folder);
        const TRenderContext context{start.Design, start.Options, nullptr};
        WriteYearJpgs(expected, context, pages, {});

        TYearJob job(TYearJobKind::Jpg, fromJob, context, pages);
        QSignalSpy finished(&job, &TYearJob::Finished);
        QVERIFY(job.Start());
        // The window's design record changes while the job runs.
        ApplyPreset(start.Design, 7);
        start.Options.PageMargin = 4;
        QVERIFY(finished.wait(300000));
        QCOMPARE(finished.first().at(0).value<TYearJobResult>(), TYearJobResult::Done);
        WriteYearJpgs(changed, context, pages, {});

        const QString name = u"/04-2027.jpg"_s;
        const TPixelDifference same = ComparePages(QImage(expected + name), QImage(fromJob + name));
        QVERIFY2(same.Mean < 0.5, qPrintable(same.Describe()));
        QVERIFY(ComparePages(QImage(changed + name), QImage(fromJob + name)).Mean > 1.0);
    }

    // A cancel while the last page is drawn stops nothing: the job is done.
    void cancelAfterTheLastPageBeganReportsDone()
    {
        TWorkflowFixture t;
        TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QList<TYearPage> pages{{t.Photo(u"spaet.jpg"_s), 5, TestYear, u"Spät"_s}};
        const QString folder = t.Dir.filePath(u"spaet"_s);
        QDir().mkpath(folder);
        TYearJob job(TYearJobKind::Jpg, folder, TRenderContext{start.Design, start.Options, nullptr}, pages);
        connect(&job, &TYearJob::PageStarted, &job, &TYearJob::Cancel);
        QSignalSpy finished(&job, &TYearJob::Finished);
        QVERIFY(job.Start());
        QVERIFY(finished.wait(300000));
        QVERIFY(QFileInfo::exists(folder + u"/05-2027.jpg"_s));
        QCOMPARE(finished.first().at(0).value<TYearJobResult>(), TYearJobResult::Done);
    }

    void overwriteDeclinedWritesNothing()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::No);
        TDialogRecorder dialogs;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        const QString pdf = t.Dir.filePath(u"da.pdf"_s);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
        file.close();
        dialogs.SaveAnswers << TSaveFileAnswer{t.Dir.filePath(u"da"_s), 0};
        dialog.PM_Export_PDFClick();
        QCOMPARE(messages.Texts,
                 QStringList{u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(QDir::toNativeSeparators(pdf))});
        QVERIFY(!dialog.Job());
        QVERIFY(!dialog.ProgressAction());
        QCOMPARE(ReadAll(pdf), QByteArray("alt"));
    }

    // A photo whose path the database cannot keep is refused with a message;
    // saved in a project it would come back with "?" in its path.
    void photoPathTheDatabaseCannotKeepIsRefused()
    {
        TWorkflowFixture t;
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString polish = t.Photo(u"Łódź.jpg"_s);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TPhotoObject *march = dialog.FotoObject(3);
        dialogs.OpenAnswers << QStringList{polish};
        QTest::mouseClick(march->FImage, Qt::LeftButton);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains(QDir::toNativeSeparators(polish)), qPrintable(messages.Texts[0]));
        QVERIFY(march->FileName().isEmpty());
    }
};

QTEST_MAIN(TestProjekt)
#include "tst_projekt.moc"
