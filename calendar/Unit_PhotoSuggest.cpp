#include "Unit_PhotoSuggest.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Unit_Picture.h"
#include "Unit_Var.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtAlgorithms>
#include <QtConcurrent/QtConcurrentMap>

#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// The page raster's resolution.
constexpr int PageDpi = 300;

// The small decode: 1/8 of a JPEG, unless that leaves less than this on the
// short side for the sharpness and the hash to look at.
constexpr int MinWorkingSide = 48;
constexpr int HashSide = 32;
constexpr int HashBand = 8;

// An EXIF segment sits near the start; libexif only needs to see that far.
constexpr qint64 ExifSearchBytes = 256 * 1024;

// A Laplacian variance below this share of the best in a comparison counts as
// less sharp; at or above it the photo counts as fully sharp.
constexpr double SharpShare = 0.5;
// What a blurred photo keeps of its quality: it still beats an empty month.
constexpr double BlurredWeight = 0.2;

struct TGray
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
    unsigned char At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

struct TExifDeleter
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

struct TTurboDeleter
{
    void operator()(void *handle) const { tjDestroy(handle); }
};

QDateTime ExifDate(ExifContent *content, ExifTag tag)
{
    ExifEntry *entry = content ? exif_content_get_entry(content, tag) : nullptr;
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size < 10)
        return {};
    const auto *text = reinterpret_cast<const char *>(entry->data);
    const QString value = QString::fromLatin1(text, int(strnlen(text, entry->size))).trimmed();
    QDateTime date = QDateTime::fromString(value.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!date.isValid())
        date = QDateTime(QDate::fromString(value.left(10), QStringLiteral("yyyy:MM:dd")), QTime(0, 0));
    return date.isValid() ? date : QDateTime();
}

// The first EXIF date there is (when taken, when digitised, when last
// written) and whether the picture is stored turned by a quarter.
void ReadExif(const unsigned char *data, qint64 size, TPhotoFacts &facts, bool &turned)
{
    const std::unique_ptr<ExifData, TExifDeleter> exif(exif_data_new());
    if (!exif)
        return;
    // Following the standard would make up missing dates (as "now").
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(exif.get(), data, unsigned(std::min(size, ExifSearchBytes)));
    ExifContent *main = exif->ifd[EXIF_IFD_0];
    ExifContent *details = exif->ifd[EXIF_IFD_EXIF];
    for (const auto &[content, tag] : {std::pair{details, EXIF_TAG_DATE_TIME_ORIGINAL},
                                       std::pair{details, EXIF_TAG_DATE_TIME_DIGITIZED},
                                       std::pair{main, EXIF_TAG_DATE_TIME}}) {
        facts.Taken = ExifDate(content, tag);
        if (facts.Taken.isValid())
            break;
    }
    ExifEntry *orientation = main ? exif_content_get_entry(main, EXIF_TAG_ORIENTATION) : nullptr;
    if (orientation && orientation->format == EXIF_FORMAT_SHORT && orientation->size >= 2) {
        const int value = exif_get_short(orientation->data, exif_data_get_byte_order(exif.get()));
        turned = value >= 5 && value <= 8;
    }
}

// The JPEG's stored size and its small grey decode; false when TurboJPEG
// cannot take it (the general decoder then tries).
bool DecodeJpegGray(const unsigned char *data, qint64 size, QSize &stored, TGray &gray)
{
    const std::unique_ptr<void, TTurboDeleter> handle(tjInitDecompress());
    if (!handle)
        return false;
    auto *bytes = const_cast<unsigned char *>(data);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, static_cast<unsigned long>(size), &width, &height, &subsampling,
                            &colorspace)
            != 0
        || width <= 0 || height <= 0 || qint64(width) * height > MaxPicturePixels)
        return false;
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK)
        return false;
    int eighths = 1;
    while (eighths < 8 && std::min((width * eighths + 7) / 8, (height * eighths + 7) / 8) < MinWorkingSide)
        eighths *= 2;
    gray.Width = (width * eighths + 7) / 8;
    gray.Height = (height * eighths + 7) / 8;
    gray.Pixels.assign(size_t(gray.Width) * size_t(gray.Height), 0);
    if (tjDecompress2(handle.get(), bytes, static_cast<unsigned long>(size), gray.Pixels.data(), gray.Width,
                      gray.Width, gray.Height, TJPF_GRAY, TJFLAG_FASTDCT)
            != 0
        && tjGetErrorCode(handle.get()) == TJERR_FATAL)
        return false;
    stored = QSize(width, height);
    return true;
}

// Any other format Qt reads: its size from the header, then a decode shrunk
// to about an eighth.
bool DecodeOtherGray(const QString &path, QSize &stored, bool &turned, TGray &gray)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)) + 64);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > MaxPicturePixels)
        return false;
    turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const double shrink = std::min(1.0, std::max(1.0 / 8, double(MinWorkingSide) / std::min(size.width(), size.height())));
    reader.setScaledSize(QSize(std::max(1, int(std::lround(size.width() * shrink))),
                               std::max(1, int(std::lround(size.height() * shrink)))));
    const QImage image = reader.read().convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull())
        return false;
    stored = size;
    gray.Width = image.width();
    gray.Height = image.height();
    gray.Pixels.resize(size_t(gray.Width) * size_t(gray.Height));
    for (int y = 0; y < gray.Height; ++y)
        std::memcpy(gray.Pixels.data() + size_t(y) * size_t(gray.Width), image.constScanLine(y), size_t(gray.Width));
    return true;
}

// Variance of the 4-neighbour Laplacian: high for crisp edges and detail,
// low for a blurred picture of the same scene.
double LaplacianVariance(const TGray &gray)
{
    if (gray.Width < 3 || gray.Height < 3)
        return 0;
    double sum = 0;
    double squares = 0;
    for (int y = 1; y < gray.Height - 1; ++y)
        for (int x = 1; x < gray.Width - 1; ++x) {
            const double value = 4.0 * gray.At(x, y) - gray.At(x - 1, y) - gray.At(x + 1, y) - gray.At(x, y - 1)
                                 - gray.At(x, y + 1);
            sum += value;
            squares += value * value;
        }
    const double count = double(gray.Width - 2) * double(gray.Height - 2);
    const double mean = sum / count;
    return squares / count - mean * mean;
}

// The picture averaged down to 32 x 32 cells.
std::array<double, HashSide * HashSide> HashCells(const TGray &gray)
{
    std::array<double, HashSide * HashSide> cells{};
    for (int cy = 0; cy < HashSide; ++cy) {
        const int y0 = cy * gray.Height / HashSide;
        const int y1 = std::max(y0 + 1, (cy + 1) * gray.Height / HashSide);
        for (int cx = 0; cx < HashSide; ++cx) {
            const int x0 = cx * gray.Width / HashSide;
            const int x1 = std::max(x0 + 1, (cx + 1) * gray.Width / HashSide);
            double sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += gray.At(x, y);
            cells[size_t(cy * HashSide + cx)] = sum / double((y1 - y0) * (x1 - x0));
        }
    }
    return cells;
}

// A DCT hash: the lowest 8 x 8 frequencies of the 32 x 32 picture, one bit
// each for above or below their median. Blur, shrinking and recompression
// hardly move it; another scene changes about half the bits.
quint64 DctHash(const TGray &gray)
{
    static const std::array<double, HashBand * HashSide> Cosines = [] {
        std::array<double, HashBand * HashSide> table{};
        for (int u = 0; u < HashBand; ++u)
            for (int x = 0; x < HashSide; ++x)
                table[size_t(u * HashSide + x)] = std::cos((2 * x + 1) * u * M_PI / (2 * HashSide));
        return table;
    }();
    const auto cells = HashCells(gray);
    std::array<double, HashBand * HashSide> rows{}; // per cell row: its 8 lowest frequencies
    for (int y = 0; y < HashSide; ++y)
        for (int u = 0; u < HashBand; ++u) {
            double sum = 0;
            for (int x = 0; x < HashSide; ++x)
                sum += cells[size_t(y * HashSide + x)] * Cosines[size_t(u * HashSide + x)];
            rows[size_t(u * HashSide + y)] = sum;
        }
    std::array<double, HashBand * HashBand> band{};
    for (int v = 0; v < HashBand; ++v)
        for (int u = 0; u < HashBand; ++u) {
            double sum = 0;
            for (int y = 0; y < HashSide; ++y)
                sum += rows[size_t(u * HashSide + y)] * Cosines[size_t(v * HashSide + y)];
            band[size_t(v * HashBand + u)] = sum;
        }
    // The mean brightness (the first coefficient) says nothing about the scene.
    std::array<double, HashBand * HashBand - 1> sorted{};
    std::copy(band.begin() + 1, band.end(), sorted.begin());
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    quint64 hash = 0;
    for (size_t i = 0; i < band.size(); ++i)
        if (band[i] > median)
            hash |= quint64(1) << i;
    return hash;
}

// ------------------------------------------------------------- the choice

struct TCandidate
{
    const TPhotoFacts *Facts = nullptr;
    bool Dated = false;
    QDateTime When; ///< the EXIF date, else the file time
    int Dpi = 0;
    double Fill = 0; ///< share of the box the fitted picture covers
    bool Printable() const { return Dpi >= MinimumPrintDpi; }
};

double Quality(const TCandidate &candidate, double bestSharpness)
{
    const double share = bestSharpness > 0 ? candidate.Facts->Sharpness / bestSharpness : 1.0;
    const double sharp = std::min(1.0, share / SharpShare);
    return candidate.Fill * (BlurredWeight + (1.0 - BlurredWeight) * sharp);
}

// The better of two candidates: one that prints well, then a dated one, then
// sharpness times how well it fills the box, then the newer, then by name so
// the choice never depends on the order the files were read in.
bool Better(const TCandidate &a, const TCandidate &b, double bestSharpness)
{
    if (a.Printable() != b.Printable())
        return a.Printable();
    if (a.Dated != b.Dated)
        return a.Dated;
    const double qa = Quality(a, bestSharpness);
    const double qb = Quality(b, bestSharpness);
    if (std::abs(qa - qb) > 1e-9)
        return qa > qb;
    if (a.When != b.When)
        return a.When > b.When;
    return a.Facts->Path < b.Facts->Path;
}

QString WhenText(const TCandidate &candidate)
{
    const QString date = candidate.When.date().toString(DateFormat);
    return candidate.Dated ? QStringLiteral("aufgenommen am %1").arg(date)
                           : QStringLiteral("ohne Aufnahmedatum, Datei vom %1").arg(date);
}

QString Reason(const TCandidate &candidate, int month, bool ownMonth)
{
    QString reason = WhenText(candidate);
    if (!ownMonth)
        reason = QStringLiteral("kein eigenes Foto für %1, %2").arg(MonthName(month), reason);
    if (!candidate.Printable())
        reason += QStringLiteral(", nur %1 dpi im Druck").arg(candidate.Dpi);
    return reason;
}

class TChooser
{
public:
    TChooser(const QList<TPhotoFacts> &photos, const QSize &photoBox, const QList<TPhotoFacts> &kept)
    {
        const double boxArea = double(photoBox.width()) * photoBox.height();
        for (const TPhotoFacts &facts : photos) {
            TCandidate candidate;
            candidate.Facts = &facts;
            candidate.Dated = facts.Taken.isValid();
            candidate.When = candidate.Dated ? facts.Taken : facts.FileTime;
            candidate.Dpi = PrintedDpi(facts.Size, photoBox);
            const QSize fitted = FittedSize(facts.Size, photoBox.width(), photoBox.height());
            candidate.Fill = boxArea > 0 ? double(fitted.width()) * fitted.height() / boxArea : 0;
            FCandidates.push_back(candidate);
        }
        FUsed.assign(FCandidates.size(), false);
        for (const TPhotoFacts &facts : kept) {
            FChosenHashes.push_back(facts.Hash);
            for (size_t i = 0; i < FCandidates.size(); ++i)
                if (FCandidates[i].Facts->Path == facts.Path)
                    FUsed[i] = true;
        }
    }

    /// The best free candidate of the month (0: of any month); -1 for none.
    int Best(int month) const
    {
        std::vector<int> free;
        double bestSharpness = 0;
        for (size_t i = 0; i < FCandidates.size(); ++i)
            if (IsFree(i) && (month == 0 || FCandidates[i].When.date().month() == month)) {
                free.push_back(int(i));
                bestSharpness = std::max(bestSharpness, FCandidates[i].Facts->Sharpness);
            }
        int best = -1;
        for (const int i : free)
            if (best < 0 || Better(FCandidates[size_t(i)], FCandidates[size_t(best)], bestSharpness))
                best = i;
        return best;
    }

    const TCandidate &Take(int index)
    {
        FUsed[size_t(index)] = true;
        FChosenHashes.push_back(FCandidates[size_t(index)].Facts->Hash);
        return FCandidates[size_t(index)];
    }

private:
    bool IsFree(size_t index) const
    {
        if (FUsed[index])
            return false;
        const quint64 hash = FCandidates[index].Facts->Hash;
        return std::none_of(FChosenHashes.begin(), FChosenHashes.end(),
                            [hash](quint64 chosen) { return HashDistance(hash, chosen) <= NearIdenticalDistance; });
    }

    std::vector<TCandidate> FCandidates;
    std::vector<bool> FUsed;
    std::vector<quint64> FChosenHashes;
};

} // namespace

QList<TCalendarMonth> YearMonths(int year)
{
    QList<TCalendarMonth> months;
    for (int month = 1; month <= 12; ++month)
        months.append({month, year});
    return months;
}

QStringList PictureFilesInFolder(const QString &folder)
{
    static const QStringList Patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                         QStringLiteral("*.bmp"), QStringLiteral("*.gif")};
    QStringList files;
    QDirIterator it(folder, Patterns, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (IsRegularFile(file))
            files.append(file);
    }
    files.sort();
    return files;
}

bool ReadPhotoFacts(const QString &path, TPhotoFacts &facts)
{
    try {
        if (!IsRegularFile(path))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = file.size();
        if (size < 4)
            return false;
        // Mapped, not read: only the pages the decoder touches come in.
        const uchar *data = file.map(0, size);
        QByteArray copy;
        if (!data) {
            copy = file.readAll();
            data = reinterpret_cast<const uchar *>(copy.constData());
        }
        TPhotoFacts result;
        result.Path = path;
        result.FileTime = QFileInfo(path).lastModified();
        QSize stored;
        bool turned = false;
        TGray gray;
        const bool jpeg = data[0] == 0xFF && data[1] == 0xD8;
        if (jpeg)
            ReadExif(data, size, result, turned);
        if (!(jpeg && DecodeJpegGray(data, size, stored, gray)) && !DecodeOtherGray(path, stored, turned, gray))
            return false;
        result.Size = turned ? stored.transposed() : stored;
        result.Sharpness = LaplacianVariance(gray);
        result.Hash = DctHash(gray);
        facts = std::move(result);
        return true;
    } catch (...) {
        // A picture that makes a decoder give up is no picture to suggest.
        return false;
    }
}

QList<TPhotoFacts> ReadAllPhotoFacts(const QStringList &files)
{
    struct TSlot
    {
        QString Path;
        TPhotoFacts Facts;
        bool Read = false;
    };
    std::vector<TSlot> entries(size_t(files.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].Path = files.at(qsizetype(i));
    QtConcurrent::blockingMap(entries, [](TSlot &slot) { slot.Read = ReadPhotoFacts(slot.Path, slot.Facts); });
    QList<TPhotoFacts> facts;
    for (TSlot &slot : entries)
        if (slot.Read)
            facts.append(std::move(slot.Facts));
    return facts;
}

int HashDistance(quint64 a, quint64 b)
{
    return int(qPopulationCount(a ^ b));
}

int PrintedDpi(const QSize &picture, const QSize &photoBox)
{
    if (picture.isEmpty() || photoBox.isEmpty())
        return 0;
    const QSize fitted = FittedSize(picture, photoBox.width(), photoBox.height());
    return int(std::lround(double(PageDpi) * picture.width() / std::max(1, fitted.width())));
}

QList<TSuggestedPhoto> ChoosePhotos(const QList<TPhotoFacts> &photos, const QList<TCalendarMonth> &pages,
                                    const QSize &photoBox, const QList<TPhotoFacts> &kept)
{
    TChooser chooser(photos, photoBox, kept);
    QList<TSuggestedPhoto> result;
    for (const TCalendarMonth &page : pages) {
        TSuggestedPhoto suggestion;
        suggestion.Page = page;
        if (const int best = chooser.Best(page.Month); best >= 0) {
            const TCandidate &chosen = chooser.Take(best);
            suggestion.FileName = chosen.Facts->Path;
            suggestion.Reason = Reason(chosen, page.Month, true);
            suggestion.OwnMonth = true;
        }
        result.append(suggestion);
    }
    // Months without a photo of their own take the best of what is left.
    for (TSuggestedPhoto &suggestion : result) {
        if (!suggestion.FileName.isEmpty())
            continue;
        if (const int best = chooser.Best(0); best >= 0) {
            const TCandidate &chosen = chooser.Take(best);
            suggestion.FileName = chosen.Facts->Path;
            suggestion.Reason = Reason(chosen, suggestion.Page.Month, false);
        } else {
            suggestion.Reason = QStringLiteral("kein Foto übrig für %1").arg(MonthName(suggestion.Page.Month));
        }
    }
    return result;
}

QList<TSuggestedPhoto> SuggestPhotos(const QStringList &files, const QList<TCalendarMonth> &pages,
                                     const QSize &photoBox)
{
    return ChoosePhotos(ReadAllPhotoFacts(files), pages, photoBox);
}

QList<TSuggestedPhoto> SuggestFromFolder(const QString &folder, const QList<TCalendarMonth> &pages,
                                         const QSize &photoBox, const QStringList &keptFiles)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        throw ELumistoError(QStringLiteral("Der Ordner \"%1\" wurde nicht gefunden.").arg(shown));
    const QList<TPhotoFacts> photos = ReadAllPhotoFacts(PictureFilesInFolder(folder));
    if (photos.isEmpty())
        throw ELumistoError(
            QStringLiteral("Im Ordner \"%1\" und seinen Unterordnern wurde kein lesbares Bild gefunden.").arg(shown));
    return ChoosePhotos(photos, pages, photoBox, ReadAllPhotoFacts(keptFiles));
}

QList<TSuggestedPhoto> SuggestFromArchiv(const QStringList &files, const QString &archivName,
                                         const QList<TCalendarMonth> &pages, const QSize &photoBox,
                                         const QStringList &keptFiles)
{
    const QList<TPhotoFacts> photos = ReadAllPhotoFacts(files);
    if (photos.isEmpty())
        throw ELumistoError(QStringLiteral("Das Bildarchiv \"%1\" enthält kein lesbares Bild.").arg(archivName));
    return ChoosePhotos(photos, pages, photoBox, ReadAllPhotoFacts(keptFiles));
}
