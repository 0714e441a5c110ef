#include "Unit_PngStripes.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {
// How often the reader tells how far it got.
constexpr qsizetype ConsumedStep = 8 * 1024 * 1024;

struct TPngSource
{
    const QByteArray *Data;
    qsizetype Position;
    const TPngConsumed *Consumed;
    qsizetype Told;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto *source = static_cast<TPngSource *>(png_get_io_ptr(png));
    if (qsizetype(length) > source->Data->size() - source->Position)
        png_error(png, "truncated");
    std::memcpy(out, source->Data->constData() + source->Position, length);
    source->Position += qsizetype(length);
    if (*source->Consumed && source->Position - source->Told >= ConsumedStep) {
        source->Told = source->Position;
        (*source->Consumed)(source->Position);
    }
}

// libpng's warnings (unknown chunks, bad CRCs of ancillary chunks) are no reason to stop.
void IgnoreWarning(png_structp, png_const_charp) {}

/// Owns libpng's two structures.
class TPngReader
{
public:
    TPngReader()
    {
        FPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
        if (FPng)
            FInfo = png_create_info_struct(FPng);
    }
    ~TPngReader() { png_destroy_read_struct(&FPng, FInfo ? &FInfo : nullptr, nullptr); }
    TPngReader(const TPngReader &) = delete;
    TPngReader &operator=(const TPngReader &) = delete;

    bool IsValid() const { return FPng && FInfo; }
    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

private:
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

// Every buffer is made before libpng may jump back on an error, and nothing
// with a destructor lives between the jump and its target.
struct TStripeBuffers
{
    std::vector<png_byte> Row;         // one source row, RGB or RGBA
    std::vector<quint64> Sums;         // per target column: red, green, blue
    std::vector<quint32> Counts;       // source pixels per target column
    std::vector<int> ColumnOf;         // target column of each source column
};

/// The rows between png_read_info and the end, averaged into the target.
Q_NEVER_INLINE void ReadAllRows(png_structp png, int width, int height, int channels, QImage &target,
                                TStripeBuffers &buffers)
{
    const int targetWidth = target.width();
    const int targetHeight = target.height();
    int targetRow = 0;
    std::fill(buffers.Sums.begin(), buffers.Sums.end(), 0);
    std::fill(buffers.Counts.begin(), buffers.Counts.end(), 0);
    for (int y = 0; y < height; ++y) {
        png_read_row(png, buffers.Row.data(), nullptr);
        const png_byte *pixel = buffers.Row.data();
        for (int x = 0; x < width; ++x, pixel += channels) {
            quint32 r = pixel[0], g = pixel[1], b = pixel[2];
            if (channels == 4) {
                // Transparent parts show white, as on the page.
                const quint32 a = pixel[3];
                r = (r * a + 255 * (255 - a) + 127) / 255;
                g = (g * a + 255 * (255 - a) + 127) / 255;
                b = (b * a + 255 * (255 - a) + 127) / 255;
            }
            const int column = buffers.ColumnOf[size_t(x)];
            buffers.Sums[size_t(column) * 3] += r;
            buffers.Sums[size_t(column) * 3 + 1] += g;
            buffers.Sums[size_t(column) * 3 + 2] += b;
            ++buffers.Counts[size_t(column)];
        }
        // The last source row of this target row: write it out.
        const int nextTargetRow = int(qint64(y + 1) * targetHeight / height);
        if (nextTargetRow != targetRow || y == height - 1) {
            auto *out = reinterpret_cast<QRgb *>(target.scanLine(targetRow));
            for (int tx = 0; tx < targetWidth; ++tx) {
                const quint64 n = qMax<quint64>(buffers.Counts[size_t(tx)], 1);
                out[tx] = qRgb(int((buffers.Sums[size_t(tx) * 3] + n / 2) / n),
                               int((buffers.Sums[size_t(tx) * 3 + 1] + n / 2) / n),
                               int((buffers.Sums[size_t(tx) * 3 + 2] + n / 2) / n));
            }
            std::fill(buffers.Sums.begin(), buffers.Sums.end(), 0);
            std::fill(buffers.Counts.begin(), buffers.Counts.end(), 0);
            targetRow = nextTargetRow;
        }
    }
    png_read_end(png, nullptr);
}

// libpng leaves through longjmp on an error: only these two small functions
// hold the jump target, and nothing with a destructor lives in between.
bool ReadRows(png_structp png, int width, int height, int channels, QImage &target, TStripeBuffers &buffers)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    ReadAllRows(png, width, height, channels, target, buffers);
    return true;
}

struct THeader
{
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int Interlace = 0;
    bool Oriented = false;
    int Channels = 0;
};

/// The header, and the transformations to 8-bit RGB or RGBA.
Q_NEVER_INLINE void ReadHeaderInfo(png_structp png, png_infop info, TPngSource &source, THeader &header)
{
    png_set_read_fn(png, &source, ReadFromMemory);
    // The program's own pixel cap decides; libpng's default limits are lower.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &header.Width, &header.Height, &bitDepth, &colorType, &header.Interlace, nullptr,
                 nullptr);
    png_uint_32 exifLength = 0;
    png_bytep exif = nullptr;
    header.Oriented = png_get_eXIf_1(png, info, &exifLength, &exif) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    header.Channels = png_get_channels(png, info);
}

bool ReadHeader(png_structp png, png_infop info, TPngSource &source, THeader &header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    ReadHeaderInfo(png, info, source, header);
    return true;
}
} // namespace

TPngStripes DecodePngStripes(const QByteArray &data, const QSize &size, QImage &target, const TPngConsumed &consumed)
{
    if (!data.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")) || size.isEmpty())
        return TPngStripes::NotHandled;
    TPngReader reader;
    if (!reader.IsValid())
        return TPngStripes::NotHandled;
    TPngSource source{&data, 0, &consumed, 0};
    THeader header;
    if (!ReadHeader(reader.Png(), reader.Info(), source, header))
        return TPngStripes::Damaged;
    const png_uint_32 width = header.Width;
    const png_uint_32 height = header.Height;
    const int channels = header.Channels;
    if (header.Interlace != PNG_INTERLACE_NONE || header.Oriented || (channels != 3 && channels != 4)
        || size.width() * 2 > qint64(width) || size.height() * 2 > qint64(height))
        return TPngStripes::NotHandled;

    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return TPngStripes::NotHandled;
    TStripeBuffers buffers;
    buffers.Row.resize(size_t(width) * size_t(channels));
    buffers.Sums.resize(size_t(size.width()) * 3);
    buffers.Counts.resize(size_t(size.width()));
    buffers.ColumnOf.resize(width);
    for (png_uint_32 x = 0; x < width; ++x)
        buffers.ColumnOf[x] = int(qint64(x) * size.width() / qint64(width));
    if (!ReadRows(reader.Png(), int(width), int(height), channels, image, buffers))
        return TPngStripes::Damaged;
    target = std::move(image);
    return TPngStripes::Decoded;
}
