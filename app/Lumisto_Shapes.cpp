#include "Lumisto_Shapes.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor HoverPen(220, 234, 245);
constexpr int ShapePenWidth = 2;
} // namespace

TColorShape::TColorShape(QWidget *parent)
    : QWidget(parent)
    , FPen(FrameGrey)
{
    setFixedSize(18, 18);
    setToolTip(QStringLiteral("Farbe wählen"));
}

void TColorShape::SetColor(const QColor &color)
{
    if (FColor == color)
        return;
    FColor = color;
    update();
}

void TColorShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FPen);
    painter.fillRect(rect().adjusted(ShapePenWidth, ShapePenWidth, -ShapePenWidth, -ShapePenWidth), FColor);
}

void TColorShape::enterEvent(QEnterEvent *)
{
    FPen = HoverPen;
    update();
}

void TColorShape::leaveEvent(QEvent *)
{
    FPen = FrameGrey;
    update();
}

void TColorShape::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit OnMouseUp();
}

TPresetTile::TPresetTile(QWidget *parent)
    : QWidget(parent)
    , FPen(PanelColor)
{
    setFixedSize(110, 154);
}

void TPresetTile::SetPicture(const QImage &picture)
{
    FPicture = picture;
    update();
}

void TPresetTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FPen);
    const QRect inner = rect().adjusted(ShapePenWidth, ShapePenWidth, -ShapePenWidth, -ShapePenWidth);
    if (FPicture.isNull())
        painter.fillRect(inner, Qt::white);
    else
        painter.drawImage(inner, FPicture);
}

void TPresetTile::enterEvent(QEnterEvent *)
{
    FPen = FrameGrey;
    update();
}

void TPresetTile::leaveEvent(QEvent *)
{
    FPen = PanelColor;
    update();
}

void TPresetTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit OnMouseUp();
}
