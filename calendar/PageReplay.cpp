#include "PageReplay.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

void ReplayPage(QPainter &painter, const QPicture &page)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // play() multiplies by the device's dpi over the picture's (the screen's,
    // read at replay time); the inverse makes the product exactly one.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(qreal(page.logicalDpiX()) / device->logicalDpiX(),
                      qreal(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}
