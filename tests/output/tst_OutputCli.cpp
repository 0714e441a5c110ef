#include "CliProcess.h"
#include "PdfInspect.h"
#include "PixelCompare.h"
#include "Unit_Var.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A quarter of the page: enough to tell the digits of a year apart.
constexpr QSize SheetProbeSize{620, 877};

} // namespace

class tst_OutputCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        for (int month = 1; month <= 18; ++month) {
            QImage photo(320, 240, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv((month - 1) * 30, 180, 200));
            FPhotos.append(FDir.filePath(u"foto%1.jpg"_s.arg(month)));
            QVERIFY(photo.save(FPhotos.last(), "JPEG", 90));
        }
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        const QString out = FDir.filePath(u"out.pdf"_s);
        const QStringList twelve = FPhotos.mid(0, 12);
        QStringList eleven = FPhotos.mid(0, 11);
        QStringList withMissing = twelve;
        withMissing[4] = FDir.filePath(u"fehlt.jpg"_s);
        QTest::newRow("year without --year") << (QStringList{u"year"_s, u"--photos"_s} + twelve + QStringList{u"-o"_s, out})
                                             << 1 << u"--year oder --start fehlt"_s;
        const auto period = [&](const QStringList &options, const QStringList &photos) {
            return QStringList{u"year"_s} + options + QStringList{u"--photos"_s} + photos + QStringList{u"-o"_s, out};
        };
        QTest::newRow("start month 13") << period({u"--start"_s, u"13/2027"_s}, twelve) << 1
                                        << u"Ungültiger Wert für --start (Monat): \"13\" (erlaubt: 1 bis 12)"_s;
        QTest::newRow("start month 0") << period({u"--start"_s, u"0/2027"_s}, twelve) << 1
                                       << u"--start (Monat): \"0\""_s;
        QTest::newRow("start without a year") << period({u"--start"_s, u"9"_s}, twelve) << 1
                                              << u"erwartet MONAT/JAHR"_s;
        QTest::newRow("19 months") << period({u"--start"_s, u"9/2027"_s, u"--months"_s, u"19"_s}, FPhotos) << 1
                                   << u"Ungültiger Wert für --months: \"19\" (erlaubt: 12 bis 18)"_s;
        QTest::newRow("11 months") << period({u"--year"_s, u"2027"_s, u"--months=11"_s}, eleven) << 1
                                   << u"--months: \"11\""_s;
        QTest::newRow("twelve photos for 13 months")
            << period({u"--start"_s, u"9/2027"_s, u"--months"_s, u"13"_s}, twelve) << 1
            << u"--photos braucht 13 Werte, angegeben sind 12"_s;
        QTest::newRow("18 photos for 12 months") << period({u"--start"_s, u"9/2027"_s}, FPhotos) << 1
                                                 << u"--photos braucht 12 Werte, angegeben sind 18"_s;
        QTest::newRow("start and year") << period({u"--start"_s, u"9/2027"_s, u"--year"_s, u"2027"_s}, twelve) << 1
                                        << u"--year und --start schließen sich aus"_s;
        QTest::newRow("year with eleven photos")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + eleven + QStringList{u"-o"_s, out})
            << 1 << u"--photos braucht 12 Werte"_s;
        QTest::newRow("year with both outputs")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + twelve
                + QStringList{u"-o"_s, out, u"--jpg-dir"_s, FDir.path()})
            << 1 << u"genau eines von -o und --jpg-dir"_s;
        QTest::newRow("year to a non-pdf file")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + twelve
                + QStringList{u"-o"_s, FDir.filePath(u"out.png"_s)})
            << 1 << u".pdf"_s;
        QTest::newRow("year with a missing photo")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + withMissing + QStringList{u"-o"_s, out})
            << 2 << u"fehlt.jpg"_s;
        QTest::newRow("title size out of range")
            << QStringList{u"title"_s, u"--size"_s, u"3"_s, u"-o"_s, out} << 1 << u"--size"_s;
        QTest::newRow("title colour unreadable")
            << QStringList{u"title"_s, u"--color"_s, u"rot"_s, u"-o"_s, out} << 1 << u"Ungültige Farbe"_s;
        QTest::newRow("title to an unknown format")
            << QStringList{u"title"_s, u"-o"_s, FDir.filePath(u"out.tif"_s)} << 1 << u"Ausgabeformat"_s;
        QTest::newRow("print to a printer that does not exist")
            << QStringList{u"print"_s, u"title"_s, u"--printer"_s, u"Kein-Drucker-xyz"_s} << 2
            << u"Kein-Drucker-xyz"_s;
        QTest::newRow("print without a job") << QStringList{u"print"_s} << 1 << u"month, year oder title"_s;
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const TCliRun run = RunLumistoCli(arguments, FHome.path());
        QCOMPARE(run.Status, status);
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        QVERIFY(!QFileInfo::exists(FDir.filePath(u"out.pdf"_s)));
    }

    void yearToJpgFolder()
    {
        const QString folder = FDir.filePath(u"jahr/jpg"_s);
        const TCliRun run = RunLumistoCli(QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + FPhotos.mid(0, 12)
                                + QStringList{u"--jpg-dir"_s, folder},
                                FHome.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 12);
        QCOMPARE(files.first(), u"01-2027.jpg"_s);
        QCOMPARE(files.last(), u"12-2027.jpg"_s);
        QCOMPARE(QImageReader(QDir(folder).filePath(files.first())).size(), QSize(PageWidth, PageHeight));
    }

    void periodToJpgFolder()
    {
        const QString folder = FDir.filePath(u"schuljahr"_s);
        const TCliRun run = RunLumistoCli(QStringList{u"year"_s, u"--start"_s, u"9/2027"_s, u"--photos"_s}
                                              + FPhotos.mid(0, 12) + QStringList{u"--jpg-dir"_s, folder},
                                          FHome.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QStringList expected;
        for (int month = 9; month <= 20; ++month)
            expected.append(u"%1-%2.jpg"_s.arg((month - 1) % 12 + 1, 2, 10, QChar(u'0')).arg(2027 + (month - 1) / 12));
        QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), 12);
        for (const QString &name : std::as_const(expected))
            QVERIFY2(files.contains(name), qPrintable(name));
    }

    // Each page of a period is the sheet of its own month and year, as the
    // month command draws it: title, holidays and week numbers of that year.
    void periodToPdf_data()
    {
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("months");
        QTest::addColumn<QList<int>>("probePages");
        QTest::newRow("school year") << 9 << 12 << QList<int>{1, 4, 5, 12};
        QTest::newRow("18 months from July") << 7 << 18 << QList<int>{6, 7, 13, 18};
    }

    void periodToPdf()
    {
        QFETCH(int, firstMonth);
        QFETCH(int, months);
        QFETCH(QList<int>, probePages);
        const QString out = FDir.filePath(u"zeitraum.pdf"_s);
        const TCliRun run = RunLumistoCli(QStringList{u"year"_s, u"--start"_s, u"%1/2027"_s.arg(firstMonth),
                                                      u"--months"_s, QString::number(months), u"--photos"_s}
                                              + FPhotos.mid(0, months) + QStringList{u"-o"_s, out},
                                          FHome.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const TPdfInfo info = InspectPdf(out);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), months);
        // Months that come twice are named apart, so the file stays sound.
        const QString check = QpdfCheck(out);
        QVERIFY2(check.isEmpty(), qPrintable(check));
        for (const int page : probePages) {
            const int serial = firstMonth - 1 + page - 1;
            const int month = serial % 12 + 1;
            const int year = 2027 + serial / 12;
            // A month that comes twice is named with its year.
            const QString name = months > 12 && (page <= months - 12 || page > 12)
                                     ? u"%1 %2"_s.arg(MonthNames.at(month - 1)).arg(year)
                                     : MonthNames.at(month - 1);
            QCOMPARE(info.Pages.at(page - 1).ImageNames, QStringList{name});
            const QImage drawn = PdfPageImage(info, page);
            const QImage expected = RenderedSheet(month, year, FPhotos.at(page - 1));
            const QImage otherYear = RenderedSheet(month, year - 1, FPhotos.at(page - 1));
            // The month command replays its page, which moves text edges a
            // little; another year's sheet differs in whole glyphs and days.
            const TPixelDifference same = ComparePages(drawn, expected, SheetProbeSize);
            const TPixelDifference other = ComparePages(drawn, otherYear, SheetProbeSize);
            QVERIFY2(same.Worst < 60, qPrintable(u"page %1 is not %2/%3: "_s.arg(page).arg(month).arg(year) + same.Describe()));
            QVERIFY2(other.Worst > 150, qPrintable(other.Describe()));
        }
        QFile::remove(out);
    }

    void titleToPdf()
    {
        const QString out = FDir.filePath(u"titel.pdf"_s);
        const TCliRun run = RunLumistoCli({u"title"_s, u"--title"_s, u"Unser Jahr"_s, u"--layout"_s, u"3"_s, u"--picture1"_s,
                                 FPhotos.at(0), u"--picture2"_s, FPhotos.at(1), u"--color"_s, u"#102030"_s,
                                 u"-o"_s, out},
                                FHome.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const TPdfInfo info = InspectPdf(out);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 1);
        QCOMPARE(info.Pages.first().ImageNames, QStringList{u"Titelseite"_s});
        QFile::remove(out);
    }

private:
    /// The month as "render" writes it to a JPG, decoded.
    QImage RenderedSheet(int month, int year, const QString &photo)
    {
        const QString path = FDir.filePath(u"blatt-%1-%2-%3.jpg"_s.arg(month).arg(year).arg(QFileInfo(photo).baseName()));
        if (!QFileInfo::exists(path)) {
            const TCliRun run = RunLumistoCli({u"render"_s, u"--month"_s, QString::number(month), u"--year"_s,
                                               QString::number(year), u"--photo"_s, photo, u"--caption"_s, QString(),
                                               u"-o"_s, path},
                                              FHome.path());
            if (run.Status != 0)
                qWarning("%s", qPrintable(run.Err));
        }
        return QImage(path);
    }

    QTemporaryDir FDir;
    QTemporaryDir FHome;
    QStringList FPhotos;
};

QTEST_GUILESS_MAIN(tst_OutputCli)
#include "tst_OutputCli.moc"
