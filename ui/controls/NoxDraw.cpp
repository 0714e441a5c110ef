/*
 * Pixel-level drawing and image helpers for the styled controls: stepped gradients, outlines, grey
 * and colour-keyed image copies, and choosing a font size by cell height. FillTwoBands is two
 * FillGradientV calls; the others stand alone.
 */
#include "NoxDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace NoxDraw {

void FillGradientV(QPainter &painter, const QRect &r, const QColor &top, const QColor &bottom)
{
    const int h = r.height();
    if (h <= 0 || r.width() <= 0)
        return;
    // Dividing by h - 1 puts top exactly on row 0 and bottom exactly on the last row, e.g. h = 5
    // with red 0 to 100 gives 0, 25, 50, 75, 100; a single row divides by 1 and gets top.
    const int steps = h > 1 ? h - 1 : 1;
    for (int i = 0; i < h; ++i) {
        const auto mix = [&](int a, int b) { return a + qRound(double(b - a) * i / steps); };
        const QColor c(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                       mix(top.blue(), bottom.blue()));
        painter.fillRect(r.left(), r.top() + i, r.width(), 1, c);
    }
}

void FillTwoBands(QPainter &painter, const QRect &r, int split, const QColor &c1, const QColor &c2,
                  const QColor &c3, const QColor &c4)
{
    // The + 1 turns QRect's inclusive right and bottom into RectLTRB's exclusive edges; split
    // counts from r's top.
    FillGradientV(painter, RectLTRB(r.left(), r.top(), r.right() + 1, r.top() + split), c1, c2);
    FillGradientV(painter, RectLTRB(r.left(), r.top() + split, r.right() + 1, r.bottom() + 1), c3, c4);
}

void FrameRect(QPainter &painter, const QRect &r, const QColor &color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(r.left(), r.top(), r.width(), 1, color);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
    painter.fillRect(r.left(), r.top(), 1, r.height(), color);
    painter.fillRect(r.right(), r.top(), 1, r.height(), color);
}

void FrameRoundRect(QPainter &painter, const QRect &r, int corner, const QColor &color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // corner is the ellipse size and Qt wants radii; width - 1 and height - 1 keep the one-pixel
    // pen inside r.
    const double radius = corner / 2.0;
    painter.drawRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), radius, radius);
    painter.restore();
}

QImage GrayImage(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // The weights add up to 256, so white stays white: (256 x 255) shr 8 = 255.
            const int g = (77 * qRed(p) + 151 * qGreen(p) + 28 * qBlue(p)) >> 8;
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return out;
}

QImage TransparentByCorner(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, 0) & 0x00FFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == key)
                line[x] = 0;
    }
    return out;
}

QFont FontWithCellHeight(const QString &family, int cellHeight, bool bold)
{
    QFont font(family);
    font.setBold(bold);
    // Counts down from cellHeight to the first size whose line height fits; when no size from 2 up
    // fits, size 1 is used.
    for (int px = qMax(1, cellHeight); px > 1; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).height() <= cellHeight)
            return font;
    }
    font.setPixelSize(1);
    return font;
}

} // namespace NoxDraw
