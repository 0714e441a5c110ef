// The picture loader on any bytes, under every file name extension it sees:
// a picture comes back upright, opaque and within the pixel cap; anything
// else is refused with a German message naming the file.

#include "FuzzSupport.h"

#include "LumistoError.h"
#include "Unit_Picture.h"
#include "Unit_PngStripes.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *const suffixes[] = {"jpg", "jpeg", "png", "bmp", "gif", "ppm", "xpm", "JPG"};
    TFuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const QString name = QStringLiteral("Bild.") + QLatin1String(suffixes[choice & 7]);
    const int photoScale = (choice >> 3) & 3;
    // A fit box as the page, a tile or nothing.
    const QSize fitBox = (choice & 0x20) ? QSize(2008, 1506) : (choice & 0x40) ? QSize(40, 30) : QSize();
    const QByteArray bytes = input.Rest();
    const QString path = FuzzWriteFile(name, bytes);

    // The row reader of huge PNGs, on pictures of any size.
    if (choice & 0x80) {
        QImage striped(1, 1, QImage::Format_RGB32);
        qsizetype told = 0;
        const TPngStripes result = DecodePngStripes(bytes, QSize(3, 2), striped, [&told, &bytes](qsizetype end) {
            FUZZ_CHECK(end > told && end <= bytes.size(), QString::number(end));
            told = end;
        });
        if (result == TPngStripes::Decoded)
            FUZZ_CHECK(striped.size() == QSize(3, 2) && striped.format() == QImage::Format_RGB32,
                       QStringLiteral("%1 x %2").arg(striped.width()).arg(striped.height()));
        else
            FUZZ_CHECK(striped.size() == QSize(1, 1), QStringLiteral("a refused picture changed the image"));
    }

    QImage bitmap(1, 1, QImage::Format_RGB32);
    try {
        const bool loaded = LoadPictureFile(path, bitmap, photoScale, fitBox);
        FUZZ_CHECK(loaded, QStringLiteral("an existing file reported missing"));
        FUZZ_CHECK(!bitmap.isNull(), QStringLiteral("a loaded picture is empty"));
        FUZZ_CHECK(qint64(bitmap.width()) * bitmap.height() <= MaxPicturePixels,
                   QStringLiteral("%1 x %2").arg(bitmap.width()).arg(bitmap.height()));
        FUZZ_CHECK(!bitmap.hasAlphaChannel(), QStringLiteral("a loaded picture keeps transparency"));
        FitBitmap(bitmap, 40, 30);
        FUZZ_CHECK(bitmap.width() <= 40 && bitmap.height() <= 30,
                   QStringLiteral("%1 x %2").arg(bitmap.width()).arg(bitmap.height()));
    } catch (const ELumistoError &error) {
        FUZZ_CHECK(error.Message().startsWith(QStringLiteral("Das Bild")), error.Message());
        FUZZ_CHECK(error.Message().contains(path), error.Message());
        FUZZ_CHECK(IsGermanMessage(QString(error.Message()).remove(path)), error.Message());
    }
    return 0;
}
