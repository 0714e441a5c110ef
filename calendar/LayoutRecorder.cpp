#include "LayoutRecorder.h"

#include "Unit_Fonts.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

namespace {
QString ColorName(const QColor &color)
{
    return color.name(QColor::HexRgb).toUpper();
}

QJsonObject Box(const QString &op, const QRect &r)
{
    return QJsonObject{{QStringLiteral("op"), op},
                       {QStringLiteral("x"), r.x()},
                       {QStringLiteral("y"), r.y()},
                       {QStringLiteral("w"), r.width()},
                       {QStringLiteral("h"), r.height()}};
}
} // namespace

class TLayoutRecorderEngine : public QPaintEngine
{
public:
    TLayoutRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QJsonArray Ops;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &newState) override
    {
        const QPaintEngine::DirtyFlags flags = newState.state();
        if (flags & DirtyPen)
            FPen = newState.pen();
        if (flags & DirtyBrush)
            FBrush = newState.brush();
        if (flags & DirtyFont)
            FFont = newState.font();
        if (flags & DirtyTransform)
            FTransform = newState.transform();
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRect r = FTransform.mapRect(rects[i]).toRect();
            if (FBrush.style() == Qt::LinearGradientPattern) {
                const auto *gradient = static_cast<const QLinearGradient *>(FBrush.gradient());
                QJsonObject op = Box(QStringLiteral("gradient"), r);
                const QGradientStops stops = gradient->stops();
                op.insert(QStringLiteral("from"), ColorName(stops.constFirst().second));
                op.insert(QStringLiteral("to"), ColorName(stops.constLast().second));
                Ops.append(op);
            } else if (FBrush.style() != Qt::NoBrush) {
                QJsonObject op = Box(QStringLiteral("fill"), r);
                op.insert(QStringLiteral("color"), ColorName(FBrush.color()));
                Ops.append(op);
            }
            if (FPen.style() != Qt::NoPen) {
                QJsonObject op = Box(QStringLiteral("rect"), r);
                op.insert(QStringLiteral("color"), ColorName(FPen.color()));
                op.insert(QStringLiteral("width"), FPen.width());
                Ops.append(op);
            }
        }
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLine line = FTransform.map(lines[i]).toLine();
            Ops.append(QJsonObject{{QStringLiteral("op"), QStringLiteral("line")},
                                   {QStringLiteral("x1"), line.x1()},
                                   {QStringLiteral("y1"), line.y1()},
                                   {QStringLiteral("x2"), line.x2()},
                                   {QStringLiteral("y2"), line.y2()},
                                   {QStringLiteral("color"), ColorName(FPen.color())},
                                   {QStringLiteral("width"), FPen.width()}});
        }
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        const QPointF baseline = FTransform.map(p);
        const QFont font = textItem.font();
        const int ascent = qRound(textItem.ascent());
        const int descent = qRound(textItem.descent());
        Ops.append(QJsonObject{
            {QStringLiteral("op"), QStringLiteral("text")},
            {QStringLiteral("x"), qRound(baseline.x())},
            {QStringLiteral("y"), qRound(baseline.y()) - ascent},
            {QStringLiteral("w"), qRound(textItem.width())},
            {QStringLiteral("h"), ascent + descent},
            {QStringLiteral("text"), textItem.text()},
            {QStringLiteral("color"), ColorName(FPen.color())},
            {QStringLiteral("font"),
             QJsonObject{{QStringLiteral("family"), font.family()},
                         {QStringLiteral("height"), AskedCellHeight(font)},
                         {QStringLiteral("bold"), font.bold()},
                         {QStringLiteral("italic"), font.italic()}}}});
    }

    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        Ops.append(Box(QStringLiteral("image"), FTransform.mapRect(r).toRect()));
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        Ops.append(Box(QStringLiteral("image"), FTransform.mapRect(r).toRect()));
    }
    // Replayed pages hand some rectangles over as paths.
    void drawPath(const QPainterPath &path) override
    {
        const QPolygonF polygon = path.toFillPolygon();
        const QRectF bounds = polygon.boundingRect();
        if (polygon.size() == 5 && QPolygonF(bounds) == polygon) {
            drawRects(&bounds, 1);
            return;
        }
        Ops.append(Box(QStringLiteral("path"), FTransform.mapRect(bounds).toRect()));
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // A replayed line arrives as a polyline of two points.
        if (mode == PolylineMode && count == 2) {
            const QLineF line(points[0], points[1]);
            drawLines(&line, 1);
            return;
        }
        QJsonArray coordinates;
        for (int i = 0; i < count; ++i) {
            const QPoint point = FTransform.map(points[i]).toPoint();
            coordinates.append(QJsonArray{point.x(), point.y()});
        }
        Ops.append(QJsonObject{{QStringLiteral("op"), QStringLiteral("polygon")},
                               {QStringLiteral("points"), coordinates},
                               {QStringLiteral("color"), ColorName(FPen.color())}});
    }

private:
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QTransform FTransform;
};

TLayoutRecorder::TLayoutRecorder(QSize size)
    : FSize(size), FEngine(std::make_unique<TLayoutRecorderEngine>())
{
}

TLayoutRecorder::~TLayoutRecorder() = default;

QPaintEngine *TLayoutRecorder::paintEngine() const
{
    return FEngine.get();
}

const QJsonArray &TLayoutRecorder::Ops() const
{
    return FEngine->Ops;
}

QByteArray TLayoutRecorder::ToJson() const
{
    QByteArray json = "{\"page\": [" + QByteArray::number(FSize.width()) + ", "
        + QByteArray::number(FSize.height()) + "], \"ops\": [\n";
    const QJsonArray &ops = Ops();
    for (qsizetype i = 0; i < ops.size(); ++i) {
        json += QJsonDocument(ops.at(i).toObject()).toJson(QJsonDocument::Compact);
        json += i + 1 < ops.size() ? ",\n" : "\n";
    }
    json += "]}\n";
    return json;
}

int TLayoutRecorder::metric(PaintDeviceMetric metric) const
{
    // The page's own resolution, as the page raster has it: a page replayed
    // without ReplayPage would come out scaled here too, not only in files.
    constexpr int Dpi = 300;
    switch (metric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    case PdmWidthMM: return FSize.width() * 254 / (Dpi * 10);
    case PdmHeightMM: return FSize.height() * 254 / (Dpi * 10);
    case PdmNumColors: return 0x7FFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return Dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}
