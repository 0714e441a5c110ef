#include "Unit_Picture.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "PainterStateGuard.h"
#include "PhotoPlacement.h"
#include "Platform_Numbers.h"
#include "Unit_PreparedPictures.h"
#include "Unit_PngStripes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <turbojpeg.h>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace {
const QString JpegResourcePrefix = QStringLiteral(":/JPG/");

constexpr int TextureTileSize = 496;

// Qt refuses big pictures by default; the program decides with its own pixel cap.
constexpr int AllocationLimitMB = int(MaxPicturePixels * 4 / (1024 * 1024)) + 64;

QString Megapixels(qint64 pixels)
{
    return GermanNumber(double(pixels) / 1e6, 1);
}

[[noreturn]] void RaiseUnreadable(const QString &name, const QString &reason)
{
    throw ELumistoError(QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden: %2")
                            .arg(name, reason));
}

void CheckPixelCount(const QString &name, QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.width() <= 0 || size.height() <= 0)
        RaiseUnreadable(name, QStringLiteral("Die Datei enthält kein lesbares Bild."));
    if (pixels > MaxPicturePixels)
        throw ELumistoError(
            QStringLiteral("Das Bild \"%1\" ist zu groß: %2 Megapixel (%3 x %4). "
                           "Nox Lumisto verarbeitet Bilder bis %5 Megapixel.")
                .arg(name, Megapixels(pixels))
                .arg(size.width())
                .arg(size.height())
                .arg(Megapixels(MaxPicturePixels)));
}

// A JPEG decoding scale: eighths, as libjpeg's DCT scaling offers them.
struct TJpegScale
{
    int Eighths = 8;
    bool Fast = false;
    int Apply(int length) const { return (length * Eighths + 7) / 8; }
};

TJpegScale ScaleOf(int photoScale)
{
    if (photoScale >= 1 && photoScale <= 3)
        return {8 >> photoScale, true};
    return {};
}

// The smallest scale whose picture still covers its fitted size in the box
// and fits to exactly that size. Only 1/8, 1/4 and 1/2: the decoder's other
// eighths have no fast inverse DCT and cost more than decoding whole.
TJpegScale CoveringScale(QSize stored, bool turned, const QSize &fitBox)
{
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize fitted = FittedSize(upright, fitBox.width(), fitBox.height());
    for (const int eighths : {1, 2, 4}) {
        const TJpegScale candidate{eighths, false};
        const QSize scaled(candidate.Apply(upright.width()), candidate.Apply(upright.height()));
        if (scaled.width() >= fitted.width() && scaled.height() >= fitted.height()
            && FittedSize(scaled, fitBox.width(), fitBox.height()) == fitted)
            return candidate;
    }
    return {};
}

// Fixed German reasons: the decoders' own texts are English and technical.
const QString NotAPicture = QStringLiteral("Das Dateiformat wird nicht unterstützt oder die Datei ist beschädigt.");
const QString Damaged = QStringLiteral("Die Datei ist beschädigt.");
const QString Truncated = QStringLiteral("Die Datei ist unvollständig.");
const QString NoMemory = QStringLiteral("Zu wenig Arbeitsspeicher.");

// Turns a picture upright as its EXIF orientation says (phones store photos
// sideways and tag them).
QImage Upright(QImage image, QImageIOHandler::Transformations orientation)
{
    if (orientation == QImageIOHandler::TransformationNone)
        return image;
    image = image.mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                           orientation.testFlag(QImageIOHandler::TransformationFlip));
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QImageIOHandler::Transformations OrientationOf(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.transformation();
}

// The page works on opaque 24-bit pictures; transparent parts show white.
QImage Opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage result(image.size(), QImage::Format_RGB32);
    if (result.isNull())
        return result;
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

// Beyond this a whole decoded picture costs more memory than an export's
// workers may hold at once.
constexpr qint64 HugePicturePixels = 24LL * 1000 * 1000;

// Huge pictures that must be decoded whole are decoded one at a time.
std::mutex HugeDecodeMutex;

// Any picture format Qt reads, at full size (or at a smaller JPEG scale). A
// huge picture with a fit box comes back fitted: a PNG is read row by row
// straight to that size, any other one is decoded whole while no other huge
// picture is.
QImage DecodeWithQt(const QByteArray &data, const QString &name, TJpegScale scale, const QSize &fitBox,
                    const TPngConsumed &consumed)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMB);
    QSize size = reader.size();
    // A BMP stored top row first declares its height negative.
    if (size.width() > 0 && size.height() < 0 && size.height() > std::numeric_limits<int>::min())
        size.setHeight(-size.height());
    if (!size.isValid())
        RaiseUnreadable(name, NotAPicture);
    if (scale.Eighths < 8 && reader.format() == "jpeg") {
        size = QSize(scale.Apply(size.width()), scale.Apply(size.height()));
        reader.setScaledSize(size);
        if (scale.Fast)
            reader.setQuality(25);
    }
    CheckPixelCount(name, size);
    const bool huge = qint64(size.width()) * size.height() > HugePicturePixels && fitBox.isValid();
    if (huge && reader.format() == "png") {
        QImage fitted;
        switch (DecodePngStripes(data, FittedSize(size, fitBox.width(), fitBox.height()), fitted, consumed)) {
        case TPngStripes::Decoded:
            return fitted;
        case TPngStripes::Damaged:
            RaiseUnreadable(name, Damaged);
        case TPngStripes::NotHandled:
            break;
        }
    }
    std::unique_lock hugeDecode(HugeDecodeMutex, std::defer_lock);
    if (huge)
        hugeDecode.lock();
    QImage image;
    if (!reader.read(&image))
        RaiseUnreadable(name, reader.error() == QImageReader::UnsupportedFormatError ? NotAPicture : Damaged);
    QImage opaque = Opaque(image);
    image = QImage();
    if (opaque.isNull())
        RaiseUnreadable(name, NoMemory);
    if (huge)
        FitBitmap(opaque, fitBox.width(), fitBox.height());
    return opaque;
}

struct TJDeleter
{
    void operator()(void *handle) const { tjDestroy(handle); }
};

// JPEG decoding with DCT scaling: at 1/2, 1/4 or 1/8 the decoder does only a
// fraction of the work. Returns a null image when TurboJPEG cannot take the
// file's colour space, so that the general decoder can try.
QImage DecodeJpeg(const QByteArray &data, const QString &name, TJpegScale scale, const QSize &fitBox,
                  bool turned)
{
    const std::unique_ptr<void, TJDeleter> handle(tjInitDecompress());
    if (!handle)
        return {};
    auto *bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(data.constData()));
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling, &colorspace) != 0)
        RaiseUnreadable(name, Damaged);
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK)
        return {};
    if (fitBox.isValid() && scale.Eighths == 8)
        scale = CoveringScale(QSize(width, height), turned, fitBox);
    const int scaledWidth = scale.Apply(width);
    const int scaledHeight = scale.Apply(height);
    CheckPixelCount(name, QSize(scaledWidth, scaledHeight));
    QImage image(scaledWidth, scaledHeight, QImage::Format_RGB32);
    if (image.isNull())
        RaiseUnreadable(name, NoMemory);
    const int flags = scale.Fast ? TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE : 0;
    if (tjDecompress2(handle.get(), bytes, size, image.bits(), scaledWidth,
                      int(image.bytesPerLine()), scaledHeight, TJPF_BGRX, flags)
        != 0) {
        const QString message = QString::fromLocal8Bit(tjGetErrorStr2(handle.get()));
        // Warnings about stray bytes are common in camera files and harmless;
        // a file that ends early would show a grey remainder.
        if (tjGetErrorCode(handle.get()) != TJERR_WARNING
            || message.contains(QLatin1String("Premature end"), Qt::CaseInsensitive))
            RaiseUnreadable(name, message.contains(QLatin1String("Premature end"), Qt::CaseInsensitive)
                                      ? Truncated
                                      : Damaged);
    }
    return image;
}

QImage DecodePicture(const QByteArray &data, const QString &name, bool jpeg, int photoScale,
                     const QSize &fitBox = QSize(), const TPngConsumed &consumed = {})
{
    const TJpegScale scale = jpeg ? ScaleOf(photoScale) : TJpegScale();
    if (jpeg && data.startsWith("\xFF\xD8")) {
        // The EXIF orientation is read once: it decides the covering scale and the turn.
        const QImageIOHandler::Transformations orientation = OrientationOf(data);
        QImage image = DecodeJpeg(data, name, scale, fitBox,
                                  orientation.testFlag(QImageIOHandler::TransformationRotate90));
        if (!image.isNull())
            return Upright(std::move(image), orientation);
    }
    return DecodeWithQt(data, name, scale, fitBox, consumed);
}

// The bytes of a picture file, mapped rather than read: a huge file that is no
// picture costs no memory before it is refused.
class TMappedFile
{
public:
    explicit TMappedFile(const QString &fileName) : FFile(fileName)
    {
        if (!FFile.open(QIODevice::ReadOnly))
            RaiseUnreadable(fileName, QStringLiteral("Die Datei kann nicht geöffnet werden."));
        const qint64 size = FFile.size();
        if (size <= 0)
            RaiseUnreadable(fileName, QStringLiteral("Die Datei ist leer."));
        if (const uchar *bytes = FFile.map(0, size)) {
            FData = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
            FMapped = true;
        }
        else if (size > MaxPicturePixels * 4)
            RaiseUnreadable(fileName, QStringLiteral("Die Datei ist zu groß."));
        else
            FData = FFile.readAll();
    }

    const QByteArray &Data() const { return FData; }

    /// Gives the mapped pages before `end` back: a huge file read once from
    /// front to back then costs no more memory than the part being read.
    void Release(qsizetype end) const
    {
        if (!FMapped)
            return;
        const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
        const qsizetype length = end / page * page;
        if (length > 0)
            madvise(const_cast<char *>(FData.constData()), size_t(length), MADV_DONTNEED);
    }

private:
    QFile FFile;
    QByteArray FData; // after FFile: released before the mapping goes
    bool FMapped = false;
};

// The page and the bleed around it: what the background covers.
QRect BackgroundArea(const TRenderContext &context)
{
    const int bleed = qMax(0, context.Bleed);
    return QRect(-bleed, -bleed, PageWidth + 2 * bleed, PageHeight + 2 * bleed);
}

// Draws the image with its top left at (x, y), cut to the area (the page and
// its bleed), so nothing is drawn outside the sheet.
void DrawOnPage(QPainter &canvas, int x, int y, const QImage &image, const QRect &area)
{
    const QRect target = QRect(x, y, image.width(), image.height()) & area;
    if (target.isEmpty())
        return;
    if (target.size() == image.size())
        canvas.drawImage(target.topLeft(), image);
    else
        canvas.drawImage(target, image, target.translated(-x, -y));
}

// The picture continued by its mirror image `band` pixels beyond each side
// that touches the page edge: a print shop's bleed shows what the cut edge
// shows, with no seam.
QImage MirrorIntoBleed(const QImage &picture, QPoint at, int band, QPoint &paddedAt)
{
    const int w = picture.width();
    const int h = picture.height();
    const int left = at.x() <= 0 ? qMin(band, w) : 0;
    const int top = at.y() <= 0 ? qMin(band, h) : 0;
    const int right = at.x() + w >= PageWidth ? qMin(band, w) : 0;
    const int bottom = at.y() + h >= PageHeight ? qMin(band, h) : 0;
    paddedAt = at - QPoint(left, top);
    if (left + top + right + bottom == 0)
        return picture;
    QImage padded(w + left + right, h + top + bottom, QImage::Format_RGB32);
    if (padded.isNull())
        throw ELumistoError(QStringLiteral("Zu wenig Arbeitsspeicher für den Beschnitt des Hintergrundbildes."));
    QPainter painter(&padded);
    painter.drawImage(left, top, picture);
    // Sides first, then the full-width bands above and below (corners included).
    if (left > 0)
        painter.drawImage(0, top, picture.copy(0, 0, left, h).mirrored(true, false));
    if (right > 0)
        painter.drawImage(left + w, top, picture.copy(w - right, 0, right, h).mirrored(true, false));
    painter.end();
    const QImage rows = padded;
    painter.begin(&padded);
    if (top > 0)
        painter.drawImage(0, 0, rows.copy(0, top, padded.width(), top).mirrored(false, true));
    if (bottom > 0)
        painter.drawImage(0, top + h, rows.copy(0, top + h - bottom, padded.width(), bottom).mirrored(false, true));
    return padded;
}
} // namespace

bool LoadPictureFile(const QString &fileName, QImage &bitmap, int photoScale, const QSize &fitBox)
{
    // Only a regular file is read: a folder counts as missing, and a FIFO
    // or device would block the renderer or never end.
    if (!IsRegularFile(fileName))
        return false;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    const TMappedFile file(fileName);
    bitmap = DecodePicture(file.Data(), fileName, jpeg, photoScale, fitBox,
                           [&file](qsizetype end) { file.Release(end); });
    return true;
}

bool LoadJpegResource(QImage &bitmap, const QString &resourceName, int photoScale, const QSize &fitBox)
{
    QFile resource(JpegResourcePrefix + resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        throw ELumistoError(
            QStringLiteral("Das eingebaute Bild \"%1\" fehlt im Programm.").arg(resourceName));
    bitmap = DecodePicture(resource.readAll(), resourceName, true, photoScale, fitBox);
    return true;
}

QSize FittedSize(const QSize &picture, int boxWidth, int boxHeight)
{
    const double w = picture.width();
    const double h = picture.height();
    if (w <= 0 || h <= 0)
        return picture;
    int newWidth, newHeight;
    if (h >= w) {
        newHeight = boxHeight;
        newWidth = int(std::trunc(boxHeight * (w / h)));
    } else {
        newWidth = boxWidth;
        newHeight = int(std::trunc(boxWidth * (h / w)));
    }
    if (newHeight > boxHeight) {
        newWidth = int(std::trunc(boxHeight * (double(newWidth) / newHeight)));
        newHeight = boxHeight;
    }
    // An extremely thin picture keeps at least one pixel.
    return QSize(qMax(1, newWidth), qMax(1, newHeight));
}

void FitBitmap(QImage &bitmap, int boxWidth, int boxHeight)
{
    if (bitmap.isNull() || boxWidth <= 0 || boxHeight <= 0)
        return;
    const QSize size = FittedSize(bitmap.size(), boxWidth, boxHeight);
    if (size == bitmap.size())
        return;
    QImage fitted = bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (fitted.isNull())
        throw ELumistoError(QStringLiteral("Zu wenig Arbeitsspeicher, um das Bild einzupassen."));
    bitmap = std::move(fitted);
}

void FeatherEdges(QImage &bitmap, int bandWidth, TColor color)
{
    const int a = qMin(bandWidth, 255);
    if (bitmap.isNull() || a <= 0)
        return;
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    const int width = bitmap.width();
    const int height = bitmap.height();
    const int k = 256 / a;
    const TColor rgb = ColorToRGB(color);
    const int r = int(rgb & 0xFF), g = int((rgb >> 8) & 0xFF), b = int((rgb >> 16) & 0xFF);

    const auto blend = [r, g, b](QRgb &pixel, int w) {
        const int inv = 256 - w;
        pixel = qRgb((qRed(pixel) * w + r * inv) / 256, (qGreen(pixel) * w + g * inv) / 256,
                     (qBlue(pixel) * w + b * inv) / 256);
    };
    const int leftEnd = qMin(a, width);
    const int rightStart = qMax(width - a, 0);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        if (y <= a)
            for (int x = 0; x < width; ++x)
                blend(row[x], k * y);
        if (y >= height - 1 - a)
            for (int x = 0; x < width; ++x)
                blend(row[x], k * (height - 1 - y));
        for (int x = 0; x < leftEnd; ++x)
            blend(row[x], k * x);
        for (int x = rightStart; x < width; ++x)
            blend(row[x], k * (width - 1 - x));
    }
}

void DrawDesignedPhoto(QPainter &canvas, const TRenderContext &context, QPoint at, QImage &bitmap,
                       const QString &sourceFile)
{
    constexpr int FramePenWidth = 10;
    constexpr int FrameInset = 2;
    const TDesignData &design = context.Design;
    if (design.SmoothEdges)
        FeatherEdges(bitmap, design.SmoothWidth, design.SmoothColor);
    const bool placed = !design.SmoothEdges && context.PhotoPlacement && !sourceFile.isEmpty()
        && context.PhotoPlacement->PlacePhoto(canvas, sourceFile, QRect(at, bitmap.size()));
    if (!placed)
        canvas.drawImage(at, bitmap);
    if (design.ShowFrame) {
        // The frame's pen runs along the picture's box shrunk by 2 pixels.
        canvas.setPen(QPen(ToQColor(design.ColorFram), FramePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(QRectF(at.x() + FrameInset, at.y() + FrameInset, bitmap.width() - 2 * FrameInset,
                               bitmap.height() - 2 * FrameInset));
    }
}

void PrintBitmap(QPainter &canvas, const QRect &rect, const QImage &bitmap)
{
    const bool smooth = canvas.testRenderHint(QPainter::SmoothPixmapTransform);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(rect, bitmap);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool DrawBackgroundPicture(QPainter &canvas, const TRenderContext &context, int photoScale)
{
    const TDesignData &design = context.Design;
    QImage picture;
    if (!LoadPreparedPicture(context, design.BackPicture, picture, photoScale, QSize(PageWidth, PageHeight)))
        return false;
    FitBitmap(picture, PageWidth, PageHeight);
    const int w = picture.width();
    const int h = picture.height();
    int x = 0, y = 0;
    switch (design.BackAlign) {
    case 0: x = PageWidth / 2 - w / 2; y = PageHeight / 2 - h / 2; break;
    case 1: x = 0; y = PageHeight / 2 - h / 2; break;
    case 2: x = PageWidth - w; y = PageHeight / 2 - h / 2; break;
    case 3: x = PageWidth / 2 - w / 2; y = 0; break;
    case 4: x = PageWidth / 2 - w / 2; y = PageHeight - h; break;
    default: break;
    }
    const QRect area = BackgroundArea(context);
    if (context.Bleed > 0) {
        QPoint paddedAt;
        const QImage padded = MirrorIntoBleed(picture, QPoint(x, y), context.Bleed, paddedAt);
        DrawOnPage(canvas, paddedAt.x(), paddedAt.y(), padded, area);
    } else {
        DrawOnPage(canvas, x, y, picture, area);
    }
    return true;
}

QString TextureResourceName(int texture)
{
    return QStringLiteral("JPG_MU%1").arg(texture, 2, 10, QLatin1Char('0'));
}

void DrawPageBackground(QPainter &canvas, const TRenderContext &context, int photoScale)
{
    const TDesignData &design = context.Design;
    const QRect page = BackgroundArea(context);
    const QColor brushColor = design.BackMode == 3 ? QColor(Qt::white) : ToQColor(design.ColorBack);
    switch (design.BackMode) {
    case 0:
    case 3:
        canvas.fillRect(page, brushColor);
        break;
    case 1: {
        QLinearGradient gradient(0, 0, 0, PageHeight - 1);
        gradient.setColorAt(0, ToQColor(design.ColorGra1));
        gradient.setColorAt(1, ToQColor(design.ColorGra2));
        canvas.fillRect(page, gradient);
        break;
    }
    case 2: {
        QImage tile;
        LoadPreparedResource(context, TextureResourceName(design.TexturIndex), tile, 0, QSize());
        if (tile.size() != QSize(TextureTileSize, TextureTileSize))
            tile = tile.copy(0, 0, TextureTileSize, TextureTileSize);
        if (context.Bleed > 0) {
            // Whole tiles under a clip: a PDF then holds the tile once, and
            // the pattern runs on into the bleed from the page's own origin.
            const TPainterStateGuard clip(canvas);
            canvas.setClipRect(page, Qt::IntersectClip);
            const int first = -((context.Bleed + TextureTileSize - 1) / TextureTileSize) * TextureTileSize;
            for (int y = first; y < page.bottom() + 1; y += TextureTileSize)
                for (int x = first; x < page.right() + 1; x += TextureTileSize)
                    canvas.drawImage(x, y, tile);
            break;
        }
        for (int y = 0; y < PageHeight; y += TextureTileSize)
            for (int x = 0; x < PageWidth; x += TextureTileSize)
                DrawOnPage(canvas, x, y, tile, page);
        break;
    }
    default:
        break;
    }
    if (!design.BackPicture.isEmpty() && QFileInfo::exists(design.BackPicture))
        DrawBackgroundPicture(canvas, context, photoScale);
    canvas.setBrush(Qt::NoBrush);
}
