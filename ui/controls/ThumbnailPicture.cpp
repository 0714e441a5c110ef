#include "ThumbnailPicture.h"

#include "ThumbnailCache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <exception>

namespace {

const QStringList PictureSuffixes = {
    QStringLiteral("BMP"), QStringLiteral("DIB"), QStringLiteral("GIF"), QStringLiteral("ICO"),
    QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("PCD"), QStringLiteral("PCX"),
    QStringLiteral("PNG"), QStringLiteral("PSD"), QStringLiteral("PSP"), QStringLiteral("EMF"),
    QStringLiteral("WMF")};

bool IsJpeg(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG");
}

QImage Fitted(const QImage &picture, const QSize &box)
{
    const QSize size = ThumbFitSize(picture.size(), box);
    if (size.isEmpty())
        return {};
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A JPEG at its reduced scale; any other picture fitted into a square of
// `side`, so that a huge one is never held whole by every worker at once.
QImage Decode(const QString &path, int side, const TPictureDecoder &decode)
{
    int photoScale = 0;
    QSize fitBox(side, side);
    if (IsJpeg(path)) {
        QImageReader header(path);
        photoScale = ThumbJpegScale(header.size());
        fitBox = QSize();
    }
    QImage picture;
    if (!decode(path, picture, photoScale, fitBox))
        return {};
    return picture;
}
} // namespace

bool IsThumbPictureFile(const QString &path)
{
    // The whole extension is compared: a file without one, or one named
    // ".ps", is no picture and shows its file-type icon.
    return PictureSuffixes.contains(QFileInfo(path).suffix().toUpper());
}

int ThumbJpegScale(const QSize &stored)
{
    const int side = qMax(stored.width(), stored.height());
    if (side > 1600)
        return 3;
    if (side > 800)
        return 2;
    if (side > 400)
        return 1;
    return 0;
}

QSize ThumbFitSize(const QSize &picture, const QSize &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    qint64 width = 0, height = 0;
    if (picture.height() >= picture.width()) {
        height = box.height();
        width = qint64(picture.width()) * box.height() / picture.height();
    } else {
        width = box.width();
        height = qint64(picture.height()) * box.width() / picture.width();
    }
    if (height > box.height()) {
        width = width * box.height() / height;
        height = box.height();
    }
    if (width > box.width()) {
        height = height * box.width() / width;
        width = box.width();
    }
    return QSize(int(qMax<qint64>(width, 1)), int(qMax<qint64>(height, 1)));
}

TThumbPicture MakeThumbPicture(const QString &path, const QSize &box, bool useCache, const TPictureDecoder &decode)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {TThumbKind::Missing, {}};
    if (!IsThumbPictureFile(path))
        return {TThumbKind::Icon, {}};
    const int longestSide = qMax(box.width(), box.height());
    if (useCache) {
        const QImage cached = ThumbnailCache::Read(path, longestSide);
        if (!cached.isNull())
            return {TThumbKind::Picture, Fitted(cached, box)};
        if (ThumbnailCache::HasFailed(path))
            return {TThumbKind::Failed, {}};
    }
    if (!decode)
        return {TThumbKind::Failed, {}};
    QImage picture;
    try {
        picture = Decode(path, useCache ? ThumbnailCache::CacheSizeFor(longestSide) : longestSide, decode);
    } catch (const std::exception &) {
        // An unreadable picture simply has no thumbnail; the tile says nothing.
        picture = QImage();
    }
    if (picture.isNull()) {
        if (useCache)
            ThumbnailCache::WriteFailed(path);
        return {TThumbKind::Failed, {}};
    }
    if (!useCache)
        return {TThumbKind::Picture, Fitted(picture, box)};
    // The tile is made from the cached size, so a later start that reads the
    // cache shows exactly the same picture.
    const QImage thumbnail = ThumbnailCache::Shrunk(picture, longestSide);
    ThumbnailCache::Write(path, thumbnail, longestSide);
    return {TThumbKind::Picture, Fitted(thumbnail, box)};
}
