/*
 * Tracks whether the mouse is over the widget and whether the left button went down on it, and
 * repaints on each change and on enable changes.
 */
#include "TNoxHoverWidget.h"

#include <QMouseEvent>

TNoxHoverWidget::TNoxHoverWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TNoxHoverWidget::enterEvent(QEnterEvent *)
{
    FEnter = true;
    update();
}

void TNoxHoverWidget::leaveEvent(QEvent *)
{
    FEnter = false;
    update();
}

void TNoxHoverWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FDown = true;
    update();
}

void TNoxHoverWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on the widget followed by a left release inside its rectangle.
    // FDown is cleared before BeforeClick runs.
    const bool click = FDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FDown = false;
    update();
    if (!click)
        return;
    BeforeClick();
    emit Clicked();
}

void TNoxHoverWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
