#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

/// Decoding a large PNG straight to the size it is drawn at: the rows are
/// read one after the other and averaged into the smaller picture, so the
/// full-size pixels are never held in memory.

enum class TPngStripes { Decoded, NotHandled, Damaged };

/// Told now and then how far the bytes have been read; the bytes before are
/// not needed again.
using TPngConsumed = std::function<void(qsizetype end)>;

/// Decodes the PNG bytes into `target` (opaque, 32-bit RGB, transparent
/// parts white) at exactly `size`, each pixel the average of the source
/// pixels it covers. NotHandled, leaving `target` alone, for what the row
/// reader does not take: no PNG, interlaced rows, an EXIF orientation, or a
/// size that is not a reduction to at most half each way.
TPngStripes DecodePngStripes(const QByteArray &data, const QSize &size, QImage &target,
                             const TPngConsumed &consumed = {});
