#include "CliProcess.h"
#include "TestFolder.h"
#include "Output_PrintCheck.h"
#include "Unit_Var.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QImage Photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(40, 120, 200));
    gradient.setColorAt(1, QColor(220, 180, 60));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The light grey day colour of the dark preset.
constexpr const char *LightGrey = "14540253"; // $00DDDDDD

} // namespace

class tst_PrintCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.IsValid());
        FGood = Path(u"gut.jpg"_s);
        QVERIFY(Photo(QSize(1400, 1050)).save(FGood, "JPEG", 85));
        FSmall = Path(u"klein.jpg"_s);
        QVERIFY(Photo(QSize(640, 480)).save(FSmall, "JPEG", 85));
        FDamaged = Path(u"kaputt.jpg"_s);
        QVERIFY(FDir.Write(u"kaputt.jpg"_s, "\xFF\xD8\xFF\xE0 kein Bild"));
        WriteSettings(u"weiss.ini"_s, "[CONFIG]\r\nSpace=2\r\n");
        WriteSettings(u"textur.ini"_s, QByteArray("[BACK]\r\nMode=2\r\n[TEXTUR]\r\nIndex=7\r\n[COLORS]\r\nText=")
                                           + LightGrey + "\r\nName=" + LightGrey + "\r\n");
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(120, 40, 200) << QColor(120, 40, 200) << 1.0;
        // The guidelines' own borderline grey on white.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }

    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
        QCOMPARE(ContrastRatio(a, b), ContrastRatio(b, a));
    }

    // The whole year checked by lumisto-cli check: one line per finding.
    void check_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("month");     // the month that gets the photo or caption; 0: none
        QTest::addColumn<QString>("photo"); // of that month; the others get a good photo
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected"); // beginnings of the lines, in order

        // 640 pixels across 2008 page pixels: 17.0 cm of a 21 cm page.
        const int smallDpi = int(640 * 2.54 / (2008 * 21.0 / PageWidth));
        QTest::newRow("nothing to find") << u"weiss.ini"_s << 0 << QString() << QString() << QStringList();
        QTest::newRow("photo too small")
            << u"weiss.ini"_s << 4 << FSmall << QString()
            << QStringList{u"April: Foto hat nur %1 dpi bei 17 × 13 cm"_s.arg(smallDpi)};
        QTest::newRow("photo missing") << u"weiss.ini"_s << 6 << Path(u"fehlt.jpg"_s) << QString()
                                       << QStringList{u"Juni: Fotodatei fehlt: "_s + Path(u"fehlt.jpg"_s)};
        QTest::newRow("photo unreadable") << u"weiss.ini"_s << 7 << FDamaged << QString()
                                          << QStringList{u"Juli: Foto kann nicht gelesen werden: "_s};
        // Too long even at the smallest caption size the sheet shrinks to.
        const QString longCaption = u"Ein Bildtext, der viel zu lang ist für die Breite des Blatts und darum am "
                                    u"Rand abgeschnitten wird, ganz gleich wie man es dreht und wendet, auch wenn "
                                    u"die Schrift kleiner wird, denn er geht immer weiter und weiter bis zum Ende"_s;
        QTest::newRow("caption cut") << u"weiss.ini"_s << 5 << FGood << longCaption
                                     << QStringList{u"Mai: Bildtext „%1“ ist zu lang und wird gekürzt"_s.arg(longCaption)};
        QStringList lowContrast;
        for (int month = 1; month <= 12; ++month)
            lowContrast << MonthName(month) + u": Tageszahlen haben zu wenig Kontrast zum Hintergrund ("_s
                        << MonthName(month) + u": Monatsname hat zu wenig Kontrast zum Hintergrund ("_s;
        QTest::newRow("light grey day numbers on a texture") << u"textur.ini"_s << 0 << QString() << QString()
                                                             << lowContrast;
    }

    void check()
    {
        QFETCH(QString, settings);
        QFETCH(int, month);
        QFETCH(QString, photo);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        QStringList photos(12, FGood);
        QStringList captions(12, QString());
        if (month > 0) {
            photos[month - 1] = photo;
            captions[month - 1] = caption;
        }
        const TCliRun run = RunLumistoCli(QStringList{u"check"_s, u"--year"_s, u"2027"_s, u"--settings"_s,
                                                      Path(settings), u"--photos"_s}
                                              + photos + QStringList{u"--captions"_s} + captions,
                                          FDir.Root());
        QCOMPARE(run.Status, expected.isEmpty() ? 0 : 3);
        const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(expected.at(i)), qPrintable(lines.at(i) + u" / "_s + expected.at(i)));
        // A contrast finding says how far below 3 : 1 it is.
        for (const QString &line : lines)
            if (line.contains(u"Kontrast"_s)) {
                QString ratio = line.section(u'(', 1).section(u' ', 0, 0);
                QVERIFY2(ratio.replace(u',', u'.').toDouble() < MinTextContrast, qPrintable(line));
            }
    }

private:
    QString Path(const QString &name) const { return FDir.Path(name); }

    void WriteSettings(const QString &name, const QByteArray &content) { QVERIFY(FDir.Write(name, content)); }

    TTestFolder FDir;
    QString FGood;
    QString FSmall;
    QString FDamaged;
};

QTEST_MAIN(tst_PrintCheck)
#include "tst_PrintCheck.moc"
