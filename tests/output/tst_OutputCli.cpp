#include "CliProcess.h"
#include "PdfInspect.h"
#include "Unit_Var.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

} // namespace

class tst_OutputCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        for (int month = 1; month <= 12; ++month) {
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
        QStringList eleven = FPhotos.mid(0, 11);
        QStringList withMissing = FPhotos;
        withMissing[4] = FDir.filePath(u"fehlt.jpg"_s);
        QTest::newRow("year without --year") << (QStringList{u"year"_s, u"--photos"_s} + FPhotos + QStringList{u"-o"_s, out})
                                             << 1 << u"--year fehlt"_s;
        QTest::newRow("year with eleven photos")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + eleven + QStringList{u"-o"_s, out})
            << 1 << u"--photos braucht 12 Werte"_s;
        QTest::newRow("year with both outputs")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + FPhotos
                + QStringList{u"-o"_s, out, u"--jpg-dir"_s, FDir.path()})
            << 1 << u"genau eines von -o und --jpg-dir"_s;
        QTest::newRow("year to a non-pdf file")
            << (QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + FPhotos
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
        const TCliRun run = RunLumistoCli(QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + FPhotos
                                + QStringList{u"--jpg-dir"_s, folder},
                                FHome.path());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 12);
        QCOMPARE(files.first(), u"01-2027.jpg"_s);
        QCOMPARE(files.last(), u"12-2027.jpg"_s);
        QCOMPARE(QImageReader(QDir(folder).filePath(files.first())).size(), QSize(PageWidth, PageHeight));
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
    QTemporaryDir FDir;
    QTemporaryDir FHome;
    QStringList FPhotos;
};

QTEST_GUILESS_MAIN(tst_OutputCli)
#include "tst_OutputCli.moc"
