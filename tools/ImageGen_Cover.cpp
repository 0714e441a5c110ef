/*
 * Draws the title page dialog's pictures: a small placeholder for an empty picture slot, and
 * miniature previews of the title page layouts. A preview is painted on a full page-sized canvas,
 * with the sample photo and a mirrored crop of it as the pictures and grey bars as the text lines.
 * Only then is it shrunk to preview size, so every distance below is in page pixels.
 */
#include "ImageGen_Cover.h"

#include "ImageGen_Colour.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Title page geometry in page pixels, with the usual two-centimetre margin.
constexpr int PageWidth = 2480;
constexpr int PageHeight = 3508;
// At 118 pixels per centimetre the margin is 236 pixels, and the centre lies at (1240, 1754).
constexpr int Margin = 2 * 118;
constexpr int CentreX = PageWidth / 2;
constexpr int CentreY = PageHeight / 2;

// Portrait and square pictures first take the box height, landscape ones the box width; a result
// that is still too tall is then shrunk to the box height. Example: a 1600 x 1000 photo in layout
// 4's 2008 x 1168 box gets width 2008 and height 1255, too tall, so it becomes 1868 x 1168.
QSize Fitted(const QSize &picture, int boxWidth, int boxHeight)
{
    const double w = picture.width();
    const double h = picture.height();
    int fw = 0;
    int fh = 0;
    if (h >= w) {
        fh = boxHeight;
        fw = int(boxHeight * (w / h));
    } else {
        fw = boxWidth;
        fh = int(boxWidth * (h / w));
    }
    if (fh > boxHeight) {
        fw = int(boxHeight * (double(fw) / fh));
        fh = boxHeight;
    }
    return QSize(fw, fh);
}

/// Grey bar standing for a line of text, centred on the page.
void TextBar(QPainter &painter, int top, int cellHeight, int width, const QColor &colour)
{
    // The bar fills two thirds of its cell, centred in it; a corner radius of half its height
    // gives fully round ends.
    const int barHeight = cellHeight * 2 / 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(CentreX - width / 2.0, top + (cellHeight - barHeight) / 2.0, width, barHeight),
                            barHeight / 2.0, barHeight / 2.0);
}

} // namespace

QImage MakeCoverPlaceholder()
{
    QImage image(CoverPlaceholderWidth, CoverPlaceholderHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, CoverPlaceholderHeight);
    back.setColorAt(0.0, QColor(226, 231, 235));
    back.setColorAt(1.0, QColor(196, 204, 210));
    painter.fillRect(image.rect(), back);

    // A framed picture symbol: sun and two hills.
    const QRectF frame(26.5, 17.5, 47.0, 36.0);
    painter.setPen(QPen(QColor(138, 150, 158), 2.0));
    painter.setBrush(QColor(246, 248, 249));
    painter.drawRoundedRect(frame, 3.0, 3.0);
    // The clip sits just inside the frame's outline, so the hills, which run from x 26 to 75, stop
    // at the frame.
    painter.setClipRect(frame.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 190, 90));
    painter.drawEllipse(QPointF(61.0, 27.5), 4.5, 4.5);
    QPainterPath far;
    far.moveTo(26.0, 54.0);
    far.lineTo(44.0, 33.0);
    far.lineTo(58.0, 47.0);
    far.lineTo(63.0, 42.0);
    far.lineTo(75.0, 54.0);
    far.closeSubpath();
    painter.setBrush(QColor(138, 150, 158));
    painter.drawPath(far);
    QPainterPath near;
    near.moveTo(26.0, 54.0);
    near.quadTo(40.0, 44.0, 52.0, 48.0);
    near.quadTo(64.0, 52.0, 75.0, 46.0);
    near.lineTo(75.0, 54.0);
    near.closeSubpath();
    painter.setBrush(QColor(106, 118, 125));
    painter.drawPath(near);
    // Clipping ends so the plus badge, centred on the frame's bottom right corner, can overlap the
    // frame; the pen is still NoPen, so the badge has no outline.
    painter.setClipping(false);
    // A small plus in the corner: click to add a picture.
    painter.setBrush(QColor(106, 118, 125));
    painter.drawEllipse(QPointF(73.5, 53.5), 7.0, 7.0);
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(73.5, 49.5), QPointF(73.5, 57.5));
    painter.drawLine(QPointF(69.5, 53.5), QPointF(77.5, 53.5));
    return image;
}

QImage MakeLayoutPreview(int layout, const QImage &photo)
{
    // Drawn at page size, then shrunk: the miniature keeps the real proportions.
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The second picture is another part of the sample photo, the reeds by
    // the shore, turned the other way so the two do not look alike.
    const QImage second = photo.copy(photo.width() / 16, photo.height() * 2 / 5, photo.width() / 2,
                                     photo.height() * 3 / 8)
                              .mirrored(true, false);
    // 759 pixels; layout 2's box reaches this far above and below the page centre.
    const int half = (CentreY - Margin) / 2;
    QRect box1;
    // Any number other than 1, 2 and 3 takes layout 4's box and text positions, but only 3 and 4
    // add a second picture.
    switch (layout) {
    case 1: box1 = QRect(QPoint(Margin, Margin), QPoint(PageWidth - Margin, CentreY)); break;
    case 2: box1 = QRect(QPoint(Margin, CentreY - half), QPoint(PageWidth - Margin, CentreY + half)); break;
    case 3: box1 = QRect(QPoint(Margin, Margin), QPoint(CentreX - 50, CentreY)); break;
    default: box1 = QRect(QPoint(Margin, Margin), QPoint(PageWidth - Margin, CentreY - 350)); break;
    }
    // QRect(QPoint, QPoint) includes the right/bottom pixel; the page boxes do not.
    const QSize size1 = Fitted(photo.size(), box1.width() - 1, box1.height() - 1);
    int x1 = CentreX - size1.width() / 2;
    int y1 = Margin;
    // Layout 2 puts the picture's centre Margin above the page centre, and layout 3 keeps it
    // against the left margin.
    if (layout == 2)
        y1 = CentreY - size1.height() / 2 - Margin;
    if (layout == 3)
        x1 = Margin;
    painter.drawImage(QRect(QPoint(x1, y1), size1), photo);
    // top and bottom follow the picture drawn last, lowest the lowest edge of any picture; the
    // text positions come from them.
    int top = y1;
    int bottom = y1 + size1.height();
    int lowest = bottom;

    if (layout == 3 || layout == 4) {
        // Layout 3 puts the second picture in the right column, 400 pixels lower, flush right;
        // layout 4 puts it centred below the page centre.
        const QRect box2 = layout == 3 ? QRect(QPoint(CentreX + 50, Margin + 400), QPoint(PageWidth - Margin, CentreY + 400))
                                       : QRect(QPoint(Margin, CentreY + 200), QPoint(PageWidth - Margin, 3358 - Margin));
        const QSize size2 = Fitted(second.size(), box2.width() - 1, box2.height() - 1);
        const int x2 = layout == 3 ? PageWidth - Margin - size2.width() : CentreX - size2.width() / 2;
        const int y2 = box2.top();
        painter.drawImage(QRect(QPoint(x2, y2), size2), second);
        top = y2;
        bottom = y2 + size2.height();
        lowest = std::max(lowest, bottom);
    }

    int titleTop = 0;
    int subtitleTop = 0;
    // Layout 4 puts both text bars in the gap between its pictures: the first ends at 1404, the
    // second starts at 1954.
    switch (layout) {
    case 1: titleTop = bottom + 320; subtitleTop = bottom + 600; break;
    case 2: titleTop = top - 420; subtitleTop = bottom + 200; break;
    case 3: titleTop = lowest + 320; subtitleTop = lowest + 600; break;
    default: titleTop = CentreY - 300; subtitleTop = CentreY - 50; break;
    }
    TextBar(painter, titleTop, 180, 1300, QColor(70, 78, 84));
    TextBar(painter, subtitleTop, 120, 1500, QColor(150, 158, 164));
    TextBar(painter, 3408 - Margin, 70, 900, QColor(185, 191, 196));
    // Painting must end before the page is read for scaling.
    painter.end();

    // Ignoring the aspect ratio costs little: 120 / 170 and 2480 / 3508 both round to 0.71.
    QImage preview = page.scaled(LayoutPreviewWidth, LayoutPreviewHeight, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    QPainter edge(&preview);
    edge.setPen(QColor(159, 169, 175));
    edge.drawRect(preview.rect().adjusted(0, 0, -1, -1));
    return preview;
}
