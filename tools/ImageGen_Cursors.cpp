#include "ImageGen_Cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

using namespace Qt::StringLiterals;

namespace {

constexpr int CursorSize = 32;

/// A finger: a round-ended bar from `from` to `to`.
QPainterPath Finger(const QPointF &from, const QPointF &to, double width)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath Rounded(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Straight edges lie on half pixels, so a one-pixel outline covers exactly
// one pixel column or row and stays sharp at 32 x 32.

/// A hand cursor: palm and wrist, and the fingers whose own outlines show
/// down to `creaseEnd`, separating them from each other.
struct THand
{
    QPainterPath palm;
    QList<QPainterPath> fingers;
    double creaseEnd;
};

/// Open hand seen from the palm side: grab and move the page.
THand OpenHand()
{
    THand hand;
    hand.palm = Rounded(QRectF(8.5, 13.5, 16.0, 13.0), 4.0).united(Rounded(QRectF(11.5, 24.0, 11.0, 6.5), 2.0));
    hand.fingers = {Finger(QPointF(11.5, 17.0), QPointF(11.5, 7.5), 4.0),
                    Finger(QPointF(15.5, 17.0), QPointF(15.5, 5.5), 4.0),
                    Finger(QPointF(19.5, 17.0), QPointF(19.5, 6.5), 4.0),
                    Finger(QPointF(23.0, 17.0), QPointF(23.0, 10.0), 3.0),
                    Finger(QPointF(10.5, 22.0), QPointF(5.0, 15.5), 4.2)};
    hand.creaseEnd = 16.5;
    return hand;
}

/// Hand with the index finger raised: a clickable choice.
THand PointingHand()
{
    THand hand;
    hand.palm = Rounded(QRectF(12.5, 13.5, 13.0, 13.5), 4.0).united(Rounded(QRectF(13.5, 24.0, 11.0, 6.5), 2.0));
    hand.fingers = {Finger(QPointF(14.5, 17.0), QPointF(14.5, 3.5), 4.0),
                    Finger(QPointF(18.5, 16.0), QPointF(18.5, 14.0), 4.0),
                    Finger(QPointF(22.5, 16.0), QPointF(22.5, 15.0), 4.0),
                    Finger(QPointF(13.0, 21.5), QPointF(8.2, 16.8), 4.0)};
    hand.creaseEnd = 17.5;
    return hand;
}

void DrawHand(QPainter &painter, const THand &hand)
{
    QPainterPath outline = hand.palm;
    for (const QPainterPath &finger : hand.fingers)
        outline = outline.united(finger);
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    painter.save();
    painter.setClipRect(QRectF(0.0, 0.0, CursorSize, hand.creaseEnd));
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath &finger : hand.fingers)
        painter.drawPath(finger);
    painter.restore();
}

/// Pipette lying diagonally, tip at the bottom left.
void DrawPicker(QPainter &painter)
{
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.save();
    painter.translate(2.0, 30.0);
    painter.rotate(-45.0);
    // Glass tube from the tip up to the collar.
    QPainterPath tube;
    tube.moveTo(0.0, 0.0);
    tube.lineTo(4.0, -2.2);
    tube.lineTo(21.0, -2.2);
    tube.lineTo(21.0, 2.2);
    tube.lineTo(4.0, 2.2);
    tube.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(tube);
    // Liquid in the tube.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 110, 200));
    painter.drawRect(QRectF(5.0, -1.3, 10.0, 2.6));
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRoundedRect(QRectF(20.5, -4.5, 3.5, 9.0), 1.0, 1.0);
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRoundedRect(QRectF(23.5, -3.5, 10.0, 7.0), 3.5, 3.5);
    painter.restore();
}

QPainterPath Arrow()
{
    QPainterPath arrow;
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(1.5, 21.5);
    arrow.lineTo(6.2, 16.8);
    arrow.lineTo(9.8, 25.0);
    arrow.lineTo(13.0, 23.6);
    arrow.lineTo(9.5, 15.5);
    arrow.lineTo(15.8, 15.5);
    arrow.closeSubpath();
    return arrow;
}

void DrawDragCopy(QPainter &painter)
{
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(Arrow());
    // The small box with a plus sign that says "copy".
    painter.drawRect(QRectF(17.5, 19.5, 11.0, 11.0));
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(23.0, 21.5), QPointF(23.0, 28.5));
    painter.drawLine(QPointF(19.5, 25.0), QPointF(26.5, 25.0));
}

} // namespace

QList<TCursorPicture> CursorList()
{
    return {
        {u"FOCUR_HAND"_s, QPoint(16, 17)},
        {u"FOCUR_LINK"_s, QPoint(14, 2)},
        {u"FOCUR_PICK"_s, QPoint(2, 29)},
        {u"CAT_DRAG_COPY"_s, QPoint(1, 1)},
    };
}

QImage MakeCursor(const QString &name, int scale)
{
    QImage image(CursorSize * scale, CursorSize * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    if (name == u"FOCUR_HAND")
        DrawHand(painter, OpenHand());
    else if (name == u"FOCUR_LINK")
        DrawHand(painter, PointingHand());
    else if (name == u"FOCUR_PICK")
        DrawPicker(painter);
    else if (name == u"CAT_DRAG_COPY")
        DrawDragCopy(painter);
    return image;
}

QByteArray CursorHeaderText()
{
    QByteArray text = "#pragma once\n\n"
                      "// Written by lumisto-imagegen together with the cursor pictures; do not edit.\n\n"
                      "#include <QPoint>\n\n"
                      "// Hot spots of the cursors \":/CURSOR/<name>\" in 32 x 32 pixels (the @2x\n"
                      "// pictures have twice the size and the same hot spots in logical pixels).\n";
    for (const TCursorPicture &cursor : CursorList()) {
        text += "constexpr QPoint CursorHotSpot_" + cursor.name.toLatin1() + "{" + QByteArray::number(cursor.hotSpot.x())
                + ", " + QByteArray::number(cursor.hotSpot.y()) + "};\n";
    }
    return text;
}
