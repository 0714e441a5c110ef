#include "Output_Formats.h"

#include "LumistoError.h"
#include "Platform_FileError.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <turbojpeg.h>

#include <memory>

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

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The reason in German, found while the partly written file still holds its room.
    const auto fail = [&path, &file, &bytes] {
        return ELumistoError(FileErrorMessage(path, TFileAction::Write, file.errorString(), bytes.size()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail();
    if (file.write(bytes) != bytes.size()) {
        const ELumistoError error = fail();
        file.cancelWriting();
        throw error;
    }
    if (!file.commit())
        throw fail();
}
