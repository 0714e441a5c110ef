#include "PageReplay.h"

#include "LumistoError.h"
#include "Platform_Memory.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

namespace {
// Replaying decodes the page's pictures again and draws them through
// buffers of its own.
constexpr qint64 ReplaySpareBytes = 64LL << 20;
} // namespace

void ReplayPage(QPainter &painter, const QPicture &page)
{
    // Qt's replay does not check its allocations: short of memory it would
    // end the program.
    if (!HasMemoryRoom(qint64(page.size()) * 4 + ReplaySpareBytes))
        throw ELumistoError(QStringLiteral("Zu wenig Arbeitsspeicher, um die Seite zu zeichnen."));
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
