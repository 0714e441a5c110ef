// The built-in pictures: every resource the program asks for exists, decodes
// at its size, and the background textures repeat without a visible seam.

#include "Resources_Cursors.h"
#include "Resources_Icons.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr int TileSize = 496;

/// Mean absolute difference per channel between column (or row) a and b.
double LineDifference(const QImage &image, int a, int b, bool columns)
{
    const int length = columns ? image.height() : image.width();
    double sum = 0.0;
    for (int i = 0; i < length; ++i) {
        const QRgb p = columns ? image.pixel(a, i) : image.pixel(i, a);
        const QRgb q = columns ? image.pixel(b, i) : image.pixel(i, b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * length);
}

/// A tile is seamless when the step from its last to its first column (and
/// row) is no larger than the larger steps between neighbouring lines inside
/// it. Woven and grained textures have regular strong steps of their own, so
/// the seam is measured against the upper end of the inner steps, not their mean.
bool IsSeamless(const QImage &tile, QString &why)
{
    for (const bool columns : {true, false}) {
        const int size = columns ? tile.width() : tile.height();
        QList<double> inner;
        for (int i = 0; i + 1 < size; ++i)
            inner.append(LineDifference(tile, i, i + 1, columns));
        std::sort(inner.begin(), inner.end());
        const double upper = inner.at(inner.size() * 95 / 100);
        const double seam = LineDifference(tile, size - 1, 0, columns);
        // JPEG coding blocks add a little at the border; allow for that.
        if (seam > upper * 1.25 + 1.0) {
            why = u"%1 seam %2 against %3 inside"_s.arg(columns ? u"left/right"_s : u"top/bottom"_s)
                      .arg(seam, 0, 'f', 2)
                      .arg(upper, 0, 'f', 2);
            return false;
        }
    }
    return true;
}

/// Share of fully transparent pixels.
double TransparentShare(const QImage &image)
{
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            clear += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
    return double(clear) / (image.width() * image.height());
}

QImage Decode(const QString &path, QByteArray *format = nullptr)
{
    QImageReader reader(path);
    if (format)
        *format = reader.format();
    return reader.read();
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void jpegPictures_data();
    void jpegPictures();
    void texturesTile_data();
    void texturesTile();
    void cursors_data();
    void cursors();
    void icons_data();
    void icons();
};

void TestResources::jpegPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sample photo") << u":/JPG/JPG_FOTO"_s << QSize(2304, 1728);
    for (int n = 1; n <= 15; ++n) {
        const QString name = u"JPG_MU%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << u":/JPG/"_s + name << QSize(TileSize, TileSize);
    }
    QTest::newRow("title page placeholder") << u":/JPG/JPG_COVER"_s << QSize(100, 75);
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(u"layout %1"_s.arg(n))) << u":/JPG/LAYOUT_%1"_s.arg(n) << QSize(120, 170);
    QTest::newRow("splash window") << u":/JPG/SPLASH"_s << QSize(400, 200);
    QTest::newRow("about box banner") << u":/JPG/BANNER"_s << QSize(400, 400);
}

void TestResources::jpegPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QByteArray format;
    const QImage image = Decode(path, &format);
    QVERIFY2(!image.isNull(), qPrintable(path + u" does not decode"_s));
    QCOMPARE(format, QByteArray("jpeg"));
    QCOMPARE(image.size(), size);
    QVERIFY2(!image.allGray(), "the renderer decodes it as colour; a grey picture would be a mistake");
}

void TestResources::texturesTile_data()
{
    QTest::addColumn<QImage>("tile");
    QTest::addColumn<bool>("seamless");
    for (int n = 1; n <= 15; ++n) {
        const QString name = u"JPG_MU%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << Decode(u":/JPG/"_s + name) << true;
    }
    // The check itself must see a seam: a soft diagonal gradient has one
    // where its dark corner meets its light corner.
    QImage gradient(TileSize, TileSize, QImage::Format_RGB32);
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x)
            gradient.setPixel(x, y, qRgb(200 + (x + y) * 40 / (2 * TileSize), 190, 180));
    QTest::newRow("gradient, not periodic") << gradient << false;
    // A square cut out of a photo does not repeat either.
    QTest::newRow("cut from the sample photo") << Decode(u":/JPG/JPG_FOTO"_s).copy(900, 600, TileSize, TileSize)
                                               << false;
}

void TestResources::texturesTile()
{
    QFETCH(QImage, tile);
    QFETCH(bool, seamless);
    QVERIFY(!tile.isNull());
    QString why;
    const bool result = IsSeamless(tile, why);
    QVERIFY2(result == seamless, qPrintable(why.isEmpty() ? u"no seam found"_s : why));
}

void TestResources::cursors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("grab hand") << u"FOCUR_HAND"_s << CursorHotSpot_FOCUR_HAND;
    QTest::newRow("link hand") << u"FOCUR_LINK"_s << CursorHotSpot_FOCUR_LINK;
    QTest::newRow("colour picker") << u"FOCUR_PICK"_s << CursorHotSpot_FOCUR_PICK;
    QTest::newRow("drag copy") << u"CAT_DRAG_COPY"_s << CursorHotSpot_CAT_DRAG_COPY;
}

void TestResources::cursors()
{
    QFETCH(QString, name);
    QFETCH(QPoint, hotSpot);
    for (const int scale : {1, 2}) {
        const QString path = u":/CURSOR/"_s + name + (scale == 2 ? u"@2x"_s : QString());
        const QImage cursor = Decode(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!cursor.isNull(), qPrintable(path));
        QCOMPARE(cursor.size(), QSize(32 * scale, 32 * scale));
        QVERIFY2(TransparentShare(cursor) > 0.4, "a cursor is a shape, not a square");
        // The hot spot lies on the drawn shape, not in its transparent surroundings.
        int opaque = 0;
        for (int dy = -scale; dy <= scale; ++dy)
            for (int dx = -scale; dx <= scale; ++dx)
                opaque = std::max(opaque, qAlpha(cursor.pixel(hotSpot.x() * scale + dx, hotSpot.y() * scale + dy)));
        QVERIFY2(opaque > 128, qPrintable(u"%1: nothing drawn at the hot spot"_s.arg(path)));
    }
}

void TestResources::icons_data()
{
    QTest::addColumn<QString>("name");
    // The names the windows ask for by freedesktop name, and every other icon shipped.
    QStringList names{u"document-save"_s, u"document-open"_s, u"document-print"_s, u"nox-lumisto"_s};
    const QStringList shipped = QDir(u":/icons"_s).entryList(QDir::Files, QDir::Name);
    for (const QString &file : shipped) {
        if (!file.endsWith(u"@2x"_s) && !names.contains(file))
            names.append(file);
    }
    QVERIFY(shipped.size() >= 2 * names.size());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestResources::icons()
{
    QFETCH(QString, name);
    const QImage normal = Decode(u":/icons/"_s + name);
    const QImage doubled = Decode(u":/icons/"_s + name + u"@2x"_s);
    QVERIFY2(!normal.isNull(), qPrintable(name));
    QVERIFY2(!doubled.isNull(), qPrintable(name + u"@2x"_s));
    QCOMPARE(normal.width(), normal.height());
    QCOMPARE(doubled.size(), normal.size() * 2);
    QVERIFY2(normal.hasAlphaChannel(), "icons sit on coloured tool bars and buttons");
    QVERIFY2(TransparentShare(normal.convertToFormat(QImage::Format_ARGB32)) > 0.0, "a shape, not a square");

    const QIcon own = OwnIcon(name);
    QVERIFY(!own.isNull());
    QCOMPARE(own.pixmap(normal.size()).size(), normal.size());
    QVERIFY(!LumistoIcon(name).isNull());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
