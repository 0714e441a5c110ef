#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

/// What a tile of the thumbnail browser shows for a file.
enum class TThumbKind {
    Missing, ///< the file does not exist
    Icon,    ///< no picture format: the desktop's file-type icon
    Picture, ///< a thumbnail picture
    Failed   ///< a picture format that could not be read: an empty tile
};

struct TThumbPicture
{
    TThumbKind Kind = TThumbKind::Missing;
    QImage Picture; ///< the fitted picture of a Picture
};

/// True for the picture formats the browser decodes (by extension, any case):
/// BMP, DIB, GIF, ICO, JPG, JPEG, PCD, PCX, PNG, PSD, PSP, EMF, WMF.
bool IsThumbPictureFile(const QString &path);

/// The JPEG decoding scale (photo scale 0..3: 1, 1/2, 1/4, 1/8) for a stored
/// picture size: 1/8 when a side exceeds 1600 pixels, 1/4 beyond 800, 1/2
/// beyond 400, else full size.
int ThumbJpegScale(const QSize &stored);

/// The size a picture gets in a box: a portrait or square picture first the
/// full height, a landscape one the full width, the other side proportional
/// (truncated); then reduced further while the height, then the width, is
/// too large.
QSize ThumbFitSize(const QSize &picture, const QSize &box);

/// Reads a picture file into picture: a JPEG at the decoding scale of
/// photoScale (0..3: 1, 1/2, 1/4, 1/8), any other fitted into fitBox (an
/// empty box: whole). False, or an exception, when it cannot be read. The
/// window that shows thumbnails hands it in; it runs on worker threads.
using TPictureDecoder = std::function<bool(const QString &path, QImage &picture, int photoScale, const QSize &fitBox)>;

/// The thumbnail of a file fitted into box: from the desktop's thumbnail cache
/// when it holds a valid one, else decoded (JPEG at the reduced scale) and
/// then stored in the cache. Without a decoder a picture that is not cached
/// stays empty. Never raises; safe on any thread.
TThumbPicture MakeThumbPicture(const QString &path, const QSize &box, bool useCache, const TPictureDecoder &decode);
