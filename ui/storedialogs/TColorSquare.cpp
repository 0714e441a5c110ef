/*
 * Draws a fixed 18 x 18 colour swatch: a frame fill whose colour comes from the hover state, then
 * the chosen colour over all but the outer 2 pixels.
 */
#include "TColorSquare.h"

#include <QPainter>

namespace {
const QColor NormalFrame(0x9F, 0xA9, 0xAF);
const QColor HoverFrame(0xDC, 0xEA, 0xF5);
constexpr int FrameWidth = 2;
} // namespace

TColorSquare::TColorSquare(QWidget *parent)
    : TNoxHoverWidget(parent)
{
    setFixedSize(18, 18);
    setCursor(Qt::PointingHandCursor);
}

void TColorSquare::SetColor(const QColor &color)
{
    FColor = color;
    // update schedules a repaint so the new colour shows.
    update();
}

QColor TColorSquare::FrameColor() const
{
    return MouseOver() ? HoverFrame : NormalFrame;
}

void TColorSquare::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FrameColor());
    // With FrameWidth 2 the chosen colour fills the inner 14 x 14 pixels.
    p.fillRect(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth), FColor);
}
