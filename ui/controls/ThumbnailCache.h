#pragma once

#include <QImage>
#include <QString>

/// The desktop's shared thumbnail cache (the freedesktop.org thumbnail
/// standard): PNG files named after the MD5 of the file's URI under
/// $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails), in the folders "normal"
/// (128 pixels), "large" (256), "x-large" (512) and "xx-large" (1024). A
/// thumbnail is valid while its Thumb::URI names the file and its
/// Thumb::MTime equals the file's modification time. File managers and this
/// program read each other's thumbnails. Thread-safe: every function only
/// touches the files it names.
namespace ThumbnailCache {

/// The cache's root folder.
QString CacheFolder();

/// The file's URI as the cache names it: "file://" and the absolute path,
/// percent-encoded.
QByteArray FileUri(const QString &path);

/// Longest side of the cache folder that serves a picture of that longest
/// side: 128, 256, 512 or 1024.
int CacheSizeFor(int longestSide);

/// Path of the cached thumbnail of the file in the folder of that size.
QString ThumbnailPath(const QString &path, int cacheSize);

/// A valid cached thumbnail of the file whose longest side is at least
/// longestSide (or the largest there is); a null image when none is valid.
QImage Read(const QString &path, int longestSide);

/// The picture shrunk to the size of the cache folder that serves
/// longestSide (never enlarged).
QImage Shrunk(const QImage &picture, int longestSide);

/// Stores a thumbnail of the picture for the file in the cache folder that
/// serves longestSide: shrunk to that folder's size (never enlarged), with
/// the file's URI, modification time, size and MIME type. Written under a
/// temporary name and renamed, readable by the user only. False when the
/// file is in the cache itself or nothing could be written.
bool Write(const QString &path, const QImage &picture, int longestSide);

/// True when this program already failed to read the file as it is now.
bool HasFailed(const QString &path);

/// Remembers that the file as it is now is no readable picture, so it is not
/// decoded again until it changes.
bool WriteFailed(const QString &path);

} // namespace ThumbnailCache
