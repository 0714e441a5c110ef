#include "LumistoError.h"
#include "Output_Print.h"
#include "PdfInspect.h"
#include "Platform_Message.h"
#include "Unit_Presets.h"
#include "Unit_Var.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString LpstatOutput(const QStringList &arguments)
{
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, arguments);
    if (!lpstat.waitForFinished(10000))
        return {};
    return QString::fromUtf8(lpstat.readAllStandardOutput());
}

bool SchedulerRunning()
{
    return LpstatOutput({u"-r"_s}).contains(u"is running"_s);
}

/// Waits until cups-pdf has written a complete PDF whose name holds token and
/// the queue is empty; the PDF's path or empty after the deadline.
QString WaitForCupsPdf(const QString &folder, const QString &token, const QString &queue)
{
    QDeadlineTimer deadline(std::chrono::minutes(4));
    while (!deadline.hasExpired()) {
        const QStringList files = QDir(folder).entryList({u"*"_s + token + u"*.pdf"_s}, QDir::Files, QDir::Time);
        if (!files.isEmpty() && LpstatOutput({u"-o"_s, queue}).trimmed().isEmpty()) {
            const QString path = QDir(folder).filePath(files.first());
            if (InspectPdf(path).Valid)
                return path;
        }
        QThread::msleep(500);
    }
    return {};
}

} // namespace

// Skips without a scheduler unless with-cups.sh promised one; a scheduler without the test queue is a fault of the setup.
#define REQUIRE_QUEUE()                                                                                     \
    do {                                                                                                    \
        if (!FCups && qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))                                   \
            QFAIL("scripts/with-cups.sh ran the tests, but no CUPS scheduler is reachable.");                 \
        if (!FCups)                                                                                         \
            QSKIP("No CUPS scheduler is reachable (lpstat -r); run the tests through scripts/with-cups.sh."); \
        if (QPrinterInfo::printerInfo(FQueue).isNull())                                                     \
            QFAIL(qPrintable(u"CUPS runs but has no queue \"%1\"; scripts/with-cups.sh adds it."_s.arg(FQueue))); \
    } while (false)

class tst_OutputPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FQueue = qEnvironmentVariable("LUMISTO_TEST_PRINTER", u"KalenderPDF"_s);
        FOutFolder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
        FCups = SchedulerRunning();
        ApplyPreset(FDesign, 1);
        FOptions.UseSamplePhoto = false;
        QVERIFY(FDir.isValid());
        for (int month = 1; month <= 12; ++month) {
            QImage photo(400, 300, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv((month - 1) * 30, 200, 220));
            const QString file = FDir.filePath(u"foto%1.jpg"_s.arg(month));
            QVERIFY(photo.save(file, "JPEG", 90));
            FPages.append({file, month, FYear, u"Bild %1"_s.arg(month)});
        }
    }

    void printerIndex_data()
    {
        const int count = int(PrinterNames().size());
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one past the list") << count << false;
        QTest::newRow("far beyond the list") << count + 100 << false;
        QTest::newRow("negative other than -1") << -2 << false;
        if (count > 0)
            QTest::newRow("last printer") << count - 1 << true;
    }

    void printerIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, valid);
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(ELumistoError, PrinterNameForIndex(index));
            return;
        }
        QCOMPARE(PrinterNameForIndex(index), PrinterNames().at(index));
    }

    void unknownPrinterPrintsNothing()
    {
        int rendered = 0;
        QVERIFY_THROWS_EXCEPTION(ELumistoError,
                                 PrintPages(u"Kein-Drucker-%1"_s.arg(QCoreApplication::applicationPid()),
                                            u"Test"_s, 3, [&](int, QImage &) { ++rendered; }));
        QCOMPARE(rendered, 0);
    }

    void printYearToCups()
    {
        REQUIRE_QUEUE();
        QStringList messages;
        const TMessageBoxHandler previous = SetMessageBoxHandler(
            [&](const QString &text, TMsgDlgType, int, TMsgButtons, int) {
                messages.append(text);
                return TModalResult::OK;
            });
        QList<int> progress;
        try {
            PrintYear(FQueue, {FDesign, FOptions, nullptr}, FPages, [&](int page) { progress.append(page); });
        } catch (...) {
            SetMessageBoxHandler(previous);
            throw;
        }
        SetMessageBoxHandler(previous);
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(messages, QStringList{u"Die Seiten wurden gedruckt."_s});

        const QString pdf = WaitForCupsPdf(FOutFolder, QString::number(FYear), FQueue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + FOutFolder));
        const TPdfInfo info = InspectPdf(pdf);
        QFile::remove(pdf);
        QCOMPARE(info.Pages.size(), 12);
        const QList<double> box = info.Pages.first().MediaBox;
        QCOMPARE(box.size(), 4);
        QVERIFY2(qAbs(box.at(2) - box.at(0) - 595) < 2 && qAbs(box.at(3) - box.at(1) - 842) < 2, "A4 portrait");
    }

    void failingPageEndsTheJob()
    {
        REQUIRE_QUEUE();
        const QString title = u"Lumisto-Abbruch-%1"_s.arg(FYear);
        QString message;
        try {
            PrintPages(FQueue, title, 5, [](int page, QImage &raster) {
                if (page == 3)
                    throw ELumistoError(u"Seite 3 kaputt"_s);
                raster.fill(Qt::darkCyan);
            });
        } catch (const ELumistoError &e) {
            message = e.Message();
        }
        QCOMPARE(message, u"Seite 3 kaputt"_s);
        // The spooler got the two pages made before the failure, and no empty one.
        const QString pdf = WaitForCupsPdf(FOutFolder, title, FQueue);
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF from cups-pdf in "_s + FOutFolder));
        const TPdfInfo info = InspectPdf(pdf);
        QFile::remove(pdf);
        QCOMPARE(info.Pages.size(), 2);
    }

private:
    // A year no one prints, so the job's file is ours alone.
    const int FYear = 3000 + int(QCoreApplication::applicationPid() % 5000);
    QString FQueue;
    QString FOutFolder;
    bool FCups = false;
    TDesignData FDesign;
    TProgramOptions FOptions;
    QTemporaryDir FDir;
    QList<TYearPage> FPages;
};

QTEST_MAIN(tst_OutputPrint)
#include "tst_OutputPrint.moc"
