/*
 * Paints a rectangle, fill first and outline on top, whose colours can be changed at run time;
 * each setter repaints only when the colour really changes.
 */
#include "TDialogShape.h"

#include "NoxDraw.h"

#include <QPainter>

TDialogShape::TDialogShape(const QColor &pen, const QColor &fill, QWidget *parent)
    : QWidget(parent)
    , FPen(pen)
    , FFill(fill)
{
    if (!FFill.isValid())
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TDialogShape::SetPenColor(const QColor &color)
{
    if (FPen == color)
        return;
    FPen = color;
    update();
}

void TDialogShape::SetFillColor(const QColor &color)
{
    if (FFill == color)
        return;
    FFill = color;
    update();
}

void TDialogShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (FFill.isValid())
        p.fillRect(rect(), FFill);
    // The second frame, one pixel inside the first, makes the outline two pixels wide.
    NoxDraw::FrameRect(p, rect(), FPen);
    NoxDraw::FrameRect(p, rect().adjusted(1, 1, -1, -1), FPen);
}
