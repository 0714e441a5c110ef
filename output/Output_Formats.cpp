#include "Output_Formats.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <turbojpeg.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// 300 dots per inch in the JFIF header, so viewers show the page as A4.
constexpr int PageDpi = 300;

// zlib level 7 expressed as QImageWriter's PNG quality.
constexpr int PngQualityForLevel7 = 29;

struct TTurboJpegFree
{
    void operator()(void *handle) const { tjDestroy(handle); }
};

struct TTurboBufferFree
{
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};

ELumistoError EncodeError(const QString &reason)
{
    return ELumistoError(u"Das Bild konnte nicht kodiert werden: %1"_s.arg(reason));
}

ELumistoError WriteError(const QString &path, const QString &reason)
{
    return ELumistoError(u"Die Datei \"%1\" konnte nicht geschrieben werden: %2"_s
                             .arg(QDir::toNativeSeparators(path), reason));
}


/// A new file written completely beside its target and closed again, so
/// that a group of many files holds no more than one open at a time.
/// Commit() puts it in the target's place; until then it is removed when
/// the object goes. A target that exists keeps its permissions.
class TStagedFile
{
public:
    explicit TStagedFile(const TFileContent &file)
        : FPath(file.Path)
    {
        const QFileInfo info(file.Path);
        // The file a link points to is the one that is replaced.
        FTarget = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        struct stat existing {};
        const bool exists = ::stat(QFile::encodeName(FTarget).constData(), &existing) == 0;
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            const QString name = QFileInfo(FTarget).dir().filePath(
                u".%1.%2-%3.neu"_s.arg(QFileInfo(FTarget).fileName()).arg(QCoreApplication::applicationPid()).arg(attempt));
            fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0)
                FTemporary = name;
            else if (errno != EEXIST)
                throw Failure(errno, file.Bytes.size());
        }
        // The object is not made: nothing of it may remain.
        const auto fail = [&](int error) {
            ::close(fd);
            const ELumistoError failure = Failure(error, file.Bytes.size());
            QFile::remove(std::exchange(FTemporary, QString()));
            return failure;
        };
        if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
            throw fail(errno);
        for (qsizetype written = 0; written < file.Bytes.size();) {
            const ssize_t n = ::write(fd, file.Bytes.constData() + written, size_t(file.Bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw fail(n < 0 ? errno : ENOSPC);
            written += n;
        }
        if (::fsync(fd) != 0)
            throw fail(errno);
        if (::close(fd) != 0) {
            const ELumistoError failure = Failure(errno, file.Bytes.size());
            QFile::remove(std::exchange(FTemporary, QString()));
            throw failure;
        }
    }

    ~TStagedFile()
    {
        if (!FTemporary.isEmpty())
            QFile::remove(FTemporary);
    }

    TStagedFile(const TStagedFile &) = delete;
    TStagedFile &operator=(const TStagedFile &) = delete;

    /// Raises the reason when the new file cannot take the target's place.
    void Commit()
    {
        if (::rename(QFile::encodeName(FTemporary).constData(), QFile::encodeName(FTarget).constData()) != 0)
            throw Failure(errno, 0);
        FTemporary.clear();
    }

private:
    // The reason is found while the partly written file still holds its room.
    ELumistoError Failure(int error, qint64 bytesNeeded) const
    {
        return ELumistoError(FileErrorMessage(FPath, TFileAction::Write, QString::fromLocal8Bit(std::strerror(error)),
                                              bytesNeeded));
    }

    QString FPath;
    QString FTarget;
    QString FTemporary;
};

/// The files a group of writes replaces, kept under a hidden second name
/// (a hard link, or a copy where the file system has none) until the
/// group is done. Restore() brings every old file back and removes the new
/// files that had no old one; otherwise the kept names go at the end.
class TReplacedFiles
{
public:
    TReplacedFiles() = default;
    TReplacedFiles(const TReplacedFiles &) = delete;
    TReplacedFiles &operator=(const TReplacedFiles &) = delete;

    ~TReplacedFiles()
    {
        for (const TEntry &entry : FEntries)
            if (!entry.Backup.isEmpty())
                QFile::remove(entry.Backup);
    }

    void Keep(const QString &path)
    {
        TEntry entry;
        entry.Path = path;
        const QFileInfo info(path);
        if (info.exists()) {
            // The file a link points to is the one that is replaced.
            entry.Target = info.canonicalFilePath();
            const QFileInfo target(entry.Target);
            for (int attempt = 0; entry.Backup.isEmpty(); ++attempt) {
                const QString backup = target.dir().filePath(
                    u".%1.%2-%3.alt"_s.arg(target.fileName()).arg(QCoreApplication::applicationPid()).arg(attempt));
                if (QFileInfo::exists(backup))
                    continue;
                if (::link(QFile::encodeName(entry.Target).constData(), QFile::encodeName(backup).constData()) != 0
                    && !QFile::copy(entry.Target, backup))
                    throw WriteError(path, u"Die bisherige Datei kann nicht gesichert werden."_s);
                entry.Backup = backup;
            }
        }
        FEntries.append(entry);
    }

    void Committed(const QString &path)
    {
        for (TEntry &entry : FEntries)
            if (entry.Path == path)
                entry.Replaced = true;
    }

    void Restore()
    {
        for (TEntry &entry : FEntries) {
            if (!entry.Replaced)
                continue;
            if (entry.Backup.isEmpty()) {
                QFile::remove(QFileInfo(entry.Path).canonicalFilePath());
            } else if (::rename(QFile::encodeName(entry.Backup).constData(),
                                QFile::encodeName(entry.Target).constData()) == 0) {
                entry.Backup.clear();
            }
        }
    }

private:
    struct TEntry
    {
        QString Path;
        QString Target;
        QString Backup;
        bool Replaced = false;
    };
    QList<TEntry> FEntries;
};

void SetJfifDensity(QByteArray &jpeg, int dpi)
{
    // SOI, APP0 marker, length, "JFIF\0", version, then units and densities.
    if (jpeg.size() < 18 || !jpeg.startsWith("\xFF\xD8\xFF\xE0") || jpeg.mid(6, 5) != QByteArray("JFIF\0", 5))
        return;
    jpeg[13] = 1; // dots per inch
    jpeg[14] = char(dpi >> 8);
    jpeg[15] = char(dpi & 0xFF);
    jpeg[16] = char(dpi >> 8);
    jpeg[17] = char(dpi & 0xFF);
}

} // namespace

bool FormatFromFilterIndex(int filterIndex, TExportFormat &format)
{
    if (filterIndex < 1 || filterIndex > 4)
        return false;
    format = TExportFormat(filterIndex);
    return true;
}

QString FormatExtension(TExportFormat format)
{
    switch (format) {
    case TExportFormat::Jpg: return u".jpg"_s;
    case TExportFormat::Bmp: return u".bmp"_s;
    case TExportFormat::Png: return u".png"_s;
    case TExportFormat::Pdf: return u".pdf"_s;
    }
    return {};
}

QByteArray EncodeJpeg(const QImage &image)
{
    if (image.isNull())
        throw EncodeError(u"leeres Bild"_s);
    // TurboJPEG reads the 32-bit raster in place; anything else is converted once.
    QImage source = image;
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32)
        source = source.convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        throw EncodeError(u"zu wenig Arbeitsspeicher"_s);

    std::unique_ptr<void, TTurboJpegFree> encoder(tjInitCompress());
    if (!encoder)
        throw EncodeError(QString::fromUtf8(tjGetErrorStr()));
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const int pixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    const int rc = tjCompress2(encoder.get(), source.constBits(), source.width(), int(source.bytesPerLine()),
                               source.height(), pixelFormat, &buffer, &size, TJSAMP_420, JpegQuality, 0);
    std::unique_ptr<unsigned char, TTurboBufferFree> owned(buffer);
    if (rc != 0)
        throw EncodeError(QString::fromUtf8(tjGetErrorStr2(encoder.get())));
    QByteArray jpeg(reinterpret_cast<const char *>(buffer), qsizetype(size));
    SetJfifDensity(jpeg, PageDpi);
    return jpeg;
}

QByteArray EncodeImage(const QImage &image, TExportFormat format)
{
    if (format == TExportFormat::Jpg)
        return EncodeJpeg(image);
    if (format == TExportFormat::Pdf || image.isNull())
        throw EncodeError(u"kein Bildformat"_s);

    // 24-bit files: Qt writes BMP and PNG of an opaque 32-bit raster as RGB.
    QImage source = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == TExportFormat::Bmp ? "bmp" : "png");
    if (format == TExportFormat::Png)
        writer.setQuality(PngQualityForLevel7);
    // errorString() is not reliable after success: only write()'s result counts.
    if (!writer.write(source))
        throw EncodeError(writer.errorString());
    return bytes;
}

void CheckReplaceable(const QString &path)
{
    if (IsSpecialFile(path))
        throw WriteError(path, u"Sie ist keine gewöhnliche Datei (ein Ordner, Gerät oder eine Pipe) und wird nicht ersetzt."_s);
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    WriteFilesAtomically({{path, bytes}});
}

void WriteFilesAtomically(const QList<TFileContent> &files)
{
    for (const TFileContent &file : files)
        CheckReplaceable(file.Path);

    // Every new file complete beside its target before any target changes;
    // a failure here discards the new files and leaves every target alone.
    std::vector<std::unique_ptr<TStagedFile>> staged;
    for (const TFileContent &file : files)
        staged.push_back(std::make_unique<TStagedFile>(file));
    if (staged.size() == 1) {
        staged.front()->Commit();
        return;
    }

    // Several files: the old ones stay under a second name until all new
    // ones are in place, so a failing rename puts every old file back.
    TReplacedFiles replaced;
    for (const TFileContent &file : files)
        replaced.Keep(file.Path);
    for (size_t i = 0; i < staged.size(); ++i) {
        const QString &path = files.at(qsizetype(i)).Path;
        try {
            staged[i]->Commit();
        } catch (const ELumistoError &) {
            replaced.Restore();
            throw;
        }
        replaced.Committed(path);
    }
}
