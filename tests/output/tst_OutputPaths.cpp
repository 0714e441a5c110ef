// Every way the program puts a page out shows the same page: each output is
// compared by pixels, downscaled, with an independent path that draws the
// same sheet (the year export draws straight into its raster, the page
// export replays the page picture, printing goes through CUPS and cups-pdf).
#include "CliProcess.h"
#include "CupsTestSupport.h"
#include "PdfInspect.h"
#include "PixelCompare.h"
#include "Unit_DbFunc.h"
#include "Unit_Presets.h"
#include "Unit_Settings.h"
#include "Unit_Var.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {
// Mean difference allowed between two outputs of the same page, in grey
// levels of the downscaled pages: JPEG against lossless files, resampling
// by the printer path. A misplaced photo or block is tens of levels off.
constexpr double SameFileTolerance = 2.0;
constexpr double PrintedTolerance = 4.0;
// Printed pages are read back at this resolution before downscaling.
constexpr int PrintedDpi = 60;

// A photo with structure in every part, so a shifted or scaled copy differs.
QImage StructuredPhoto(int month)
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 1200, 900);
    gradient.setColorAt(0, QColor::fromHsv((month - 1) * 30, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((month * 30 + 150) % 360, 160, 90));
    painter.fillRect(photo.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(300 + month * 40, 450), 180, 180);
    painter.setBrush(Qt::black);
    for (int x = 0; x < 1200; x += 150)
        painter.drawRect(x, 780, 60, 120);
    return photo;
}

QString Describe(const QString &what, const TPixelDifference &difference)
{
    return what + u": "_s + difference.Describe();
}
} // namespace

class tst_OutputPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FCups = TCupsQueue::FromEnvironment();
        // A textured page with a feathered, framed photo: every layer of a sheet.
        TDesignData design;
        TProgramOptions options;
        ApplyPreset(design, 7);
        design.SmoothEdges = true;
        design.ShowFrame = true;
        FSettings = FDir.filePath(u"Lumisto.ini"_s);
        QVERIFY(SaveSettings(FSettings, design, options, TWindowPlacement()));
        // A database named on the command line must be there: an empty one.
        QVERIFY(OpenProgramDatabase(FDir.filePath(u"Kalender.dbs"_s)));
        for (int month = 1; month <= 12; ++month) {
            FPhotos << FDir.filePath(u"foto%1.jpg"_s.arg(month));
            QVERIFY(StructuredPhoto(month).save(FPhotos.last(), "JPEG", 92));
            FCaptions << u"Bild %1"_s.arg(month);
        }
        // The independent path: the year export draws each month straight into its raster.
        const QString folder = FDir.filePath(u"jahr"_s);
        const TCliRun run = Cli(YearArguments() + QStringList{u"--jpg-dir"_s, folder});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        for (int month = 1; month <= 12; ++month) {
            FYearPages << QImage(QDir(folder).filePath(u"%1-%2.jpg"_s.arg(month, 2, 10, QChar(u'0')).arg(FYear)));
            QCOMPARE(FYearPages.last().size(), QSize(PageWidth, PageHeight));
        }
        const TCliRun title = Cli(TitleArguments() + QStringList{u"-o"_s, FDir.filePath(u"titel.png"_s)});
        QVERIFY2(title.Status == 0, qPrintable(title.Err));
        FTitle = QImage(FDir.filePath(u"titel.png"_s));
        QCOMPARE(FTitle.size(), QSize(PageWidth, PageHeight));
    }

    void pageExport_data()
    {
        QTest::addColumn<QString>("extension");
        for (const QString &extension : {u"png"_s, u"jpg"_s, u"bmp"_s, u"pdf"_s})
            QTest::newRow(qPrintable(extension)) << extension;
    }

    void pageExport()
    {
        // The page export replays the page picture; the year export draws directly.
        QFETCH(QString, extension);
        const QString out = FDir.filePath(u"maerz."_s + extension);
        const TCliRun run = Cli({u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, QString::number(FYear), u"--photo"_s,
                                 FPhotos.at(2), u"--caption"_s, FCaptions.at(2), u"-o"_s, out});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QImage page = ReadPage(out);
        QCOMPARE(page.size(), QSize(PageWidth, PageHeight));
        const TPixelDifference difference = ComparePages(page, FYearPages.at(2));
        qInfo("%s", qPrintable(Describe(u"page export ."_s + extension + u" vs year export"_s, difference)));
        QVERIFY2(difference.Mean < SameFileTolerance, qPrintable(difference.Describe()));
    }

    void yearPdf()
    {
        const QString out = FDir.filePath(u"jahr.pdf"_s);
        const TCliRun run = Cli(YearArguments() + QStringList{u"-o"_s, out});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const TPdfInfo info = InspectPdf(out);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 12);
        for (int month = 1; month <= 12; ++month) {
            const TPixelDifference difference = ComparePages(PdfPageImage(info, month), FYearPages.at(month - 1));
            QVERIFY2(difference.Mean < SameFileTolerance, qPrintable(Describe(u"month %1"_s.arg(month), difference)));
        }
        // And the PDF as a reader draws it: the image over the whole page.
        const TPixelDifference drawn = ComparePages(RasterizePdfPage(out, 3, PrintedDpi), FYearPages.at(2));
        qInfo("%s", qPrintable(Describe(u"year PDF page 3 drawn by poppler vs year JPG"_s, drawn)));
        QVERIFY2(drawn.Mean < PrintedTolerance, qPrintable(drawn.Describe()));
    }

    void titleExport_data()
    {
        QTest::addColumn<QString>("extension");
        for (const QString &extension : {u"jpg"_s, u"bmp"_s, u"pdf"_s})
            QTest::newRow(qPrintable(extension)) << extension;
    }

    void titleExport()
    {
        QFETCH(QString, extension);
        const QString out = FDir.filePath(u"titel."_s + extension);
        const TCliRun run = Cli(TitleArguments() + QStringList{u"-o"_s, out});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const TPixelDifference difference = ComparePages(ReadPage(out), FTitle);
        qInfo("%s", qPrintable(Describe(u"title export ."_s + extension + u" vs .png"_s, difference)));
        QVERIFY2(difference.Mean < SameFileTolerance, qPrintable(difference.Describe()));
    }

    void printed_data()
    {
        QTest::addColumn<QString>("job");
        QTest::newRow("month") << u"month"_s;
        QTest::newRow("title") << u"title"_s;
    }

    void printed()
    {
        // Printed through CUPS into cups-pdf, drawn back by poppler.
        QFETCH(QString, job);
        REQUIRE_CUPS_QUEUE(FCups);
        const bool month = job == u"month"_s;
        const int before = NewestCupsJob(FCups.Name);
        const QStringList arguments = month
            ? QStringList{u"print"_s, u"month"_s, u"--month"_s, u"3"_s, u"--year"_s, QString::number(FYear), u"--photo"_s,
                          FPhotos.at(2), u"--caption"_s, FCaptions.at(2)}
            : QStringList{u"print"_s} + TitleArguments();
        const TCliRun run = Cli(arguments + QStringList{u"--printer"_s, FCups.Name});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        // The job title is fixed ("Nox Kalender", "Titelseite"): ours is one
        // of the jobs of that title since the print began. Another test may
        // print one at the same time (and remove its file again), so every
        // such job is looked at once its PDF is there; ours is the one that
        // matches, and only its file is removed.
        const QString title = month ? u"Nox Kalender"_s : u"Titelseite"_s;
        const QImage &expected = month ? FYearPages.at(2) : FTitle;
        TPixelDifference best;
        QList<int> looked;
        QDeadlineTimer deadline(std::chrono::minutes(4));
        while (best.Mean >= PrintedTolerance && !deadline.hasExpired()) {
            for (const TCupsJob &printedJob : CupsJobs(FCups.Name)) {
                if (printedJob.Id <= before || printedJob.Title != title || looked.contains(printedJob.Id))
                    continue;
                const QString pdf = JobPdf(FCups, printedJob.Id);
                if (pdf.isEmpty())
                    continue;
                looked.append(printedJob.Id);
                const TPixelDifference difference = ComparePages(RasterizePdfPage(pdf, 1, PrintedDpi), expected);
                if (difference.Mean < best.Mean)
                    best = difference;
                if (difference.Mean < PrintedTolerance) {
                    QFile::remove(pdf);
                    break;
                }
            }
            if (best.Mean >= PrintedTolerance)
                QThread::msleep(500);
        }
        qInfo("%s", qPrintable(Describe(u"printed "_s + job + u" vs export"_s, best)));
        QVERIFY2(best.Mean < PrintedTolerance, qPrintable(best.Describe()));
    }

    void printedYear()
    {
        REQUIRE_CUPS_QUEUE(FCups);
        const TCliRun run = Cli(QStringList{u"print"_s} + YearArguments() + QStringList{u"--printer"_s, FCups.Name});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY2(run.Err.contains(u"Die Seiten wurden gedruckt."_s), qPrintable(run.Err));
        // "Lumisto <year>": a year no one else prints.
        const QString pdf = WaitForCupsPdf(FCups, QString::number(FYear));
        QVERIFY2(!pdf.isEmpty(), qPrintable(u"no PDF in "_s + FCups.OutFolder));
        double worst = 0;
        for (int month = 1; month <= 12; ++month) {
            const TPixelDifference difference = ComparePages(RasterizePdfPage(pdf, month, PrintedDpi),
                                                             FYearPages.at(month - 1));
            QVERIFY2(difference.Mean < PrintedTolerance, qPrintable(Describe(u"month %1"_s.arg(month), difference)));
            worst = qMax(worst, difference.Mean);
        }
        QFile::remove(pdf);
        qInfo("printed year vs year JPGs: worst month mean %.2f grey levels", worst);
    }

private:
    TCliRun Cli(const QStringList &arguments) const
    {
        return RunLumistoCli(arguments + QStringList{u"--settings"_s, FSettings, u"--database"_s,
                                                     FDir.filePath(u"Kalender.dbs"_s)},
                             FDir.filePath(u"home"_s));
    }

    QStringList YearArguments() const
    {
        return QStringList{u"year"_s, u"--year"_s, QString::number(FYear), u"--photos"_s} + FPhotos
            + QStringList{u"--captions"_s} + FCaptions;
    }

    QStringList TitleArguments() const
    {
        return {u"title"_s, u"--title"_s, u"Unser Jahr %1"_s.arg(FYear), u"--subtitle"_s, u"Ausgaben im Vergleich"_s,
                u"--credit"_s, u"Fotos: Test"_s, u"--layout"_s, u"3"_s, u"--picture1"_s, FPhotos.at(0),
                u"--picture2"_s, FPhotos.at(6)};
    }

    /// An exported page: the image file, or the one image of our PDF.
    static QImage ReadPage(const QString &path)
    {
        if (!path.endsWith(u".pdf"_s))
            return QImage(path);
        return PdfPageImage(InspectPdf(path), 1);
    }

    // A year no one else prints, so the year job's file is ours alone.
    const int FYear = 3000 + int(QCoreApplication::applicationPid() % 5000);
    QTemporaryDir FDir;
    TCupsQueue FCups;
    QString FSettings;
    QStringList FPhotos;
    QStringList FCaptions;
    QList<QImage> FYearPages;
    QImage FTitle;
};

QTEST_MAIN(tst_OutputPaths)
#include "tst_OutputPaths.moc"
