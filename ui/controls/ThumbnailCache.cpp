/*
 * Reads and writes thumbnails in the shared desktop cache, and this program's failure marks beside
 * them. Every entry is a PNG named by HashedName from the file's URI. Describe stamps the URI,
 * modification time and size into the PNG's text chunks, and Describes checks them against the
 * file as it is now, so a changed file simply stops matching and nothing is deleted. Writes go
 * through WriteAtomically, which creates the folder with owner-only rights and renames a finished
 * temporary file into place; the functions share no state beyond the folders on disk.
 */
#include "ThumbnailCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <iterator>

namespace ThumbnailCache {
namespace {

// One size folder of the cache: the bound on its thumbnails' longest side and its folder name.
struct TCacheFolder
{
    int Size;
    const char *Name;
};

// Kept in ascending size order: CacheSizeFor and Read stop at the first folder that is large
// enough, and the last entry is the fallback for anything larger.
constexpr TCacheFolder Folders[] = {{128, "normal"}, {256, "large"}, {512, "x-large"}, {1024, "xx-large"}};

// Failures are kept per program, as the thumbnail standard asks: another
// program may well read what we cannot.
const QString FailFolder = QStringLiteral("fail/nox-lumisto-0.1");

const QString KeyUri = QStringLiteral("Thumb::URI");
const QString KeyMTime = QStringLiteral("Thumb::MTime");
const QString KeySize = QStringLiteral("Thumb::Size");
const QString KeyMimetype = QStringLiteral("Thumb::Mimetype");

// The MD5 of the encoded URI as 32 lowercase hex digits plus ".png"; two spellings of one absolute
// file give one name.
QString HashedName(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(FileUri(path), QCryptographicHash::Md5).toHex())
           + QStringLiteral(".png");
}

// A thumbnail belongs to the file as it is now: same URI, same modification
// time (whole seconds) and, when it says, the same size.
bool Describes(const QImage &thumbnail, const QString &path, const QFileInfo &info)
{
    // Compared as bytes against the percent-encoded URI, so any difference in encoding counts as
    // another file.
    if (thumbnail.text(KeyUri).toLatin1() != FileUri(path))
        return false;
    bool ok = false;
    // Parsed as a floating-point number and truncated, so a writer that stores fractional seconds
    // still matches: "1234.9" becomes 1234.
    const double mtime = thumbnail.text(KeyMTime).toDouble(&ok);
    if (!ok || qint64(mtime) != info.lastModified().toSecsSinceEpoch())
        return false;
    const QString size = thumbnail.text(KeySize);
    // A missing Thumb::Size is accepted; one that doesn't parse becomes 0 and then matches only an
    // empty file.
    return size.isEmpty() || size.toLongLong() == info.size();
}

QImage ReadPng(const QString &file)
{
    QImageReader reader(file, "png");
    // A hand-made or damaged cache file must not cost much memory.
    reader.setAllocationLimit(64);
    QImage image;
    // Any read failure, including one over the allocation limit, gives a null image, which callers
    // treat as no entry.
    if (!reader.read(&image))
        return {};
    return image;
}

bool MakeFolder(const QString &folder)
{
    // mkpath also succeeds when the folder exists, so the owner-only rights below are set again on
    // every write; a failure to set them is not reported.
    if (!QDir().mkpath(folder))
        return false;
    // The cache tells what the user looked at: the user's eyes only.
    QFile::setPermissions(CacheFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool InCache(const QString &path)
{
    // The trailing slash keeps a sibling such as "thumbnails-old" from matching, and cleaning both
    // sides keeps ".." or doubled slashes from hiding a path inside the cache.
    const QString root = QDir::cleanPath(CacheFolder()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root);
}

// Writes the PNG under a temporary name in the target's folder and renames
// it, so a reader never sees half a file.
bool WriteAtomically(const QImage &image, const QString &folder, const QString &name)
{
    if (!MakeFolder(folder))
        return false;
    // QTemporaryFile replaces the XXXXXX with a unique part; keeping it in the target folder makes
    // the rename below a move inside one folder.
    QTemporaryFile file(folder + QStringLiteral("/lumisto-XXXXXX.tmp"));
    if (!file.open())
        return false;
    QImageWriter writer(&file, "png");
    // Light compression: a thumbnail is written once per photo and must not
    // cost as much as decoding it.
    writer.setQuality(80);
    // On any failure the QTemporaryFile still removes its file when it goes out of scope, so no
    // partial file stays behind.
    if (!writer.write(image) || !file.flush())
        return false;
    const QByteArray target = QFile::encodeName(folder + QLatin1Char('/') + name);
    // std::rename replaces an existing thumbnail of the same name in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), target.constData()) != 0)
        return false;
    // After the rename the temporary name no longer exists; auto-removal is turned off so
    // destruction leaves the renamed file alone.
    file.setAutoRemove(false);
    return true;
}

void Describe(QImage &image, const QString &path, const QFileInfo &info)
{
    image.setText(KeyUri, QString::fromLatin1(FileUri(path)));
    // Whole seconds, the precision Describes compares.
    image.setText(KeyMTime, QString::number(info.lastModified().toSecsSinceEpoch()));
    image.setText(KeySize, QString::number(info.size()));
}
} // namespace

QString CacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset, empty or relative XDG_CACHE_HOME falls back to ~/.cache.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

QByteArray FileUri(const QString &path)
{
    // Made absolute first, so relative and absolute spellings of one file give one URI.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

int CacheSizeFor(int longestSide)
{
    // The smallest folder whose bound reaches longestSide: 300 gives 512, 128 gives 128, zero or a
    // negative value gives 128.
    for (const TCacheFolder &folder : Folders)
        if (longestSide <= folder.Size)
            return folder.Size;
    // Larger than every folder: 2000 gives 1024.
    return Folders[std::size(Folders) - 1].Size;
}

QString ThumbnailPath(const QString &path, int cacheSize)
{
    for (const TCacheFolder &folder : Folders)
        if (folder.Size == cacheSize)
            return CacheFolder() + QLatin1Char('/') + QLatin1String(folder.Name) + QLatin1Char('/')
                   + HashedName(path);
    // A size that is no folder bound, such as 300, gives an empty path.
    return {};
}

QImage Read(const QString &path, int longestSide)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString name = HashedName(path);
    // The smallest thumbnail that is large enough, else the largest there is.
    QImage best;
    // Folders are tried in ascending order and each valid thumbnail replaces the previous one: for
    // longestSide 300 with valid entries in "normal" and "xx-large", best becomes the 128 one,
    // then the 1024 one, where the loop stops. If none reaches longestSide, the largest valid one
    // is returned.
    for (const TCacheFolder &folder : Folders) {
        const QString file = CacheFolder() + QLatin1Char('/') + QLatin1String(folder.Name) + QLatin1Char('/') + name;
        if (!QFileInfo::exists(file))
            continue;
        QImage thumbnail = ReadPng(file);
        if (thumbnail.isNull() || !Describes(thumbnail, path, info))
            continue;
        best = thumbnail;
        if (folder.Size >= longestSide)
            break;
    }
    return best;
}

QImage Shrunk(const QImage &picture, int longestSide)
{
    const int size = CacheSizeFor(longestSide);
    // A picture already inside the folder's square comes back unchanged, never enlarged; a larger
    // one is fitted into the square keeping its aspect ratio.
    if (picture.width() <= size && picture.height() <= size)
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool Write(const QString &path, const QImage &picture, int longestSide)
{
    const QFileInfo info(path);
    // Refusing files under the cache root keeps thumbnails of thumbnails out of the cache.
    if (picture.isNull() || !info.isFile() || InCache(path))
        return false;
    const int size = CacheSizeFor(longestSide);
    QImage thumbnail = Shrunk(picture, longestSide);
    Describe(thumbnail, path, info);
    // The MIME type is taken from the extension only; the file is not opened.
    thumbnail.setText(KeyMimetype, QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name());
    thumbnail.setText(QStringLiteral("Software"), QStringLiteral("Nox Lumisto"));
    // size is always a folder bound, so ThumbnailPath gives a full path and this is its folder.
    const QString folder = QFileInfo(ThumbnailPath(path, size)).absolutePath();
    return WriteAtomically(thumbnail, folder, HashedName(path));
}

bool HasFailed(const QString &path)
{
    const QFileInfo info(path);
    const QString file = CacheFolder() + QLatin1Char('/') + FailFolder + QLatin1Char('/') + HashedName(path);
    if (!info.isFile() || !QFileInfo::exists(file))
        return false;
    const QImage mark = ReadPng(file);
    // The mark counts only while the file keeps the URI, modification time and size recorded at
    // the failure; any change lets it be decoded again.
    return !mark.isNull() && Describes(mark, path, info);
}

bool WriteFailed(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || InCache(path))
        return false;
    // The mark holds no picture: the single transparent pixel only carries the text chunks that
    // Describe adds.
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    Describe(mark, path, info);
    return WriteAtomically(mark, CacheFolder() + QLatin1Char('/') + FailFolder, HashedName(path));
}

} // namespace ThumbnailCache
