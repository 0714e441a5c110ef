/*
 * Draws the clickable shapes of the designer panel. THoverShape fills its whole rect with the
 * current pen colour, which switches between the rest and hover colours on enter and leave. It
 * then lets the subclass paint the inside, inset by the pen width on every side. TColorShape fills
 * the inside with its colour. TPresetTile draws its picture scaled into the inside, or white
 * before a picture is set.
 */
#include "Lumisto_Shapes.h"

#include "Lumisto_Look.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int ShapePenWidth = 2;
} // namespace

THoverShape::THoverShape(const QColor &restPen, const QColor &hoverPen, QWidget *parent)
    : QWidget(parent)
    , FRestPen(restPen)
    , FHoverPen(hoverPen)
    , FPen(restPen)
{
}

void THoverShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FPen);
    PaintInside(painter, rect().adjusted(ShapePenWidth, ShapePenWidth, -ShapePenWidth, -ShapePenWidth));
}

void THoverShape::enterEvent(QEnterEvent *)
{
    FPen = FHoverPen;
    update();
}

void THoverShape::leaveEvent(QEvent *)
{
    FPen = FRestPen;
    update();
}

void THoverShape::mouseReleaseEvent(QMouseEvent *event)
{
    // Fires only when the button is released over the shape, so a press that is dragged off and
    // let go elsewhere does nothing.
    if (rect().contains(event->position().toPoint()))
        emit OnMouseUp();
}

TColorShape::TColorShape(QWidget *parent)
    : THoverShape(QColor(Look::FrameGrey), QColor(Look::ShapeHover), parent)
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

void TColorShape::PaintInside(QPainter &painter, const QRect &inside)
{
    painter.fillRect(inside, FColor);
}

TPresetTile::TPresetTile(QWidget *parent)
    : THoverShape(QColor(Look::WindowBack), QColor(Look::FrameGrey), parent)
{
    setFixedSize(110, 154);
}

void TPresetTile::SetPicture(const QImage &picture)
{
    FPicture = picture;
    update();
}

void TPresetTile::PaintInside(QPainter &painter, const QRect &inside)
{
    if (FPicture.isNull())
        painter.fillRect(inside, Qt::white);
    else
        painter.drawImage(inside, FPicture);
}
