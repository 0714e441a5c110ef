#include "LumistoError.h"
#include "SheetTestSupport.h"
#include "Unit_Picture.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestPicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fittedSize_data();
    void fittedSize();
    void fitBitmapStretches();
    void featherBands();
    void featherLimitsItsBand_data();
    void featherLimitsItsBand();
    void missingFileIsNoPicture();
    void jpegDecodesAtReducedScale_data();
    void jpegDecodesAtReducedScale();
    void exifOrientationTurnsUpright();
    void topDownBmpLoadsUpright();
    void unreadablePicturesRaise_data();
    void unreadablePicturesRaise();
    void backgroundModes_data();
    void backgroundModes();
    void backgroundPicturePlacement_data();
    void backgroundPicturePlacement();

private:
    QTemporaryDir FDir;
};

void TestPicture::fittedSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("small photo enlarged") << QSize(400, 300) << QSize(2008, 1518) << QSize(2008, 1506);
    QTest::newRow("tall photo") << QSize(1000, 4000) << QSize(2008, 1518) << QSize(379, 1518);
    QTest::newRow("wide photo in the page") << QSize(4000, 3000) << QSize(2480, 3508) << QSize(2480, 1860);
    QTest::newRow("square in the page takes full height") << QSize(1000, 1000) << QSize(2480, 3508) << QSize(3508, 3508);
    QTest::newRow("landscape wider than the box") << QSize(3000, 1000) << QSize(2008, 1518) << QSize(2008, 669);
    QTest::newRow("landscape higher than the box") << QSize(1100, 1000) << QSize(2008, 1518) << QSize(1670, 1518);
    QTest::newRow("sample photo, margin 2") << QSize(2304, 1728) << QSize(2008, 1518) << QSize(2008, 1506);
    QTest::newRow("one pixel high keeps one pixel") << QSize(10000, 1) << QSize(2008, 1518) << QSize(2008, 1);
}

void TestPicture::fittedSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QTEST(FittedSize(picture, box.width(), box.height()), "expected");
}

void TestPicture::fitBitmapStretches()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    FitBitmap(image, 2008, 1518);
    QCOMPARE(image.size(), QSize(2008, 1506));
    QCOMPARE(QColor(image.pixel(1004, 753)), QColor(10, 200, 30));
}

void TestPicture::featherBands()
{
    const QColor photo(200, 100, 40);
    const TColor fade = RGBColor(255, 255, 255);
    QImage image(2008, 1506, QImage::Format_RGB32);
    image.fill(photo);
    FeatherEdges(image, 100, fade);

    const auto blend = [](int c, int f, int w) { return (c * w + f * (256 - w)) / 256; };
    const auto blended = [&](QColor c, int w) {
        return QColor(blend(c.red(), 255, w), blend(c.green(), 255, w), blend(c.blue(), 255, w));
    };
    // k = 256 div 100 = 2
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(255, 255, 255));
    QCOMPARE(QColor(image.pixel(2007, 1505)), QColor(255, 255, 255));
    QCOMPARE(QColor(image.pixel(50, 50)), blended(blended(photo, 100), 100));
    QCOMPARE(QColor(image.pixel(1000, 100)), blended(photo, 200));
    QCOMPARE(QColor(image.pixel(1000, 101)), photo);
    QCOMPARE(QColor(image.pixel(100, 700)), photo);
    QCOMPARE(QColor(image.pixel(99, 700)), blended(photo, 198));
    QCOMPARE(QColor(image.pixel(2007 - 99, 700)), blended(photo, 198));
    QCOMPARE(QColor(image.pixel(2007 - 100, 700)), photo);
    QCOMPARE(QColor(image.pixel(1000, 1505 - 100)), blended(photo, 200));
    QCOMPARE(QColor(image.pixel(1000, 1505 - 101)), photo);
}

void TestPicture::featherLimitsItsBand_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("sameAsBand");
    QTest::newRow("band 0 draws no fade") << 300 << 0 << -1;
    // Wider than the picture: every column is faded, none outside is touched.
    QTest::newRow("picture narrower than the band") << 30 << 100 << -1;
    QTest::newRow("band above 255 is 255") << 300 << 1000 << 255;
}

void TestPicture::featherLimitsItsBand()
{
    QFETCH(int, width);
    QFETCH(int, band);
    QFETCH(int, sameAsBand);
    QImage image(width, 2000, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage untouched = image;
    FeatherEdges(image, band, RGBColor(255, 255, 255));
    QCOMPARE(image.size(), QSize(width, 2000));
    if (sameAsBand >= 0) {
        QImage reference = untouched;
        FeatherEdges(reference, sameAsBand, RGBColor(255, 255, 255));
        QCOMPARE(image, reference);
    } else if (band == 0) {
        QCOMPARE(image, untouched);
    } else {
        // k = 2: the middle column is blended from the left (w = 30) and the right (w = 28).
        const int once = (0 * 30 + 255 * (256 - 30)) / 256;
        const int twice = (once * 28 + 255 * (256 - 28)) / 256;
        QCOMPARE(qRed(image.pixel(width / 2 - 0, 1000)), (width / 2 == 15) ? twice : -1);
    }
}

void TestPicture::missingFileIsNoPicture()
{
    QImage bitmap(3, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QVERIFY(!LoadPictureFile(FDir.filePath(QStringLiteral("fehlt.jpg")), bitmap, 0));
    QVERIFY(!LoadPictureFile(QString(), bitmap, 0));
    QCOMPARE(bitmap.size(), QSize(3, 3));
    QCOMPARE(QColor(bitmap.pixel(1, 1)), QColor(Qt::red));
}

void TestPicture::jpegDecodesAtReducedScale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("fitBox");
    QTest::addColumn<QSize>("expected");
    const QSize none;
    const QSize photoBox(2008, 1518);
    QTest::newRow("full") << "a.jpg" << QSize(4000, 3000) << 0 << none << QSize(4000, 3000);
    QTest::newRow("half") << "a.JPG" << QSize(4000, 3000) << 1 << none << QSize(2000, 1500);
    QTest::newRow("quarter, rounded up") << "b.jpeg" << QSize(4001, 3001) << 2 << none << QSize(1001, 751);
    QTest::newRow("eighth") << "a.jpg" << QSize(4000, 3000) << 3 << none << QSize(500, 375);
    QTest::newRow("other scale is full") << "a.jpg" << QSize(400, 300) << 7 << none << QSize(400, 300);
    QTest::newRow(".jpe through the general loader") << "c.jpe" << QSize(400, 300) << 3 << none << QSize(400, 300);
    QTest::newRow(".jfif through the general loader") << "c.jfif" << QSize(400, 300) << 3 << none << QSize(400, 300);
    QTest::newRow("png at full size") << "d.png" << QSize(400, 300) << 3 << photoBox << QSize(400, 300);
    // Full scale with a box: the smallest eighth that still covers the fitted 2008 x 1506.
    QTest::newRow("covering half") << "e.jpg" << QSize(4400, 3300) << 0 << photoBox << QSize(2200, 1650);
    QTest::newRow("half would not cover: whole") << "e.jpg" << QSize(4000, 3000) << 0 << photoBox << QSize(4000, 3000);
    QTest::newRow("small photo stays whole") << "f.jpg" << QSize(1600, 1200) << 0 << photoBox << QSize(1600, 1200);
    QTest::newRow("a preview scale wins over the box") << "g.jpg" << QSize(4000, 3000) << 3 << photoBox << QSize(500, 375);
}

void TestPicture::jpegDecodesAtReducedScale()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(QSize, fitBox);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 150));
    const QString path = FDir.filePath(name);
    QVERIFY(image.save(path, name.endsWith(QLatin1String("png")) ? "png" : "jpeg", 90));
    QImage loaded;
    QVERIFY(LoadPictureFile(path, loaded, scale, fitBox));
    QTEST(loaded.size(), "expected");
    QVERIFY(!loaded.hasAlphaChannel());
    const QColor centre = loaded.pixelColor(loaded.width() / 2, loaded.height() / 2);
    QVERIFY2(qAbs(centre.red() - 30) < 6 && qAbs(centre.blue() - 150) < 6, qPrintable(centre.name()));
}

void TestPicture::exifOrientationTurnsUpright()
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        QSKIP("exiftool is not installed");
    // Stored landscape, red on the left half; tagged "rotate 90 clockwise".
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = FDir.filePath(QStringLiteral("phone.jpg"));
    QVERIFY(image.save(path, "jpeg", 95));
    QCOMPARE(QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                          QStringLiteral("-Orientation#=6"), path}),
             0);
    for (int scale : {0, 1}) {
        QImage loaded;
        QVERIFY(LoadPictureFile(path, loaded, scale));
        QCOMPARE(loaded.size(), QSize(300, 400) / (1 << scale));
        // The left half turned clockwise is now the top.
        QVERIFY(qRed(loaded.pixel(loaded.width() / 2, 10)) > 200);
        QVERIFY(qBlue(loaded.pixel(loaded.width() / 2, loaded.height() - 10)) > 200);
    }
}

namespace {
quint32 Crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray BigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray PngChunk(const QByteArray &type, const QByteArray &data)
{
    return BigEndian(quint32(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A tiny PNG file that claims the given size.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    const QByteArray header = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header)
        + PngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + PngChunk("IEND", {});
}

QByteArray JpegBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(100, 150, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 90);
    return bytes;
}

// A 24-bit BMP stored top row first (negative height), as some scanners and
// programs write it: red top half, blue bottom half; `height` is what the
// header declares.
QByteArray TopDownBmp(int width, int rows, qint32 height)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    QByteArray pixels;
    for (int y = 0; y < rows; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row += y < rows / 2 ? QByteArray("\x00\x00\xFF", 3) : QByteArray("\xFF\x00\x00", 3);
        pixels += row.leftJustified(rowBytes, '\0');
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + pixels.size()) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(width) << height << quint16(1) << quint16(24) << quint32(0)
        << quint32(pixels.size()) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out.writeRawData(pixels.constData(), int(pixels.size()));
    return bytes;
}

// A real JPEG whose frame header claims another size.
QByteArray JpegClaiming(quint16 width, quint16 height)
{
    QByteArray bytes = JpegBytes(QSize(64, 48));
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width);
    return bytes;
}
} // namespace

void TestPicture::topDownBmpLoadsUpright()
{
    const QString path = FDir.filePath(QStringLiteral("oben.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TopDownBmp(64, 48, -48));
    file.close();
    QImage loaded;
    QVERIFY(LoadPictureFile(path, loaded, 0));
    QCOMPARE(loaded.size(), QSize(64, 48));
    QCOMPARE(QColor(loaded.pixel(32, 5)), QColor(Qt::red));
    QCOMPARE(QColor(loaded.pixel(32, 42)), QColor(Qt::blue));
}

void TestPicture::unreadablePicturesRaise_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a picture") << "text.png" << QByteArray("Das ist kein Bild.") << "kann nicht gelesen werden";
    QTest::newRow("not a jpeg") << "text.jpg" << QByteArray("Das ist kein Bild.") << "kann nicht gelesen werden";
    QTest::newRow("empty") << "leer.jpg" << QByteArray() << "leer";
    QTest::newRow("truncated jpeg") << "halb.jpg" << JpegBytes(QSize(800, 600)).left(3000) << "unvollständig";
    QTest::newRow("png claiming 100000 x 100000") << "riesig.png" << PngClaiming(100000, 100000) << "zu groß";
    QTest::newRow("jpeg claiming 60000 x 60000") << "riesig.jpg" << JpegClaiming(60000, 60000) << "zu groß";
    QTest::newRow("top-down bmp claiming 2000000000 rows") << "riesig.bmp" << TopDownBmp(64, 48, -2000000000)
                                                           << "kann nicht gelesen werden";
}

void TestPicture::unreadablePicturesRaise()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = FDir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QImage bitmap;
    try {
        LoadPictureFile(path, bitmap, 0);
        QFAIL("no error raised");
    } catch (const ELumistoError &error) {
        QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains(path), qPrintable(error.Message()));
    }
}

void TestPicture::backgroundModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("color");
    QTest::newRow("colour") << 0 << "fill" << 1 << "#000000";
    QTest::newRow("gradient") << 1 << "gradient" << 1 << "#C0C0C0";
    QTest::newRow("texture: 40 tiles") << 2 << "image" << 40 << QString();
    QTest::newRow("none is white even on black") << 3 << "fill" << 1 << "#FFFFFF";
    QTest::newRow("unknown mode draws nothing") << 9 << "fill" << 0 << QString();
}

void TestPicture::backgroundModes()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QString, color);
    TDesignData design = PlainDesign();
    design.BackMode = mode;
    design.ColorBack = RGBColor(0, 0, 0);
    const TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
    {
        QPainter painter(&recorder);
        DrawPageBackground(painter, context, 0);
        QCOMPARE(painter.brush().style(), Qt::NoBrush);
    }
    const QList<QJsonObject> ops = OpsOfKind(recorder.Ops(), kind);
    QCOMPARE(ops.size(), count);
    QCOMPARE(recorder.Ops().size(), count);
    if (count == 0)
        return;
    QCOMPARE(ops.constFirst().value(QStringLiteral("w")).toInt(), kind == QLatin1String("image") ? 496 : PageWidth);
    if (kind == QLatin1String("image")) {
        // Five tiles a row, eight rows; the last row shows the top 36 pixels.
        QCOMPARE(IntOf(ops.constLast(), "x"), 4 * 496);
        QCOMPARE(IntOf(ops.constLast(), "y"), 7 * 496);
        QCOMPARE(IntOf(ops.constLast(), "h"), 36);
    } else if (kind == QLatin1String("gradient")) {
        QCOMPARE(ops.constFirst().value(QStringLiteral("from")).toString(), color);
        QCOMPARE(ops.constFirst().value(QStringLiteral("to")).toString(), QStringLiteral("#FFFFFF"));
    } else {
        QCOMPARE(ops.constFirst().value(QStringLiteral("color")).toString(), color);
        QCOMPARE(IntOf(ops.constFirst(), "h"), PageHeight);
    }
}

void TestPicture::backgroundPicturePlacement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("align");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("landscape at the bottom") << QSize(4000, 3000) << 4 << QRect(0, 1648, 2480, 1860);
    QTest::newRow("landscape centred") << QSize(4000, 3000) << 0 << QRect(0, 824, 2480, 1860);
    QTest::newRow("landscape at the top") << QSize(4000, 3000) << 3 << QRect(0, 0, 2480, 1860);
    QTest::newRow("square on the left, cut at the right edge") << QSize(1000, 1000) << 1 << QRect(0, 0, 2480, 3508);
    QTest::newRow("portrait on the right") << QSize(1000, 2000) << 2 << QRect(2480 - 1754, 0, 1754, 3508);
    QTest::newRow("unknown alignment at the origin") << QSize(2000, 1000) << 7 << QRect(0, 0, 2480, 1240);
}

void TestPicture::backgroundPicturePlacement()
{
    QFETCH(QSize, size);
    QFETCH(int, align);
    QFETCH(QRect, drawn);
    TDesignData design = PlainDesign();
    design.BackPicture = WritePicture(FDir, QStringLiteral("wand.png"), size);
    design.BackAlign = align;
    const TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
    {
        QPainter painter(&recorder);
        DrawPageBackground(painter, context, 0);
    }
    const QList<QJsonObject> images = OpsOfKind(recorder.Ops(), QStringLiteral("image"));
    QCOMPARE(images.size(), 1);
    const QJsonObject &op = images.constFirst();
    QCOMPARE(QRect(IntOf(op, "x"), IntOf(op, "y"), IntOf(op, "w"), IntOf(op, "h")), drawn);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
