// Huge PNGs are read row by row straight to the size they are drawn at:
// the picture must look as the whole decode fitted into the box does.

#include "LumistoError.h"
#include "Unit_Picture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Over the size beyond which pictures are no longer decoded whole.
constexpr int HugeWidth = 6000;
constexpr int HugeHeight = 4200;

QImage HugePicture(bool transparent)
{
    QImage image(HugeWidth, HugeHeight, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(0, 0, 0, 0) : QColor(20, 60, 140));
    QPainter painter(&image);
    painter.fillRect(0, 0, HugeWidth / 3, HugeHeight / 2, QColor(230, 40, 30));
    painter.fillRect(HugeWidth / 2, HugeHeight / 3, HugeWidth / 4, HugeHeight / 2, QColor(250, 220, 20));
    // Fine stripes: the average of many rows and columns.
    for (int x = 0; x < HugeWidth / 4; x += 2)
        painter.fillRect(x, HugeHeight * 3 / 4, 1, HugeHeight / 4, Qt::white);
    return image;
}

// The largest difference of a colour channel, naming the first pixel that has it.
int MaxDifference(const QImage &a, const QImage &b, QString &where)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            if (d > worst) {
                worst = d;
                where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            }
        }
    return worst;
}
} // namespace

class TestPngStripes : public QObject
{
    Q_OBJECT

private slots:
    void hugePngLooksAsDecodedWhole_data();
    void hugePngLooksAsDecodedWhole();
    void truncatedHugePngIsRefused();

private:
    QTemporaryDir FFolder;
};

void TestPngStripes::hugePngLooksAsDecodedWhole_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QSize>("box");
    QTest::newRow("opaque, page photo box") << false << QSize(2008, 1506);
    QTest::newRow("transparent shows white") << true << QSize(2008, 1506);
    QTest::newRow("opaque, small tile") << false << QSize(251, 188);
}

void TestPngStripes::hugePngLooksAsDecodedWhole()
{
    QFETCH(bool, transparent);
    QFETCH(QSize, box);
    const QString path = FFolder.filePath(QStringLiteral("gross.png"));
    const QImage picture = HugePicture(transparent);
    QVERIFY(picture.save(path));

    QImage loaded;
    QVERIFY(LoadPictureFile(path, loaded, 0, box));
    const QSize fitted = FittedSize(picture.size(), box.width(), box.height());
    QCOMPARE(loaded.size(), fitted);
    QCOMPARE(loaded.format(), QImage::Format_RGB32);

    // The whole picture on white, fitted with the high-quality stretch.
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawImage(0, 0, picture);
    FitBitmap(expected, box.width(), box.height());
    // Compared downscaled: the edges of areas may blend a little differently.
    const QSize small = fitted / 8;
    QString where;
    const int difference = MaxDifference(loaded.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                         expected.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), where);
    QVERIFY2(difference <= 16, qPrintable(QStringLiteral("%1 at %2").arg(difference).arg(where)));
    const QPoint inside(fitted.width() / 6, fitted.height() / 4);
    QCOMPARE(loaded.pixel(inside), expected.pixel(inside));
}

void TestPngStripes::truncatedHugePngIsRefused()
{
    const QString whole = FFolder.filePath(QStringLiteral("ganz.png"));
    QVERIFY(HugePicture(false).save(whole));
    QFile file(whole);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString path = FFolder.filePath(QStringLiteral("halb.png"));
    QFile half(path);
    QVERIFY(half.open(QIODevice::WriteOnly));
    half.write(bytes.left(bytes.size() / 2));
    half.close();

    QImage loaded(3, 3, QImage::Format_RGB32);
    QString raised;
    try {
        LoadPictureFile(path, loaded, 0, QSize(2008, 1506));
    } catch (const ELumistoError &error) {
        raised = error.Message();
    }
    QCOMPARE(raised, QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden: Die Datei ist beschädigt.").arg(path));
    QCOMPARE(loaded.size(), QSize(3, 3));
}

QTEST_MAIN(TestPngStripes)
#include "tst_PngStripes.moc"
