#include "PageReplay.h"
#include "PixelCompare.h"
#include "SheetTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A page raster of the given resolution, as export (300 dpi), a screen or a
// printer would hand one over.
QImage PageRaster(int dpi, QSize size = QSize(PageWidth, PageHeight))
{
    QImage raster(size, QImage::Format_RGB32);
    raster.setDotsPerMeterX(qRound(dpi / 0.0254));
    raster.setDotsPerMeterY(qRound(dpi / 0.0254));
    raster.fill(Qt::white);
    return raster;
}
} // namespace

class TestPageReplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void replaysOneToOne_data();
    void replaysOneToOne();
    void replaysUnderTheCallersScale();
    void leavesThePainterAsItWas();

private:
    QTemporaryDir FDir;
    TDesignData FDesign = PlainDesign();
    TProgramOptions FOptions;
    QPicture FPage;
    QImage FDirect;
};

void TestPageReplay::initTestCase()
{
    QVERIFY(FDir.isValid());
    FDesign.BackMode = 1;
    FDesign.ShowFrame = true;
    FOptions.UseSamplePhoto = false;
    const TRenderContext context{FDesign, FOptions, nullptr};
    // 4:3 like a camera picture: fitted to the full box width, 2008 x 1506 at (236, 236).
    const QString photo = WritePicture(FDir, u"rot.png"_s, QSize(800, 600), Qt::red);
    {
        QPainter painter(&FPage);
        DrawMonthSheet(painter, context, photo, 3, 2027, u"Bildtext"_s, 0);
    }
    // The independent path: the sheet drawn straight into a 300-dpi page raster.
    FDirect = PageRaster(300);
    QPainter painter(&FDirect);
    DrawMonthSheet(painter, context, photo, 3, 2027, u"Bildtext"_s, 0);
}

void TestPageReplay::replaysOneToOne_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("page raster, 300 dpi") << 300;
    QTest::newRow("screen, 96 dpi") << 96;
    QTest::newRow("72 dpi") << 72;
    QTest::newRow("printer, 1200 dpi") << 1200;
}

void TestPageReplay::replaysOneToOne()
{
    QFETCH(int, dpi);
    QImage replayed = PageRaster(dpi);
    {
        QPainter painter(&replayed);
        ReplayPage(painter, FPage);
    }
    // Inside the frame the photo starts at the margin and ends above the calendar block.
    QCOMPARE(replayed.pixelColor(260, 260), QColor(Qt::red));
    QCOMPARE(replayed.pixelColor(2220, 1716), QColor(Qt::red));
    QVERIFY(replayed.pixelColor(230, 1000) != QColor(Qt::red));
    QVERIFY(replayed.pixelColor(1240, 1760) != QColor(Qt::red));
    const TPixelDifference difference = ComparePages(replayed, FDirect);
    QVERIFY2(difference.Mean < 2.0 && difference.Worst < 40, qPrintable(difference.Describe()));
}

void TestPageReplay::replaysUnderTheCallersScale()
{
    // A preview maps the page onto a smaller device by scaling the painter.
    const QSize small(620, 877);
    QImage preview = PageRaster(96, small);
    {
        QPainter painter(&preview);
        painter.scale(0.25, 0.25);
        ReplayPage(painter, FPage);
    }
    const TPixelDifference difference = ComparePages(preview, FDirect.scaled(small, Qt::IgnoreAspectRatio,
                                                                               Qt::SmoothTransformation), small);
    QVERIFY2(difference.Mean < 3.0, qPrintable(difference.Describe()));
    QCOMPARE(preview.pixelColor(300, 300), QColor(Qt::red));
}

void TestPageReplay::leavesThePainterAsItWas()
{
    QImage raster = PageRaster(300);
    QPainter painter(&raster);
    painter.translate(10, 20);
    const QTransform before = painter.transform();
    const QPen pen(Qt::blue, 7);
    painter.setPen(pen);
    ReplayPage(painter, FPage);
    QCOMPARE(painter.transform(), before);
    QCOMPARE(painter.pen(), pen);
}

QTEST_MAIN(TestPageReplay)
#include "tst_pagereplay.moc"
