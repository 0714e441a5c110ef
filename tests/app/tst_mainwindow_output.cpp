/*
 * The tests prepare a home folder once per test, then check that the main window's export and
 * print show the same month sheet as the command-line renderer drew from the same settings and
 * database. init sets a design, a photo and a caption through a first window and closes it, then
 * runs the CLI render into FCliPage; each test opens a fresh window over those files. Save dialogs
 * and message boxes are answered by the fixture's recorders, so FDialogs->SaveRequests and
 * FMessages->Texts show what the user was asked. The print test needs a reachable CUPS scheduler
 * with a PDF-writing queue.
 */
#include "AppTestSupport.h"
#include "CliProcess.h"
#include "DialogRecorders.h"
#include "Output_Print.h"
#include "Output_Shell.h"
#include "Output_Export.h"
#include "PdfTools.h"
#include "Unit_Var.h"
#include "PixelCompare.h"
#include "TestRecorders.h"
#include "TVistaQuadButton.h"
#include "../output/OutputTestSupport.h"

#include <QComboBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {
// Returns the program's standard output, or an empty string when it does not finish within 60
// seconds; an empty answer makes "lpstat -r" read as no scheduler and "lpstat -o" read as an empty
// queue.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of a PDF as an image, by poppler's renderer.
QImage PdfPage(const QString &pdf, const QString &prefix)
{
    QProcess process;
    // At 40 dpi, and -singlefile keeps pdftoppm from adding a page number, so the image lands
    // exactly at prefix plus ".png"; a failed run leaves no file, and the returned QImage is then
    // null.
    process.start(u"pdftoppm"_s, {u"-r"_s, u"40"_s, u"-png"_s, u"-singlefile"_s, pdf, prefix});
    if (!process.waitForFinished(60000))
        return {};
    return QImage(prefix + u".png"_s);
}
} // namespace

class tst_mainwindow_output : public QObject, protected TMainWindowFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every question is answered No unless a test says otherwise, which is why the overwrite
        // test finds the old bytes and no exported PDF is opened.
        SetUpWindowTest(TModalResult::No);
        const TStartPaths paths = FHome->Paths();
        {
            // The window is destroyed at the end of this block, before the CLI runs, so the CLI
            // reads the settings and database that this closed window left behind.
            auto window = OpenWindow(paths);
            QVERIFY(window);
            window->ApplyDesign(4);
            window->Options().PictureFile = WritePhoto(FHome->Path(u"foto.jpg"_s));
            window->Document().Edit([](TDesignData &design) { design.CalendarText = u"Ausgabe"_s; });
            // Kept so the CLI renders the same month as the window, and so the save dialog's
            // proposed name can be checked.
            FMonth = window->Options().CurrentMonth;
            FYear = window->Options().CurrentYear;
        }
        FCliPage = FHome->Path(u"cli.png"_s);
        const TCliRun cli = RunLumistoCli({u"render"_s, u"--month"_s, QString::number(FMonth), u"--year"_s,
                                           QString::number(FYear), u"--settings"_s, paths.SettingsFile(),
                                           u"--database"_s, paths.DatabaseFile(), u"-o"_s, FCliPage},
                                          FHome->Dir.path());
        QVERIFY2(cli.Status == 0, qPrintable(cli.Err));
        // Drops the notes from the set-up window, so each test counts only its own messages.
        FMessages->Texts.clear();
    }
    void cleanup() { TearDownWindowTest(); }

    void exportWritesTheSheetOfTheCommandLine_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("questions");
        // The filter is the index into the dialog's filter list; a typed name without an extension
        // takes the filter's, and only the PDF row expects one message, the question asked after
        // the PDF is written.
        QTest::newRow("JPG") << 0 << u"januar"_s << u"januar.jpg"_s << 0;
        QTest::newRow("BMP") << 1 << u"blatt.BMP"_s << u"blatt.BMP"_s << 0;
        QTest::newRow("JPG name decides over the PNG filter") << 2 << u"blatt.jpg"_s << u"blatt.jpg"_s << 0;
        QTest::newRow("PDF") << 3 << u"blatt"_s << u"blatt.pdf"_s << 1;
    }
    void exportWritesTheSheetOfTheCommandLine()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(int, questions);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        QStringList opened;
        // Records paths instead of opening a viewer; the previous handler comes back straight
        // after the click so later code is not affected.
        const TShellOpenHandler previous = SetShellOpenHandler([&](const QString &path, TShellVerb) { opened.append(path); });
        FDialogs->SaveAnswers = {TSaveFileAnswer{FHome->Path(typed), filter}};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        SetShellOpenHandler(previous);
        QCOMPARE(FDialogs->SaveRequests.size(), 1);
        const TSaveFileRequest request = FDialogs->SaveRequests.first();
        QCOMPARE(request.Title, u"Speichern unter..."_s);
        // QString::arg does not pad, so for January 2027 the proposed name is "Kalender_2027-1".
        QCOMPARE(request.FileName, u"Kalender_%1-%2"_s.arg(FYear).arg(FMonth));
        QCOMPARE(request.Filters, (QStringList{u"JPG-Bild (*.jpg)"_s, u"BMP-Bild (*.bmp)"_s, u"PNG-Bild (*.png)"_s,
                                               u"PDF-Dokument (*.pdf)"_s, u"PDF für die Druckerei (*.pdf)"_s,
                                               u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s}));
        QCOMPARE(FMessages->Texts.size(), questions);
        QVERIFY(opened.isEmpty());
        const QString path = FHome->Path(written);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // A PDF is compared by its first page rendered through pdftoppm, written as pdf.png in the
        // home folder.
        const QImage page = filter == 3 ? PdfPage(path, FHome->Path(u"pdf"_s)) : QImage(path);
        QVERIFY(!page.isNull());
        const TPixelDifference difference = ComparePages(page, QImage(FCliPage));
        QVERIFY2(difference.Mean < 2.5 && difference.Worst < 70, qPrintable(difference.Describe()));
    }

    // The print-shop PDF draws the sheet anew: A4 trimmed from a page with bleed, text as text.
    void exportForThePrintShop()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        FDialogs->SaveAnswers = {TSaveFileAnswer{FHome->Path(u"druckerei"_s), 4}};
        window->TB_SaveClick();
        QCOMPARE(FDialogs->SaveRequests.size(), 1);
        QCOMPARE(FDialogs->SaveRequests.first().Filters.value(4), u"PDF für die Druckerei (*.pdf)"_s);
        // The print-shop PDF raises only the PDF-created question, answered No by the fixture.
        QCOMPARE(FMessages->Texts, QStringList{PdfCreatedQuestion()});
        const QString path = FHome->Path(u"druckerei.pdf"_s);
        const QList<double> trim = PdfPageBox(path, u"TrimBox"_s);
        const QList<double> media = PdfPageBox(path, u"MediaBox"_s);
        QCOMPARE(trim.size(), 4);
        QCOMPARE(media.size(), 4);
        // 3 mm in points is 3 × 72 / 25.4 ≈ 8.50; A4's 210 mm is ≈ 595.28 pt, so the trim box must
        // be that wide and start one bleed inside the media box, within 0.02 pt.
        const double bleed = 3 * 72 / 25.4;
        QVERIFY(qAbs(trim.at(2) - trim.at(0) - 210 * 72 / 25.4) < 0.02);
        QVERIFY(qAbs(trim.at(0) - media.at(0) - bleed) < 0.02);
        // Finding the month name and year through pdftotext shows the caption is stored as text,
        // not only drawn as pixels.
        QVERIFY(RunPdfTool(u"pdftotext"_s, {path, u"-"_s}).contains(MonthName(FMonth) + u' ' + QString::number(FYear)));
    }

    void exportAsksBeforeOverwriting()
    {
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const QString path = FHome->Path(u"alt.png"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
        file.close();
        FDialogs->SaveAnswers = {TSaveFileAnswer{path, 2}};
        window->TB_SaveClick();
        // With the fixture answering No, the question is the only message and the file keeps its
        // three bytes.
        QCOMPARE(FMessages->Texts, QStringList{u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(path)});
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("alt"));
    }

    // A page saved over its own photo would destroy it: refused, whatever the answer.
    void exportNeverReplacesItsOwnPictures_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the photo") << u"foto.jpg"_s;
        QTest::newRow("the background picture") << u"hinten.jpg"_s;
        QTest::newRow("a link to the photo") << u"verweis.jpg"_s;
    }
    void exportNeverReplacesItsOwnPictures()
    {
        QFETCH(QString, chosen);
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        const QString back = WritePhoto(FHome->Path(u"hinten.jpg"_s), QSize(300, 200));
        window->Document().Edit([&](TDesignData &design) { design.BackPicture = back; });
        // A symbolic link, so the refusal has to look through the link to the real photo.
        QVERIFY(QFile::link(FHome->Path(u"foto.jpg"_s), FHome->Path(u"verweis.jpg"_s)));
        const QString target = FHome->Path(chosen);
        const QByteArray before = ReadAll(target);
        // Yes to every question, so the unchanged bytes show the save is refused outright rather
        // than declined by the user.
        FMessages->Answer = TModalResult::Yes;
        FDialogs->SaveAnswers = {TSaveFileAnswer{target, 0}};
        window->TB_SaveClick();
        QCOMPARE(FMessages->Texts.size(), 1);
        QVERIFY2(FMessages->Texts.first().contains(u"ist zugleich eine Eingabe"_s), qPrintable(FMessages->Texts.first()));
        QCOMPARE(ReadAll(target), before);
    }

    void printSendsTheSheetOfTheCommandLine()
    {
        const QString queue = TestPrinterName();
        const QString outFolder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
        if (!Run(u"lpstat"_s, {u"-r"_s}).contains(u"is running"_s)) {
            // Under the CUPS wrapper a missing scheduler is a failure; elsewhere the test is
            // skipped.
            if (qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))
                QFAIL("scripts/with-cups.sh ran the tests, but no CUPS scheduler is reachable.");
            QSKIP("No CUPS scheduler is reachable; run the tests through scripts/with-cups.sh.");
        }
        QVERIFY2(!QPrinterInfo::printerInfo(queue).isNull(), qPrintable(queue));
        auto window = OpenWindow(FHome->Paths());
        QVERIFY(window);
        // One second earlier so a PDF stamped within the same second as the click still passes the
        // >= check below.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QString dialogName;
        // Runs once the print dialog's event loop is going: it records which dialog is modal,
        // selects the test queue and presses Print.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialogName = dialog->objectName();
            auto *printers = dialog->findChild<QComboBox *>(u"ComboBox_Printer"_s);
            printers->setCurrentIndex(printers->findText(queue));
            dialog->findChild<TVistaQuadButton *>(u"Button_Print"_s)->Click();
        });
        window->TB_PrintClick();
        QCOMPARE(dialogName, u"TDLG_Print"_s);
        // The chosen printer is remembered as its index in PrinterNames.
        QCOMPARE(window->Options().PrinterIndex, PrinterNames().indexOf(queue));
        QVERIFY2(FMessages->Texts.isEmpty(), qPrintable(FMessages->Texts.join(u'\n')));

        QString pdf;
        QDeadlineTimer deadline(std::chrono::minutes(3));
        // Polls every 500 ms for up to three minutes for the newest matching PDF written after the
        // click, taken only once the queue has no jobs left, after a further 500 ms pause.
        while (pdf.isEmpty() && !deadline.hasExpired()) {
            const QFileInfoList files =
                QDir(outFolder).entryInfoList({u"*Nox_Kalender*.pdf"_s}, QDir::Files, QDir::Time);
            if (!files.isEmpty() && files.first().lastModified() >= started
                && Run(u"lpstat"_s, {u"-o"_s, queue}).trimmed().isEmpty()) {
                QThread::msleep(500);
                pdf = files.first().filePath();
            } else {
                QThread::msleep(500);
            }
        }
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + outFolder));
        const QImage printed = PdfPage(pdf, FHome->Path(u"print"_s));
        // Removed so a later run cannot pick up this file as its own output.
        QFile::remove(pdf);
        QVERIFY(!printed.isNull());
        // The page fills the printer's printable area: compare that part of the paper.
        // That area is the paper less what the printer cannot reach.
        const std::unique_ptr<QPrinter> printer = MakePrinter(queue);
        QPageLayout layout = printer->pageLayout();
        // With the margins at their minimum, paintRect is the part of the paper the printer can
        // reach, which is where the sheet is placed.
        layout.setMargins(layout.minimumMargins());
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const QRectF area = layout.paintRect(QPageLayout::Point);
        // From points to rendered pixels: A4's 595.28 pt wide page comes out about 331 px wide at
        // 40 dpi, so sx ≈ 0.556.
        const double sx = printed.width() / paper.width();
        const double sy = printed.height() / paper.height();
        const QImage filled = printed.copy(QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toRect());
        filled.save(FHome->Path(u"filled.png"_s));
        const TPixelDifference difference = ComparePages(filled, QImage(FCliPage));
        // Looser limits than for export, since the sheet passes through the print path and a
        // second PDF render.
        QVERIFY2(difference.Mean < 4.0 && difference.Worst < 90, qPrintable(difference.Describe()));
    }

private:
    // The command-line sheet every output is compared with, written by init.
    QString FCliPage;
    int FMonth = 0;
    int FYear = 0;
};

QTEST_MAIN(tst_mainwindow_output)
#include "tst_mainwindow_output.moc"
