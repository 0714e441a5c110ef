/*
 * Tests the printing layer against the system's printer list and, for most tests, a CUPS queue
 * whose output cups-pdf turns into PDF files. The tests cover how a printer index maps to a name,
 * that an unknown printer name fails, that a year prints twelve A4 portrait pages with progress
 * for each, that a page failing part way ends the job with only the earlier pages, that paper
 * size, orientation and copies reach the job, and that a queue refusing the job raises an error
 * naming it. initTestCase fills FPages with twelve flat-coloured photos for year FYear. The CUPS
 * tests start with REQUIRE_CUPS_QUEUE(FCups) and read their output back through TakeCupsPdf, which
 * also deletes the file.
 */
#include "CupsTestSupport.h"
#include "LumistoError.h"
#include "Output_Print.h"
#include "PdfInspect.h"
#include "Platform_Message.h"
#include "TestRecorders.h"
#include "Unit_Presets.h"
#include "Unit_Var.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_OutputPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // FQueue keeps the queue's name, which every MakePrinter call below is given.
        FCups = TCupsQueue::FromEnvironment();
        FQueue = FCups.Name;
        ApplyPreset(FDesign, 1);
        // With the sample photo off, each page uses the photo file listed for it in FPages.
        FOptions.UseSamplePhoto = false;
        QVERIFY(FDir.isValid());
        for (int month = 1; month <= 12; ++month) {
            QImage photo(400, 300, QImage::Format_RGB32);
            // Hue (month - 1) * 30 gives twelve distinct hues: 0 for January up to 330 for
            // December.
            photo.fill(QColor::fromHsv((month - 1) * 30, 200, 220));
            const QString file = FDir.filePath(u"foto%1.jpg"_s.arg(month));
            QVERIFY(photo.save(file, "JPEG", 90));
            // Every page carries FYear, so the year's job title contains that number and
            // TakeCupsPdf can find its file by it.
            FPages.append({file, month, FYear, u"Bild %1"_s.arg(month)});
        }
    }

    void printerIndex_data()
    {
        // The rows depend on how many printers exist when the data function runs.
        const int count = int(PrinterNames().size());
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one past the list") << count << false;
        QTest::newRow("far beyond the list") << count + 100 << false;
        // -1 means no printer chosen, so -2 is the nearest index that must be rejected.
        QTest::newRow("negative other than -1") << -2 << false;
        // With no printers at all, no index is valid, so only the rows that expect an exception
        // exist.
        if (count > 0) {
            QTest::newRow("last printer") << count - 1 << true;
            // None chosen: the system's default, or the first printer as the print dialog offers it.
            QTest::newRow("none chosen") << -1 << true;
        }
    }

    void printerIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, valid);
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(ELumistoError, PrinterNameForIndex(index));
            return;
        }
        // Mirrors the expected choice for -1: the default printer's name if one is set, otherwise
        // the first name in the list.
        const QString fallback = QPrinterInfo::defaultPrinterName().isEmpty() ? PrinterNames().constFirst()
                                                                             : QPrinterInfo::defaultPrinterName();
        QCOMPARE(PrinterNameForIndex(index), index == -1 ? fallback : PrinterNames().at(index));
    }

    void unknownPrinterPrintsNothing()
    {
        // The process id in the name keeps it from matching a real queue.
        QVERIFY_THROWS_EXCEPTION(ELumistoError,
                                 MakePrinter(u"Kein-Drucker-%1"_s.arg(QCoreApplication::applicationPid())));
    }

    void printYearToCups()
    {
        REQUIRE_CUPS_QUEUE(FCups);
        // Nothing asked or told: the window shows YearPrintedMessage() itself.
        TMessageRecorder messages(TModalResult::Yes);
        QList<int> progress;
        const std::unique_ptr<QPrinter> printer = MakePrinter(FQueue);
        // The callback receives each page number as it is printed, so progress must come out as 1
        // to 12 in order.
        PrintYear(*printer, {FDesign, FOptions, nullptr}, FPages, [&](int page) { progress.append(page); });
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(messages.Texts, QStringList());
        QCOMPARE(YearPrintedMessage(), u"Die Seiten wurden gedruckt."_s);

        // The year number is the token that identifies this job's PDF in the cups-pdf folder.
        const TPdfInfo info = TakeCupsPdf(QString::number(FYear));
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 12);
        const QList<double> box = info.Pages.first().MediaBox;
        QCOMPARE(box.size(), 4);
        // A MediaBox is x0, y0, x1, y1 in points. A4 portrait is about 595 by 842, and the
        // tolerance of 2 absorbs rounding.
        QVERIFY2(qAbs(box.at(2) - box.at(0) - 595) < 2 && qAbs(box.at(3) - box.at(1) - 842) < 2, "A4 portrait");
    }

    void failingPage_data()
    {
        QTest::addColumn<int>("failingPage");
        // Page 1 is made before the job begins: nothing reaches the spooler.
        QTest::newRow("first page") << 1;
        // A later page ends the job with the pages made before it, and no empty one.
        QTest::newRow("third page") << 3;
    }

    void failingPage()
    {
        QFETCH(int, failingPage);
        REQUIRE_CUPS_QUEUE(FCups);
        // Year and failing page in the title keep the two rows, and concurrent runs, from finding
        // each other's job.
        const QString title = u"Lumisto-Abbruch-%1-%2"_s.arg(FYear).arg(failingPage);
        QString message;
        const std::unique_ptr<QPrinter> printer = MakePrinter(FQueue);
        try {
            // Five pages are asked for. The callback throws on the chosen page, and the exception
            // must reach the caller unchanged.
            PrintPages(*printer, title, 5, [failingPage](int page, QImage &raster) {
                if (page == failingPage)
                    throw ELumistoError(u"Seite kaputt"_s);
                raster.fill(Qt::darkCyan);
            });
        } catch (const ELumistoError &e) {
            message = e.Message();
        }
        QCOMPARE(message, u"Seite kaputt"_s);
        // When page 1 fails, no job with this title may appear in the queue at all.
        if (failingPage == 1) {
            // Qt hands a job to CUPS when its document ends: none was begun.
            for (const TCupsJob &job : CupsJobs(FQueue))
                QVERIFY2(job.Title != title, qPrintable(u"job %1 reached CUPS"_s.arg(job.Id)));
            return;
        }
        const TPdfInfo info = TakeCupsPdf(title);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        // Example: failing page 3 leaves pages 1 and 2 in the PDF.
        QCOMPARE(info.Pages.size(), failingPage - 1);
    }

    void printerSettingsReachTheJob()
    {
        REQUIRE_CUPS_QUEUE(FCups);
        // What the printer's properties dialog sets on the printer object.
        const QString title = u"Lumisto-A5-%1"_s.arg(FYear);
        const std::unique_ptr<QPrinter> printer = MakePrinter(FQueue);
        printer->setPageSize(QPageSize(QPageSize::A5));
        printer->setPageOrientation(QPageLayout::Landscape);
        // cups-pdf writes each copy out, so two copies of one page come back as two PDF pages.
        printer->setCopyCount(2);
        PrintPages(*printer, title, 1, [](int, QImage &raster) { raster.fill(Qt::darkCyan); });
        const TPdfInfo info = TakeCupsPdf(title);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 2);
        const QList<double> box = info.Pages.first().MediaBox;
        QCOMPARE(box.size(), 4);
        // Two copies on A5, and portrait whatever the dialog chose.
        QVERIFY2(qAbs(box.at(2) - box.at(0) - 420) < 2 && qAbs(box.at(3) - box.at(1) - 595) < 2,
                 qPrintable(u"media box %1 x %2"_s.arg(box.at(2) - box.at(0)).arg(box.at(3) - box.at(1))));
    }

    void refusedJobIsAnError_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("reason");
        // The queue says it takes no jobs: known before anything is rendered.
        QTest::newRow("queue rejects jobs") << QStringList{u"cupsreject"_s} << u"keine Aufträge"_s;
        // The queue takes jobs, but not this user's: CUPS refuses the job itself.
        const passwd *user = ::getpwuid(::geteuid());
        // getpwuid returns null when the effective uid has no passwd entry; the deny row needs the
        // user name.
        QVERIFY(user);
        QTest::newRow("user not allowed")
            << QStringList{u"lpadmin"_s, u"-u"_s, u"deny:"_s + QString::fromLocal8Bit(user->pw_name)} << u"abgelehnt"_s;
    }

    void refusedJobIsAnError()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, reason);
        REQUIRE_CUPS_QUEUE(FCups);
        // The queue name is made unique by the process id. The queue exists only for this test, so
        // denying it harms no other test.
        const TTemporaryQueue queue(u"LumistoTest%1"_s.arg(QCoreApplication::applicationPid()));
        QVERIFY2(queue.Ready, "lpadmin could not add the test's own queue");
        QProcess command;
        // takeFirst leaves only the arguments in setup. For example, {"lpadmin", "-u",
        // "deny:name"} runs lpadmin -p <queue> -u deny:name, while cupsreject is given just the
        // queue name.
        const QString program = setup.takeFirst();
        command.start(program, program == u"lpadmin"_s ? QStringList{u"-p"_s, queue.Name} + setup
                                                      : QStringList{queue.Name});
        QVERIFY(command.waitForFinished(30000) && command.exitCode() == 0);

        QString message;
        int rendered = 0;
        try {
            // Built straight from the printer info so that PrintPages meets the refusing queue
            // itself.
            QPrinter printer(QPrinterInfo::printerInfo(queue.Name), QPrinter::HighResolution);
            QCOMPARE(printer.printerName(), queue.Name);
            PrintPages(printer, u"Abgelehnt"_s, 1, [&](int, QImage &raster) {
                ++rendered;
                raster.fill(Qt::darkCyan);
            });
        } catch (const ELumistoError &e) {
            message = e.Message();
        }
        QVERIFY2(message.contains(queue.Name) && message.contains(reason), qPrintable(message));
        // A rejecting queue may be detected before any page is drawn (0) or only when the finished
        // job is handed over (1), never later.
        QVERIFY(rendered <= 1);
    }

private:
    /// The PDF cups-pdf made of the job whose title holds token, read and
    /// removed; not Valid, with the reason, when none came.
    TPdfInfo TakeCupsPdf(const QString &token) const
    {
        // An empty path means that no file for the token appeared.
        const QString pdf = WaitForCupsPdf(FCups, token);
        if (pdf.isEmpty()) {
            TPdfInfo none;
            none.Error = u"no PDF from cups-pdf in "_s + FCups.OutFolder;
            return none;
        }
        TPdfInfo info = InspectPdf(pdf);
        // The file is deleted once it has been read, valid or not, so a later wait for the same
        // token cannot find it.
        QFile::remove(pdf);
        return info;
    }

    // A year no one prints, so the job's file is ours alone.
    const int FYear = 3000 + int(QCoreApplication::applicationPid() % 5000);
    TCupsQueue FCups;
    QString FQueue;
    TDesignData FDesign;
    TProgramOptions FOptions;
    QTemporaryDir FDir;
    QList<TYearPage> FPages;
};

QTEST_MAIN(tst_OutputPrint)
#include "tst_OutputPrint.moc"
