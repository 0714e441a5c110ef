/*
 * Paints a rectangle whose outline is four filled strips inside its bounds, over an optional fill.
 * Mouse enter, leave and a left-button release inside it become signals that carry the shape
 * itself.
 */
#include "TTitelShape.h"

#include <QMouseEvent>
#include <QPainter>

TTitelShape::TTitelShape(QWidget *parent)
    : QWidget(parent)
{
}

void TTitelShape::SetPenColor(const QColor &color)
{
    // An unchanged value skips the repaint.
    if (FPenColor == color)
        return;
    FPenColor = color;
    update();
}

void TTitelShape::SetPenWidth(int width)
{
    if (FPenWidth == width)
        return;
    FPenWidth = width;
    update();
}

void TTitelShape::SetBrushColor(const QColor &color)
{
    if (FBrushColor == color)
        return;
    FBrushColor = color;
    update();
}

void TTitelShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect all = rect();
    if (FBrushColor.isValid())
        painter.fillRect(all, FBrushColor);
    // The outline lies inside the rectangle, as wide as the pen.
    const int w = qMin(FPenWidth, qMin(all.width(), all.height()) / 2);
    if (w <= 0)
        return;
    // An 18 x 18 shape with pen 2 gets strips at rows 0-2 and 16-18, with sides 14 high between
    // them.
    painter.fillRect(QRect(0, 0, all.width(), w), FPenColor);
    painter.fillRect(QRect(0, all.height() - w, all.width(), w), FPenColor);
    painter.fillRect(QRect(0, w, w, all.height() - 2 * w), FPenColor);
    painter.fillRect(QRect(all.width() - w, w, w, all.height() - 2 * w), FPenColor);
}

void TTitelShape::enterEvent(QEnterEvent *)
{
    emit MouseEnter(this);
}

void TTitelShape::leaveEvent(QEvent *)
{
    emit MouseLeave(this);
}

void TTitelShape::mouseReleaseEvent(QMouseEvent *event)
{
    // A release dragged outside the shape emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit MouseUp(this);
}
