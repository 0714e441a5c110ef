/*
 * Drives the year calendar dialog end to end under Qt Test. It covers tile layout, previews drawn
 * in the background, photos placed by click, thumbnail drag and file drop, captions, project save
 * and reload, key handling, and the PDF, JPG and print exports that run as a year job. Each test
 * builds a fresh workflow fixture with its own database and folder, a start design, and recorders
 * that answer message boxes and file dialogs and note shell calls. The helpers at the top run
 * external tools, wait for the PDF a print queue writes, and split a PDF into page images, so
 * outputs from different paths can be compared pixel by pixel.
 */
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

// Runs a program and returns its standard output as UTF-8 text. If the program has not finished
// within 20 seconds, or cannot start, the result is empty, just as if it had printed nothing.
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
    // Polls every half second until the four minute deadline. Because the QDir::Time sort lists
    // the newest file first, the most recent matching PDF is the one tried.
    QDeadlineTimer deadline(std::chrono::minutes(4));
    while (!deadline.hasExpired()) {
        const QStringList files = QDir(folder).entryList({u"*"_s + token + u"*.pdf"_s}, QDir::Files, QDir::Time);
        // A matching file alone is not enough. The queue must also have no pending job (lpstat -o
        // prints nothing), and pdfinfo must report a page count, so a file still being written is
        // not returned.
        if (!files.isEmpty() && Run(u"lpstat"_s, {u"-o"_s, queue}).trimmed().isEmpty()) {
            const QString path = QDir(folder).filePath(files.first());
            if (Run(u"pdfinfo"_s, {path}).contains(u"Pages:"_s))
                return path;
        }
        QTest::qWait(500);
    }
    return {};
}

// Extracts the embedded images of a PDF as JPEG files named p-NNN.jpg in folder and loads them in
// name order, which is extraction order. The exit status is ignored, so a failed run just yields
// fewer images; the callers expect one image per page.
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
    // Registers the thumbnail pointer type with the meta-type system before any test makes a
    // signal carry it.
    void initTestCase() { qRegisterMetaType<TThumbItem *>(); }

    void twelveTilesAtTheirPlaces()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        QCOMPARE(dialog.windowTitle(), u"Jahreskalender erstellen"_s);
        QCOMPARE(dialog.height(), 600);
        QCOMPARE(dialog.TileCount(), 12);
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(TilePage(dialog, m).Month, m);
            QCOMPARE(TilePage(dialog, m).Year, TestYear);
            // Tiles sit in one row at a pitch of 206 pixels, the 200 pixel image plus a 6 pixel
            // gap. For example, month 3 starts at x = 16 + 412 = 428.
            QCOMPARE(TileImage(&dialog, m)->geometry(), QRect(16 + 206 * (m - 1), 16, 200, 283));
            const QWidget *frame = Named<QWidget>(&dialog, u"Shape_%1"_s.arg(m));
            // Each frame is 2 pixels larger than its image on every side: 204 by 287, starting at
            // 14 + 206 * (m - 1).
            QCOMPARE(frame->geometry(), QRect(14 + 206 * (m - 1), 14, 204, 287));
            // The caption edit sits 7 pixels below the image (16 + 283 + 7 = 306). Its 22 pixel
            // button follows 3 pixels after the 175 pixel edit (16 + 175 + 3 = 194).
            QCOMPARE(TileEdit(&dialog, m)->geometry(), QRect(16 + 206 * (m - 1), 306, 175, 22));
            QCOMPARE(TileButton(&dialog, m)->geometry(), QRect(194 + 206 * (m - 1), 306, 22, 22));
            QCOMPARE(TileEdit(&dialog, m)->maxLength(), 100);
            QCOMPARE(TileImage(&dialog, m)->toolTip(), u"Klicken Sie hier, um ein Bild einzufügen."_s);
        }
        // 2488 = 16 + 206 * 12, the position right after the twelfth tile.
        QCOMPARE(Named<QWidget>(&dialog, u"Shape_Dummy"_s)->x(), 2488);
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text(),
                 u" Kalenderjahr 2027   |   Klicken Sie auf die Kalender, um eigene Bilder einzufügen..."_s);
        QVERIFY(Named<TNoxProgressBar>(&dialog, u"Progress_Status"_s)->isHidden());
        QCOMPARE(Named<QComboBox>(&dialog, u"ComboBox_Archive"_s)->count(), 0);
        QCOMPARE(Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s)->GetThumbsCount(), 0);
        // Pictures are null until the background previews arrive, so their sizes are checked only
        // after waiting.
        QVERIFY(WaitForPreviews(dialog));
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(TileImage(&dialog, m)->Picture().size(), QSize(200, 283));
        // Months differ: each tile shows its own sheet.
        QVERIFY(TileImage(&dialog, 1)->Picture() != TileImage(&dialog, 2)->Picture());
    }

    // The dialog is there before its previews: each tile shows its month as a
    // placeholder, and then the sheet drawn for it.
    void opensWithPlaceholdersThatFillIn()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // Right after construction, before the event loop has run, no preview has arrived and
        // every tile is an empty placeholder.
        QVERIFY(dialog.PreviewsPending());
        for (int m = 1; m <= 12; ++m) {
            QVERIFY(TileImage(&dialog, m)->IsPlaceholder());
            QVERIFY(TileImage(&dialog, m)->Picture().isNull());
        }
        // The expected sheets are rendered directly with the same design and options, so the
        // background results can be compared pixel for pixel.
        const TRenderContext context{start.Design, start.Options, nullptr};
        QList<QImage> sheets;
        for (int m = 1; m <= 12; ++m)
            sheets.append(RenderTilePreview(context, TilePage(dialog, m)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int m = 1; m <= 12; ++m)
            QTRY_COMPARE_WITH_TIMEOUT(TileImage(&dialog, m)->Picture(), sheets.at(m - 1), 300000);
        QVERIFY(!dialog.PreviewsPending());
        for (int m = 1; m <= 12; ++m)
            QVERIFY(!TileImage(&dialog, m)->IsPlaceholder());
        QVERIFY(messages.Texts.isEmpty());
    }

    // A photo put into a tile while its first preview is still being drawn
    // stays: the preview of the month without it comes too late and is dropped.
    void previewOfAnEarlierPhotoIsDropped()
    {
        TWorkflowFixture t;
        TDialogRecorder dialogs;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString photo = t.Photo(u"frueh.jpg"_s, QColor(200, 30, 30));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // The tile is still a placeholder, so the preview of the empty March is still outstanding
        // when the photo is put in.
        QVERIFY(TileImage(&dialog, 3)->IsPlaceholder());
        dialogs.OpenAnswers << QStringList{photo};
        QTest::mouseClick(TileImage(&dialog, 3), Qt::LeftButton);
        QCOMPARE(TilePage(dialog, 3).FileName, photo);
        // The click draws March at once with the photo, while the other previews are still
        // pending.
        const QImage withPhoto = TileImage(&dialog, 3)->Picture();
        QVERIFY(!withPhoto.isNull());
        QVERIFY(dialog.PreviewsPending());
        QVERIFY(WaitForPreviews(dialog));
        QCOMPARE(TileImage(&dialog, 3)->Picture(), withPhoto);
        const TRenderContext context{start.Design, start.Options, nullptr};
        // This checks the test itself: the late preview of the empty month would look different,
        // so the equality above shows it was discarded.
        QVERIFY(withPhoto != RenderTilePreview(context, {QString(), 3, TestYear, QString()}));
        QVERIFY(messages.Texts.isEmpty());
    }

    // A start month changed while the previews are drawn: the tiles of the
    // months that left get nothing, every tile ends with its own month's sheet.
    void periodChangedWhilePreviewsAreDrawn()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        QVERIFY(dialog.PreviewsPending());
        // The index is the start month minus one, so index 8 makes September the first page.
        Named<QComboBox>(&dialog, u"ComboBox_StartMonth"_s)->setCurrentIndex(8); // September
        QCOMPARE(TilePage(dialog, 1).Month, 9);
        QVERIFY(WaitForPreviews(dialog));
        const TRenderContext context{start.Design, start.Options, nullptr};
        for (int page = 1; page <= 12; ++page) {
            QVERIFY(!TileImage(&dialog, page)->IsPlaceholder());
            QCOMPARE(TileImage(&dialog, page)->Picture(), RenderTilePreview(context, TilePage(dialog, page)));
        }
        // With September first, pages 1 to 4 are September to December and page 5 is January of
        // the following year.
        QCOMPARE(TilePage(dialog, 5).Year, TestYear + 1);
        QVERIFY(messages.Texts.isEmpty());
    }

    // Closing the dialog while its previews are drawn: nothing more arrives,
    // neither at the closed dialog nor after it is gone.
    void closedWhilePreviewsAreDrawn()
    {
        TWorkflowFixture t;
        TMessageRecorder messages(TModalResult::Yes); // "Wollen Sie den Assistenten wirklich verlassen?"
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        // Both dialogs are built before the event loop runs, so their preview work is queued but
        // nothing has come back yet.
        auto closed = std::make_unique<TDLG_Projekt>(*t.Db, start.Design, start.Options);
        auto gone = std::make_unique<TDLG_Projekt>(*t.Db, start.Design, start.Options);
        // Closed before the event loop ran: none of its previews has arrived.
        Trigger(closed.get(), u"TB_Close"_s);
        QCOMPARE(closed->result(), int(QDialog::Rejected));
        // The second dialog is destroyed with its previews still outstanding; results meant for it
        // must not reach anything.
        gone.reset();
        // A third dialog's previews keep the event loop turning long enough
        // for anything left over to arrive.
        TDLG_Projekt next(*t.Db, start.Design, start.Options);
        QVERIFY(WaitForPreviews(next));
        // Closing cleared the pending state even though none of its previews arrived.
        QVERIFY(!closed->PreviewsPending());
        for (int m = 1; m <= 12; ++m)
            QVERIFY(TileImage(closed.get(), m)->IsPlaceholder());
        // The only message is the close question, answered Yes by the recorder.
        QCOMPARE(messages.Texts, QStringList{u"Wollen Sie den Assistenten wirklich verlassen?"_s});
    }

    // A maximised window is filled: the tiles wrap into as few rows as show them all, none needs
    // scrolling, and the archive strip takes the height left below them.
    void maximisedWindowUsesTheSpace()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // At this size the tiles must fit in the viewport without scrolling. The set of y
        // positions below tells how many rows they wrapped into.
        dialog.resize(1900, 1040);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Lets the queued resize and layout events run before any geometry is read.
        QCoreApplication::processEvents();
        auto *box = Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s);
        QWidget *viewport = box->viewport();
        int lowest = 0;
        QSet<int> rows;
        for (int m = 1; m <= 12; ++m) {
            const QWidget *image = TileImage(&dialog, m);
            const QLineEdit *edit = TileEdit(&dialog, m);
            // Each image and its caption edit must lie entirely inside the viewport, that is, be
            // visible without scrolling.
            const QRect shown(image->mapTo(viewport, QPoint()), image->size());
            QVERIFY2(viewport->rect().contains(shown), qPrintable(u"month %1"_s.arg(m)));
            QVERIFY(viewport->rect().contains(QRect(edit->mapTo(viewport, QPoint()), edit->size())));
            rows.insert(image->y());
            // lowest ends as the bottom edge of the lowest caption edit, in dialog coordinates,
            // for comparing with the archive panel below.
            lowest = qMax(lowest, edit->mapTo(&dialog, QPoint(0, edit->height())).y());
        }
        QCOMPARE(rows.size(), 2);
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        // No empty band between the tiles and the strip; the strip grew to what is left.
        const QWidget *archive = Named<QWidget>(&dialog, u"Panel_Archiv"_s);
        QVERIFY2(archive->y() - lowest < 40, qPrintable(QString::number(archive->y() - lowest)));
        QVERIFY(archive->height() > 150);
        // bottom() is the last pixel row, so adding one must land exactly on the top of the status
        // panel, with no gap or overlap.
        QCOMPARE(archive->geometry().bottom() + 1, Named<QWidget>(&dialog, u"Panel_Status"_s)->y());
    }

    // Tool bar and export menu take the silver colours of the program's other windows.
    void toolBarAndExportMenuAreSilver()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // A designer set to the silver design supplies the reference colours that the dialog's
        // widgets must match role by role.
        TNoxMenuDesigner silver;
        silver.SetMenuDesign(TNoxMenuDesigner::mdSILVER);
        const TNoxToolBar *toolBar = Named<TNoxToolBar>(&dialog, u"NoxToolBar_Menu"_s);
        const TNoxPopupMenu *exportMenu = Named<TNoxPopupMenu>(&dialog, u"PopupMenu_Export"_s);
        QVERIFY(toolBar->MenuDesigner());
        QCOMPARE(toolBar->MenuDesigner()->MenuDesign(), TNoxMenuDesigner::mdSILVER);
        const TMenuColors &colours = silver.MenuColors();
        // Only these four tool bar roles and the four menu roles below are compared, not the whole
        // colour table.
        for (const TMenuColors::TRole role : {TMenuColors::ToolBarBackColor, TMenuColors::ToolBarFrame,
                                              TMenuColors::ItemDownColor1, TMenuColors::ItemDownFrame})
            QCOMPARE(toolBar->MenuColors().Color(role), colours.Color(role));
        for (const TMenuColors::TRole role : {TMenuColors::GutterColor, TMenuColors::ItemBackColor,
                                              TMenuColors::ItemHoverColor1, TMenuColors::ItemHoverFrame})
            QCOMPARE(exportMenu->MenuColors().Color(role), colours.Color(role));
    }

    void tilePreviewIsThePageShrunk()
    {
        TWorkflowFixture t;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        const QString photo = t.Photo(u"vorschau.jpg"_s, QColor(30, 120, 200), QSize(1600, 1200));
        const TRenderContext context{start.Design, start.Options, nullptr};
        const TYearPage page{photo, 3, TestYear, u"Bildtext"_s};
        // The reference is the full page drawn on white at page size, then smoothly scaled to the
        // 200 by 283 tile, ignoring the aspect ratio.
        QImage full(PageWidth, PageHeight, QImage::Format_RGB32);
        full.fill(Qt::white);
        {
            QPainter painter(&full);
            DrawMonthSheet(painter, context, page.FileName, page.Month, page.Year, page.Text, 3);
        }
        const QImage shrunk = full.scaled(200, 283, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage tile = RenderTilePreview(context, page);
        QCOMPARE(tile.size(), QSize(200, 283));
        // The tolerances admit small resampling differences between the two paths: a mean below 2
        // and no pixel off by 40 or more.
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
        // Two photos in one archive: the second is deleted later to check a drop of a thumbnail
        // whose file is gone.
        SaveArchivName(*t.Db, id, u"Strand"_s);
        SaveArchivPictures(*t.Db, u"Strand"_s, {stays, vanishes}, id);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Named<QComboBox>(&dialog, u"ComboBox_Archive"_s)->count(), 1);
        QCOMPARE(Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s)->GetThumbsCount(), 2);
        QCOMPARE(Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s)->ThumbsDragMode(), dmAutomatic);

        QVERIFY(WaitForPreviews(dialog));
        auto *strip = Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s);

        // A click opens a picture.
        TTileImage *march = TileImage(&dialog, 3);
        const QImage before = march->Picture();
        dialogs.OpenAnswers << QStringList{clicked};
        QTest::mouseClick(march, Qt::LeftButton);
        // Clicking a tile asks for exactly one file, in a single-selection dialog titled for
        // inserting a picture.
        QCOMPARE(dialogs.OpenRequests.size(), 1);
        QCOMPARE(dialogs.OpenRequests[0].Title, u"Bild einfügen..."_s);
        QVERIFY(!dialogs.OpenRequests[0].Multiple);
        QCOMPARE(TilePage(dialog, 3).FileName, clicked);
        QCOMPARE(march->toolTip(), u"geklickt.jpg"_s);
        QVERIFY(march->Picture() != before);

        // A thumbnail of the strip dropped onto a tile, as the tile reports the drag.
        TThumbItem *good = strip->ThumbItem(0);
        TThumbItem *gone = strip->ThumbItem(1);
        TTileImage *may = TileImage(&dialog, 5);
        bool accepted = false;
        // The drag is driven through the tile's signals. They take the dragged thumbnail or mime
        // data and report acceptance through the bool pointer.
        emit may->DragOverAsked(good, nullptr, &accepted);
        QVERIFY(accepted);
        QMimeData text;
        text.setText(stays);
        // Plain text is refused even when it names a real photo; only thumbnails here and file
        // URLs below are taken.
        emit may->DragOverAsked(nullptr, &text, &accepted);
        QVERIFY(!accepted);
        emit may->Dropped(good, nullptr);
        QCOMPARE(TilePage(dialog, 5).FileName, stays);
        // After the file is deleted, dropping its thumbnail changes nothing, and the tile keeps
        // the photo it had.
        QFile::remove(vanishes);
        emit may->Dropped(gone, nullptr);
        QCOMPARE(TilePage(dialog, 5).FileName, stays);

        // A file from the file manager, through the tile's drop events.
        TTileImage *june = TileImage(&dialog, 6);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(clicked)});
        // A drag enter followed by a drop, both carrying file URLs, is the sequence a file manager
        // sends.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(june, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(june, &drop);
        QCOMPARE(TilePage(dialog, 6).FileName, clicked);
        QMimeData letter;
        // A file that is not a picture is refused already at drag enter.
        letter.setUrls({QUrl::fromLocalFile(t.Dir.filePath(u"Kalender.dbs"_s))});
        QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &letter, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(TileImage(&dialog, 7), &refused);
        QVERIFY(!refused.isAccepted());

        // Typing a caption keeps it without drawing it; the button draws it.
        const QImage withoutCaption = march->Picture();
        TileEdit(&dialog, 3)->setText(u"Ostern am Meer"_s);
        QCOMPARE(TilePage(dialog, 3).Text, u"Ostern am Meer"_s);
        // The edit's tooltip follows its text, so a long caption can be read in full.
        QCOMPARE(TileEdit(&dialog, 3)->toolTip(), u"Ostern am Meer"_s);
        QCOMPARE(march->Picture(), withoutCaption);
        TileButton(&dialog, 3)->Click();
        QVERIFY(march->Picture() != withoutCaption);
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
        QVERIFY(WaitForPreviews(dialog));
        TTileImage *march = TileImage(&dialog, 3);
        QLineEdit *caption = TileEdit(&dialog, 3);
        const QImage withoutCaption = march->Picture();
        // The characters are typed one by one, and the picture must stay unchanged until the
        // caption is confirmed.
        QTest::keyClicks(caption, u"Ostern am Meer"_s);
        QCOMPARE(march->Picture(), withoutCaption);
        QTest::keyClick(caption, Qt::Key_Return);
        const QImage confirmed = march->Picture();
        QVERIFY(confirmed != withoutCaption);
        // Pressing the button after Enter gives the same picture, so both routes draw the caption
        // alike.
        TileButton(&dialog, 3)->Click();
        QCOMPARE(march->Picture(), confirmed);
        QCOMPARE(TilePage(dialog, 3).Text, u"Ostern am Meer"_s);
        // Return in the caption edit must not close the dialog through a default button.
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
        // The second path in this archive was never created on disk.
        SaveArchivPictures(*t.Db, u"Zwei"_s, {b, a + u".weg"_s}, second);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // When the dialog opens, the first archive is selected.
        QCOMPARE(dialog.SelectedArchivName(), u"Eins"_s);
        Named<QComboBox>(&dialog, u"ComboBox_Archive"_s)->setCurrentIndex(1);
        QCOMPARE(dialog.SelectedArchivID(), second);
        QStringList stored;
        // Once the second archive is shown, its stored list holds only the file that exists, not
        // only its strip.
        LoadArchivPictures(*t.Db, stored, second);
        QCOMPARE(stored, QStringList{b});
        QCOMPARE(Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s)->GetThumbsCount(), 1);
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
            // Files go to the months in order, so January gets jan and February feb; the empty
            // second list supplies no captions.
            dialog.ApplyProjekt({jan, feb}, {});
            TileEdit(&dialog, 2)->setText(u"Schnee"_s);
            // Arguments made only of spaces are refused and write no row. A null first argument
            // together with a name does save.
            QVERIFY(!dialog.SaveProjekt(u"  "_s, u"  "_s));
            QVERIFY(ProjektListEntries(*t.Db, TProjektMode::PM_CALENDAR).isEmpty());
            QVERIFY(dialog.SaveProjekt(QString(), u"Winter"_s));
            const auto entries = ProjektListEntries(*t.Db, TProjektMode::PM_CALENDAR);
            QCOMPARE(entries.size(), 1);
            id = entries.first().first;
        }
        TProjektData saved;
        QVERIFY(LoadProjekt(*t.Db, id, saved));
        // The third month's entry is an empty string: months without a photo are stored as empty
        // entries.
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
        // Every caption is filled first, so the reload must clear the captions of months the
        // shortened row no longer covers.
        for (int m = 1; m <= 12; ++m)
            TileEdit(&dialog, m)->setText(u"alt"_s);
        // The hook is registered before the key press. When the open dialog appears, it selects
        // the first project and accepts.
        WhenDialogShows<TDLG_Projekt_Open>([](TDLG_Projekt_Open *open) {
            auto *list = open->findChild<QListWidget *>();
            list->setCurrentRow(0);
            open->accept();
        });
        // Ctrl+O in any caption edit opens the project list.
        QTest::keyClick(TileEdit(&dialog, 4), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(TilePage(dialog, 1).FileName, feb);
        QCOMPARE(TilePage(dialog, 2).FileName, jan);
        QCOMPARE(TilePage(dialog, 1).Text, u"Eins"_s);
        QCOMPARE(TileEdit(&dialog, 1)->text(), u"Eins"_s);
        for (int m = 3; m <= 12; ++m) {
            QCOMPARE(TilePage(dialog, m).FileName, QString());
            QCOMPARE(TilePage(dialog, m).Text, QString());
        }
        QCOMPARE(TileImage(&dialog, 1)->toolTip(), u"feb.jpg"_s);
        QCOMPARE(TileImage(&dialog, 2)->toolTip(), u"Klicken Sie hier, um ein Bild einzufügen."_s);
        // An id with no stored row makes the load return false without showing a message.
        QVERIFY(!dialog.LoadProjekt(u"PR99999999"_s));
        QVERIFY(messages.Texts.isEmpty());
    }

    void keys()
    {
        TWorkflowFixture t;
        // Messages are answered No, so the close question asked on Escape keeps the dialog open.
        TMessageRecorder messages(TModalResult::No);
        TDialogRecorder dialogs;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        // At 900 pixels wide not all tiles fit, so the horizontal scroll bar has room to move.
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QScrollBar *bar = Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s)->horizontalScrollBar();
        QWidget *edit = TileEdit(&dialog, 1);
        // PageDown and Up scroll one tile (206 pixels) forward, while PageUp and Down scroll one
        // tile back. PageUp at the start stays at 0.
        QTest::keyClick(edit, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(edit, Qt::Key_PageDown);
        QCOMPARE(bar->value(), 206);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(bar->value(), 412);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(bar->value(), 206);
        // Shift or Alt held changes nothing; with Ctrl held only the Ctrl keys act.
        QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(bar->value(), 412);
        QTest::keyClick(edit, Qt::Key_PageUp, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(bar->value(), 206);
        QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(bar->value(), 206);
        // Twenty presses are more than the row needs, so the value stops at the maximum.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(edit, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(dialogs.HelpContexts, QList<int>{1006});
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(messages.Texts, QStringList{u"Wollen Sie den Assistenten wirklich verlassen?"_s});
        QVERIFY(dialog.isVisible());
        // Ctrl+P asks where to save a PDF. The proposed name ends in the year, and three PDF kinds
        // are offered, the plain one first.
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs.SaveRequests.size(), 1);
        QCOMPARE(dialogs.SaveRequests[0].FileName, u"Lumisto_2027"_s);
        QCOMPARE(dialogs.SaveRequests[0].Title, u"Speichern unter..."_s);
        QCOMPARE(dialogs.SaveRequests[0].Filters,
                 (QStringList{u"PDF-Dokument (*.pdf)"_s, u"PDF für die Druckerei (*.pdf)"_s,
                              u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s}));
        QCOMPARE(dialogs.SaveRequests[0].FilterIndex, 0);
        // No save answer was queued, so the request comes back empty and no job starts.
        QVERIFY(!dialog.ProgressAction());
        // Ctrl+J asks for a folder; this is also unanswered, so nothing is exported.
        QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(dialogs.FolderTitles, QStringList{u"Verzeichnis wählen..."_s});

        // Busy: every key is refused, and so is the close box.
        dialogs.SaveAnswers << TSaveFileAnswer{t.Dir.filePath(u"beschaeftigt"_s), 0};
        // With a save answer queued, Ctrl+Shift+P starts a job, which makes the dialog busy.
        QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dialog.ProgressAction());
        QCOMPARE(dialogs.SaveRequests.size(), 2);
        QVERIFY(!Named<TNoxToolBar>(&dialog, u"NoxToolBar_Menu"_s)->isEnabled());
        QVERIFY(!Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s)->isEnabled());
        const int position = bar->value();
        auto *archive = Named<QComboBox>(&dialog, u"ComboBox_Archive"_s);
        // The keys go to the archive combo box, since the tool bar and tile area are disabled.
        // While busy, none of them may scroll, ask, show help or start a save.
        QTest::keyClick(archive, Qt::Key_PageUp);
        QTest::keyClick(archive, Qt::Key_Escape);
        QTest::keyClick(archive, Qt::Key_F1);
        QTest::keyClick(archive, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(bar->value(), position);
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(dialogs.HelpContexts.size(), 1);
        QCOMPARE(dialogs.SaveRequests.size(), 2);
        // close() returns false while a job runs, and the dialog stays visible.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        // The Cancel button stops the job; no message follows a cancel.
        Named<TVistaQuadButton>(&dialog, u"Button_Cancel"_s)->Click();
        QVERIFY(WaitForJob(dialog));
        QVERIFY(!dialog.ProgressAction());
        QCOMPARE(messages.Texts.size(), 1);
        // From now on the close question is answered Yes, so Escape closes the dialog as rejected.
        messages.Answer = TModalResult::Yes;
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The archive strip pages through its photos by key while it has the
    // focus; the tiles stay where they are.
    void archiveStripPagesByKey()
    {
        TWorkflowFixture t;
        TMessageRecorder messages;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        QStringList photos;
        for (int i = 0; i < 40; ++i)
            photos << t.Photo(u"archiv%1.jpg"_s.arg(i), QColor::fromHsv(i * 9, 160, 200), QSize(64, 48));
        QString id;
        QVERIFY(SaveArchivName(*t.Db, id, u"Viele"_s));
        QVERIFY(SaveArchivPictures(*t.Db, u"Viele"_s, photos, id));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *strip = Named<TNoxFilesThumbs>(&dialog, u"ScrollBox_Archiv"_s);
        QCOMPARE(strip->GetThumbsCount(), 40);
        QScrollBar *stripBar = strip->verticalScrollBar();
        // The thumbnails are laid out asynchronously, so this waits until the strip can scroll by
        // more than a page.
        QTRY_VERIFY(stripBar->maximum() > stripBar->pageStep());
        QScrollBar *tilesBar = Named<QScrollArea>(&dialog, u"ScrollBox_Projekt"_s)->horizontalScrollBar();
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_PageDown);
        // One PageDown moves the strip by exactly one page step and leaves the tile area alone.
        QCOMPARE(stripBar->value(), stripBar->pageStep());
        QCOMPARE(tilesBar->value(), 0);
        QTest::keyClick(strip, Qt::Key_PageUp);
        QCOMPARE(stripBar->value(), 0);
        // Elsewhere the keys scroll the tiles, not the strip.
        QTest::keyClick(TileEdit(&dialog, 1), Qt::Key_PageDown);
        QCOMPARE(tilesBar->value(), 206);
        QCOMPARE(stripBar->value(), 0);
        QVERIFY(messages.Texts.isEmpty());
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
        // A different hue for each month makes every page distinct, which the cross-month check at
        // the end relies on.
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
        // The export is started from the menu action. The chosen name has no extension, and the
        // file appears with .pdf added.
        Trigger(&dialog, u"PM_Export_PDF"_s);
        QVERIFY(dialog.ProgressAction());
        QVERIFY(dialog.Job());
        QVERIFY(Named<TNoxProgressBar>(&dialog, u"Progress_Status"_s)->isVisible());
        QVERIFY(!dialog.close());
        QVERIFY(WaitForJob(dialog));
        QVERIFY(!dialog.ProgressAction());
        // The question to open the file is answered No, so nothing is opened.
        QCOMPARE(messages.Texts, QStringList{u"Die PDF-Datei wurde erstellt.\nSoll die Datei jetzt geöffnet werden?"_s});
        QVERIFY(QFileInfo::exists(pdf + u".pdf"_s));

        const QString cliPdf = t.Dir.filePath(u"cli.pdf"_s);
        // The command line reads a named settings file only when it is there;
        // an empty one gives the design of a first start.
        QFile emptySettings(settings);
        // Opening for append creates the file empty when it is missing, without writing anything
        // into it.
        QVERIFY(emptySettings.open(QIODevice::Append));
        emptySettings.close();
        const TCliRun run = RunLumistoCli({u"year"_s, u"--year"_s, QString::number(TestYear), u"--project"_s,
                                           projekt.Projekt_ID, u"--database"_s, t.Path, u"--settings"_s, settings,
                                           u"-o"_s, cliPdf},
                                          t.Dir.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        // Both PDFs are split into one image per page, so each month's output can be compared
        // separately.
        const QList<QImage> fromDialog = PdfPages(pdf + u".pdf"_s, t.Dir.filePath(u"dialog"_s));
        const QList<QImage> fromCli = PdfPages(cliPdf, t.Dir.filePath(u"cli"_s));
        QCOMPARE(fromDialog.size(), 12);
        QCOMPARE(fromCli.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const TPixelDifference difference = ComparePages(fromDialog[i], fromCli[i]);
            // Each month's page from the dialog must match the command line's page with a mean
            // difference below 1.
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
        // Records what the shell is asked to open, so the test sees whether an export offered to
        // show its result.
        TShellRecorder shell;
        const TStartDesign start(t.Dir.filePath(u"keine.ini"_s));
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString pdf = t.Dir.filePath(u"abgebrochen.pdf"_s);
        dialogs.SaveAnswers << TSaveFileAnswer{pdf, 0};
        Trigger(&dialog, u"PM_Export_PDF"_s);
        QVERIFY(Named<TVistaQuadButton>(&dialog, u"Button_Cancel"_s)->isVisible());
        // The spy is attached right after the trigger, while the job runs, so it catches the job's
        // Finished signal.
        QSignalSpy finished(dialog.Job(), &TYearJob::Finished);
        Named<TVistaQuadButton>(&dialog, u"Button_Cancel"_s)->Click();
        QVERIFY(finished.wait(300000));
        QCOMPARE(finished.first().at(0).value<TYearJobResult>(), TYearJobResult::Cancelled);
        QVERIFY(!dialog.ProgressAction());
        QVERIFY(!QFileInfo::exists(pdf));
        // Neither the target nor any partial or temporary PDF file, hidden ones included, may
        // remain after the cancel.
        QVERIFY(QDir(t.Dir.path()).entryList({u"*.pdf*"_s, u".*pdf*"_s}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(messages.Texts.isEmpty());
        QVERIFY(shell.Opened.isEmpty());

        // A cancelled JPG export replaces none of the files already there.
        const QString folder = t.Dir.filePath(u"jpg"_s);
        QDir().mkpath(folder);
        // This file has the name the export gives January 2027, and its content must survive the
        // cancelled export.
        QFile old(folder + u"/01-2027.jpg"_s);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        dialogs.FolderAnswers << folder;
        Trigger(&dialog, u"PM_Export_JPG"_s);
        QSignalSpy jpgFinished(dialog.Job(), &TYearJob::Finished);
        Named<TVistaQuadButton>(&dialog, u"Button_Cancel"_s)->Click();
        QVERIFY(jpgFinished.wait(300000));
        QCOMPARE(jpgFinished.first().at(0).value<TYearJobResult>(), TYearJobResult::Cancelled);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"01-2027.jpg"_s});
        QCOMPARE(ReadAll(folder + u"/01-2027.jpg"_s), QByteArray("alt"));

        // The JPG export into a folder, then the question to show it.
        dialogs.FolderAnswers << folder;
        Trigger(&dialog, u"PM_Export_JPG"_s);
        QVERIFY(WaitForJob(dialog));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 12);
        QVERIFY(QFileInfo::exists(folder + u"/01-2027.jpg"_s));
        // The single recorded shell call opens the output folder with an explore command.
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
        // Only files named for pages of the exported year count as conflicts; 03-2026.jpg belongs
        // to another year.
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
        Trigger(&dialog, u"PM_Export_JPG"_s);
        QVERIFY(WaitForJob(dialog));
        QVERIFY(!dialog.ProgressAction());
        QVERIFY(!messages.Texts.isEmpty());
        // The question lists the conflicting names in month order.
        QCOMPARE(messages.Texts.first(), u"Im Ordner \"%1\" gibt es bereits: 03-2027.jpg, 11-2027.jpg. "
                                         u"Überschreiben?"_s.arg(folder));
        const bool replaced = TModalResult(answer) == TModalResult::Yes;
        // Yes gives twelve new pages plus last year's file, 13 in all. No leaves the three old
        // files, so no page is written.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), replaced ? 13 : 3);
        QCOMPARE(ReadAll(folder + u"/03-2027.jpg"_s) == "alt", !replaced);
        QCOMPARE(ReadAll(folder + u"/03-2026.jpg"_s), QByteArray("alt"));
    }

    void printsThroughTheQueue()
    {
        // The queue name comes from the environment and falls back to a default queue.
        const QString queue = qEnvironmentVariable("LUMISTO_TEST_PRINTER", u"KalenderPDF"_s);
        const bool cups = Run(u"lpstat"_s, {u"-r"_s}).contains(u"is running"_s);
        // When the variable is set, a scheduler is required, so a missing one fails the test
        // instead of skipping it.
        if (!cups && qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))
            QFAIL("scripts/with-cups.sh ran the tests, but no CUPS scheduler is reachable.");
        if (!cups)
            QSKIP("No CUPS scheduler is reachable (lpstat -r); run the tests through scripts/with-cups.sh.");
        // The options select the printer by its position in the printer name list, so the queue
        // must be present there.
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
        Trigger(&dialog, u"PM_Export_Print"_s);
        QVERIFY(dialog.Job());
        // The spy is attached right after the trigger. PageStarted carries the page number, and
        // the last one must be 12.
        QSignalSpy pages(dialog.Job(), &TYearJob::PageStarted);
        QCOMPARE(Named<QLabel>(&dialog, u"Label_Status"_s)->text(), u" Kalender wird gedruckt... "_s);
        QVERIFY(WaitForJob(dialog));
        QCOMPARE(messages.Texts, QStringList{u"Die Seiten wurden gedruckt."_s});
        QCOMPARE(pages.size(), 12);
        QCOMPARE(pages.last().at(0).toInt(), 12);
        const QString folder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
        const QString pdf = WaitForCupsPdf(folder, u"2093"_s, queue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + folder));
        const QString info = Run(u"pdfinfo"_s, {pdf});
        // The PDF is removed before the page count is checked, so a failing check leaves no file
        // for the next run.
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
        // The reference JPGs are written before the job, with the design unchanged.
        WriteYearJpgs(expected, context, pages, {});

        TYearJob job(TYearJobKind::Jpg, fromJob, context, pages);
        QSignalSpy finished(&job, &TYearJob::Finished);
        QVERIFY(job.Start());
        // The window's design record changes while the job runs.
        ApplyPreset(start.Design, 7);
        start.Options.PageMargin = 4;
        QVERIFY(finished.wait(300000));
        QCOMPARE(finished.first().at(0).value<TYearJobResult>(), TYearJobResult::Done);
        // Written after the change, this shows that the change does reach drawing that begins
        // later.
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
        // Cancel is connected to PageStarted, so it fires as the only page begins drawing, yet the
        // job still reports Done and writes the file.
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
        // The chosen name has no extension; the dialog adds .pdf and finds the file that already
        // exists.
        dialogs.SaveAnswers << TSaveFileAnswer{t.Dir.filePath(u"da"_s), 0};
        Trigger(&dialog, u"PM_Export_PDF"_s);
        // The question shows the full path with the platform's native separators.
        QCOMPARE(messages.Texts,
                 QStringList{u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(QDir::toNativeSeparators(pdf))});
        // The No answer means no job is started, and the existing file keeps its old content.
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
        // The file name holds Polish letters, which a path stored in the database could not keep.
        const QString polish = t.Photo(u"Łódź.jpg"_s);
        TDLG_Projekt dialog(*t.Db, start.Design, start.Options);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialogs.OpenAnswers << QStringList{polish};
        QTest::mouseClick(TileImage(&dialog, 3), Qt::LeftButton);
        QCOMPARE(messages.Texts.size(), 1);
        // The message names the refused path, and March stays without a photo.
        QVERIFY2(messages.Texts[0].contains(QDir::toNativeSeparators(polish)), qPrintable(messages.Texts[0]));
        QVERIFY(TilePage(dialog, 3).FileName.isEmpty());
    }
};

QTEST_MAIN(TestProjekt)
#include "tst_projekt.moc"
