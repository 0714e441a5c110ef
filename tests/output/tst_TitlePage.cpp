#include "LayoutRecorder.h"
#include "Unit_Fonts.h"
#include "Unit_TitlePage.h"
#include "Unit_Var.h"

#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor PhotoRed = RGBColor(220, 20, 20);
constexpr TColor Background = RGBColor(240, 240, 200);

TDesignData PlainDesign()
{
    TDesignData design;
    design.BackMode = 0;
    design.ColorBack = Background;
    design.ColorFram = RGBColor(0, 0, 255);
    design.SmoothColor = RGBColor(0, 255, 0);
    design.SmoothWidth = 50;
    return design;
}

QJsonArray Record(const TRenderContext &context, const TTitlePageData &page)
{
    TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
    {
        QPainter painter(&recorder);
        DrawTitlePage(painter, context, page, 0);
    }
    return recorder.Ops();
}

QList<QRect> ImageRects(const QJsonArray &ops)
{
    QList<QRect> rects;
    for (const QJsonValue &value : ops) {
        const QJsonObject op = value.toObject();
        if (op.value(u"op"_s).toString() == u"image"_s)
            rects.append(QRect(op.value(u"x"_s).toInt(), op.value(u"y"_s).toInt(), op.value(u"w"_s).toInt(),
                               op.value(u"h"_s).toInt()));
    }
    return rects;
}

QList<QJsonObject> TextOps(const QJsonArray &ops)
{
    QList<QJsonObject> texts;
    for (const QJsonValue &value : ops)
        if (value.toObject().value(u"op"_s).toString() == u"text"_s)
            texts.append(value.toObject());
    return texts;
}

QJsonObject TextOp(const QJsonArray &ops, const QString &text)
{
    for (const QJsonObject &op : TextOps(ops))
        if (op.value(u"text"_s).toString() == text)
            return op;
    return {};
}

} // namespace

class tst_TitlePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        for (const QSize &size : {QSize(4000, 3000), QSize(1000, 1000)}) {
            QImage photo(size, QImage::Format_RGB32);
            photo.fill(ToQColor(PhotoRed));
            QVERIFY(photo.save(Photo(size), "JPEG", 90));
        }
    }

    void layout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("marginCm");
        QTest::addColumn<QSize>("photo1");
        QTest::addColumn<QSize>("photo2");
        QTest::addColumn<QList<QRect>>("images");
        QTest::addColumn<int>("titleTop");
        QTest::addColumn<int>("subTitleTop");

        const QSize none;
        const QSize landscape(4000, 3000);
        const QSize square(1000, 1000);
        using R = QList<QRect>;
        QTest::newRow("1: no photos") << 1 << 2 << none << none << R{} << 2074 << 2354;
        QTest::newRow("1: landscape") << 1 << 2 << landscape << none << R{QRect(236, 236, 2008, 1506)}
                                      << 1742 + 320 << 1742 + 600;
        QTest::newRow("1: photo 2 ignored") << 1 << 2 << none << landscape << R{} << 2074 << 2354;
        QTest::newRow("2: centred above page centre, margin 2")
            << 2 << 2 << landscape << none << R{QRect(236, 765, 2008, 1506)} << 765 - 420 << 2271 + 200;
        QTest::newRow("2: margin 1, height limited") << 2 << 1 << landscape << none
                                                     << R{QRect(150, 818, 2181, 1636)} << 818 - 420 << 2454 + 200;
        QTest::newRow("3: no photos") << 3 << 2 << none << none << R{} << 236 + 320 << 236 + 600;
        QTest::newRow("3: only photo 2, right aligned")
            << 3 << 2 << none << landscape << R{QRect(1290, 636, 954, 715)} << 1351 + 320 << 1351 + 600;
        QTest::newRow("3: square photo 1 takes the full box height")
            << 3 << 2 << square << none << R{QRect(236, 236, 1518, 1518)} << 1754 + 320 << 1754 + 600;
        QTest::newRow("3: both, text under the lower")
            << 3 << 2 << landscape << landscape << R{QRect(236, 236, 954, 715), QRect(1290, 636, 954, 715)}
            << 1351 + 320 << 1351 + 600;
        QTest::newRow("4: both, text in the middle band")
            << 4 << 2 << landscape << landscape << R{QRect(462, 236, 1557, 1168), QRect(462, 1954, 1557, 1168)}
            << 1454 << 1704;
        QTest::newRow("4: margin 3") << 4 << 3 << landscape << none << R{QRect(540, 354, 1400, 1050)} << 1454
                                     << 1704;
    }

    void layout()
    {
        QFETCH(int, layout);
        QFETCH(int, marginCm);
        QFETCH(QSize, photo1);
        QFETCH(QSize, photo2);
        QFETCH(QList<QRect>, images);
        QFETCH(int, titleTop);
        QFETCH(int, subTitleTop);

        const TDesignData design = PlainDesign();
        TProgramOptions options;
        options.PageMargin = marginCm;
        const TRenderContext context{design, options, nullptr};
        TTitlePageData page;
        page.Layout = layout;
        page.Title = u"Unser Jahr"_s;
        page.SubTitle = u"Fotos & Geschichten"_s;
        page.Credit = u"Fotos: Familie Berg"_s;
        page.Picture1 = photo1.isValid() ? Photo(photo1) : QString();
        page.Picture2 = photo2.isValid() ? Photo(photo2) : QString();

        const QJsonArray ops = Record(context, page);
        QCOMPARE(ImageRects(ops), images);

        const int m = marginCm * PixelsPerCm;
        const QJsonObject title = TextOp(ops, page.Title);
        const QJsonObject subTitle = TextOp(ops, page.SubTitle);
        const QJsonObject credit = TextOp(ops, page.Credit);
        QVERIFY(!title.isEmpty() && !subTitle.isEmpty() && !credit.isEmpty());
        QCOMPARE(title.value(u"y"_s).toInt(), titleTop);
        QCOMPARE(subTitle.value(u"y"_s).toInt(), subTitleTop);
        QCOMPARE(credit.value(u"y"_s).toInt(), 3408 - m);
        for (const QJsonObject &text : {title, subTitle, credit}) {
            // Centred between the margins.
            const int x = text.value(u"x"_s).toInt();
            const int w = text.value(u"w"_s).toInt();
            QVERIFY2(qAbs((x - m) - (PageWidth - m - (x + w))) <= 2, qPrintable(text.value(u"text"_s).toString()));
        }
    }

    void fontHeights_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("100") << 0 << QList<int>{140, 80, 60};
        QTest::newRow("150") << 1 << QList<int>{180, 120, 70};
        QTest::newRow("200") << 2 << QList<int>{220, 160, 80};
        QTest::newRow("out of range") << 7 << QList<int>{180, 120, 70};
    }

    void fontHeights()
    {
        QFETCH(int, sizeIndex);
        QFETCH(QList<int>, heights);
        const TDesignData design = PlainDesign();
        const TProgramOptions options;
        TTitlePageData page;
        page.Title = u"Titel"_s;
        page.SubTitle = u"Untertitel"_s;
        page.Credit = u"Zeile"_s;
        page.SizeIndex = sizeIndex;
        page.FontColor = RGBColor(0x12, 0x34, 0x56);
        const QJsonArray ops = Record({design, options, nullptr}, page);
        const QList<QJsonObject> texts = TextOps(ops);
        QCOMPARE(texts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject font = texts.at(i).value(u"font"_s).toObject();
            // Asked for the height of the size step; drawn with the face whose
            // cell height is nearest to it.
            QCOMPARE(font.value(u"height"_s).toInt(), heights.at(i));
            const QFontMetrics drawn(CellHeightFont(u"Arial"_s, heights.at(i)));
            QCOMPARE(texts.at(i).value(u"h"_s).toInt(), drawn.ascent() + drawn.descent());
            QCOMPARE(font.value(u"family"_s).toString(), u"Arial"_s);
            QVERIFY(!font.value(u"bold"_s).toBool() && !font.value(u"italic"_s).toBool());
            QCOMPARE(texts.at(i).value(u"color"_s).toString(), u"#123456"_s);
        }
    }

    void blankTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("blanks only draw nothing") << u"    "_s << QStringList{};
        QTest::newRow("empty draws nothing") << QString() << QStringList{};
        QTest::newRow("leading blanks are kept") << u"  Titel"_s << QStringList{u"  Titel"_s};
    }

    void blankTexts()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, drawn);
        const TDesignData design = PlainDesign();
        const TProgramOptions options;
        TTitlePageData page;
        page.Title = title;
        page.SubTitle = u" "_s;
        const QJsonArray ops = Record({design, options, nullptr}, page);
        QStringList texts;
        for (const QJsonObject &op : TextOps(ops))
            texts.append(op.value(u"text"_s).toString());
        QCOMPARE(texts, drawn);
    }

    void longTitleIsCutAtTheMargins()
    {
        const TDesignData design = PlainDesign();
        const TProgramOptions options; // margin 2 cm
        TTitlePageData page;
        page.Title = QString(40, u'W');
        page.SubTitle.clear();
        QImage raster(PageWidth, PageHeight, QImage::Format_RGB32);
        {
            QPainter painter(&raster);
            DrawTitlePage(painter, {design, options, nullptr}, page, 0);
        }
        const int m = 236;
        const QRgb back = ToQColor(Background).rgb();
        int inked = 0;
        for (int y = 2074; y < 2074 + 180; ++y) {
            for (int x = 0; x < m; ++x)
                QCOMPARE(raster.pixel(x, y), back);
            for (int x = PageWidth - m; x < PageWidth; ++x)
                QCOMPARE(raster.pixel(x, y), back);
            inked += raster.pixel(m + 10, y) != back ? 1 : 0;
        }
        QVERIFY2(inked > 0, "the title must reach the margin");
    }

    void frameAndFeather_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("plain") << false << false;
        QTest::newRow("framed") << true << false;
        QTest::newRow("feathered") << false << true;
        QTest::newRow("both") << true << true;
    }

    void frameAndFeather()
    {
        QFETCH(bool, frame);
        QFETCH(bool, smooth);
        TDesignData design = PlainDesign();
        design.ShowFrame = frame;
        design.SmoothEdges = smooth;
        const TProgramOptions options;
        TTitlePageData page;
        page.Layout = 4;
        page.Picture1 = Photo(QSize(4000, 3000));
        page.Picture2 = Photo(QSize(4000, 3000));
        page.Title.clear();
        page.SubTitle.clear();
        const TRenderContext context{design, options, nullptr};

        int frames = 0;
        for (const QJsonValue &value : Record(context, page)) {
            const QJsonObject op = value.toObject();
            if (op.value(u"op"_s).toString() != u"rect"_s)
                continue;
            ++frames;
            QCOMPARE(op.value(u"width"_s).toInt(), 10);
            QCOMPARE(op.value(u"color"_s).toString(), u"#0000FF"_s);
        }
        QCOMPARE(frames, frame ? 2 : 0);

        QImage raster(PageWidth, PageHeight, QImage::Format_RGB32);
        {
            QPainter painter(&raster);
            DrawTitlePage(painter, context, page, 0);
        }
        // Photo 2 spans (462, 1954) .. (2019, 3122): its outer pixel is the
        // frame, the feather colour or the photo; its inside is the photo.
        const QColor corner = raster.pixelColor(462 + 12, 1954 + 12);
        const QColor inside = raster.pixelColor(1240, 1954 + 584);
        QCOMPARE(inside.red() > 200 && inside.green() < 40, true);
        if (smooth)
            QVERIFY2(corner.green() > 200 && corner.red() < 60, qPrintable(corner.name()));
        else
            QVERIFY2(corner.red() > 200 && corner.green() < 40, qPrintable(corner.name()));
        if (frame)
            QCOMPARE(raster.pixelColor(462 + 2, 1954 + 600), QColor(0, 0, 255));
    }

private:
    QString Photo(const QSize &size) const
    {
        return FDir.filePath(u"foto-%1x%2.jpg"_s.arg(size.width()).arg(size.height()));
    }

    QTemporaryDir FDir;
};

QTEST_MAIN(tst_TitlePage)
#include "tst_TitlePage.moc"
