#include "TColorShape.h"

#include <QPainter>

namespace {
const QColor NormalFrame(0x9F, 0xA9, 0xAF);
const QColor HoverFrame(0xDC, 0xEA, 0xF5);
constexpr int FrameWidth = 2;
} // namespace

TColorShape::TColorShape(QWidget *parent)
    : TNoxHoverWidget(parent)
{
    setFixedSize(18, 18);
    setCursor(Qt::PointingHandCursor);
}

void TColorShape::SetColor(const QColor &color)
{
    FColor = color;
    update();
}

QColor TColorShape::FrameColor() const
{
    return MouseOver() ? HoverFrame : NormalFrame;
}

void TColorShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FrameColor());
    p.fillRect(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth), FColor);
}
