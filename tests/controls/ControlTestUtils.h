#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

/// Grabs a widget as a 32-bit image at device pixel ratio 1.
inline QImage GrabImage(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// Empty when the pixel at (x, y) is within `tolerance` per channel of `expected`,
/// else a message naming the pixel and both colours.
inline QString PixelMismatch(const QImage &image, int x, int y, QRgb expected, int tolerance = 0)
{
    if (!image.rect().contains(x, y))
        return QStringLiteral("(%1, %2) lies outside the %3 x %4 image").arg(x).arg(y).arg(image.width()).arg(image.height());
    const QRgb got = image.pixel(x, y);
    if (qAbs(qRed(got) - qRed(expected)) <= tolerance && qAbs(qGreen(got) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(got) - qBlue(expected)) <= tolerance)
        return {};
    return QStringLiteral("pixel (%1, %2) is %3, expected %4")
        .arg(x)
        .arg(y)
        .arg(QColor(got).name(), QColor(expected).name());
}

#define COMPARE_PIXEL(image, x, y, expected, tolerance)                                                 \
    do {                                                                                                \
        const QString mismatch_ = PixelMismatch((image), (x), (y), (expected), (tolerance));            \
        QVERIFY2(mismatch_.isEmpty(), qPrintable(mismatch_));                                           \
    } while (false)
