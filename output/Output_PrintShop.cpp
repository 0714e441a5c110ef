#include "Output_PrintShop.h"

#include "LumistoError.h"
#include "Output_Formats.h"
#include "Output_PdfSupport.h"
#include "PainterStateGuard.h"
#include "PhotoPlacement.h"
#include "Unit_MonthSheet.h"
#include "Unit_PreparedPictures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;
constexpr int DeviceDpi = 300; // the page's own resolution: one page pixel is one device pixel
constexpr double A4WidthMm = 210.0;
constexpr double A4HeightMm = 297.0;

// Crop marks: from 2 mm beyond the bleed to 1 mm inside the paper's edge,
// a quarter point wide.
constexpr double MarkGapMm = 2.0;
constexpr double MarkEndInsetMm = 1.0;
constexpr double MarkWidthPt = 0.25;

// A stand-in for a passed-through photo is one pixel wide and taller than any
// picture a page can hold, so no real image is ever taken for one.
constexpr int StandInBaseHeight = 10000;

double MmToDevice(double mm)
{
    return mm * DeviceDpi / MmPerInch;
}

double MmToPoints(double mm)
{
    return mm * PointsPerInch / MmPerInch;
}

// Whole page pixels that cover the bleed.
int BleedPixels()
{
    return int(std::ceil(MmToDevice(PrintShopBleedMm)));
}

double RoomMm(const TPrintShopOptions &options)
{
    return PrintShopBleedMm + (options.CropMarks ? PrintShopMarkRoomMm : 0.0);
}

/// Photos drawn unchanged go into the PDF as their own JPEG bytes: the page
/// shows a stand-in image in the photo's rectangle, and once the document is
/// written the stand-in's data is replaced by the file. A photo the PDF
/// cannot show as it is (no JPEG, CMYK, stored turned or mirrored) is left
/// to the renderer, which draws it at the page's 300 dpi.
class TJpegPassThrough : public TPhotoPlacement
{
public:
    bool PlacePhoto(QPainter &canvas, const QString &fileName, const QRect &target) override
    {
        // A photo on several pages is one stand-in, so the file holds it once.
        if (const auto known = FStandIns.constFind(fileName); known != FStandIns.constEnd()) {
            canvas.drawImage(QRectF(target), *known);
            return true;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = file.readAll();
        TJpegHeader header;
        if (!bytes.startsWith("\xFF\xD8") || !PeekJpegHeader(bytes, header) || header.Cmyk)
            return false;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (QImageReader(&buffer).transformation() != QImageIOHandler::TransformationNone)
            return false;
        QImage standIn(1, StandInBaseHeight + int(Photos.size()), QImage::Format_RGB32);
        if (standIn.isNull())
            return false;
        standIn.fill(Qt::gray);
        canvas.drawImage(QRectF(target), standIn);
        Photos.append(bytes);
        FStandIns.insert(fileName, standIn);
        return true;
    }

    QList<QByteArray> Photos;

private:
    QHash<QString, QImage> FStandIns;
};

QPDFObjectHandle PdfBox(double left, double bottom, double right, double top)
{
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newReal(left, 3), QPDFObjectHandle::newReal(bottom, 3),
        QPDFObjectHandle::newReal(right, 3), QPDFObjectHandle::newReal(top, 3)});
}

int IntegerKey(QPDFObjectHandle dict, const char *key)
{
    QPDFObjectHandle value = dict.getKey(key);
    return value.isInteger() ? value.getIntValueAsInt() : 0;
}

// The stand-ins get the photos' bytes.
void PassPhotosThrough(QPDF &pdf, const QList<QByteArray> &photos)
{
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (!object.isStream())
            continue;
        QPDFObjectHandle dict = object.getDict();
        if (!dict.getKey("/Subtype").isNameAndEquals("/Image") || IntegerKey(dict, "/Width") != 1)
            continue;
        const int index = IntegerKey(dict, "/Height") - StandInBaseHeight;
        if (index >= 0 && index < photos.size())
            SetJpegImage(object, photos.at(index));
    }
}

// Qt embeds only the glyphs a font uses but names the subset like the whole
// font; the six-letter tag tells readers and preflight tools it is a subset.
void TagFontSubsets(QPDF &pdf)
{
    int count = 0;
    for (QPDFObjectHandle font : pdf.getAllObjects()) {
        if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type0"))
            continue;
        const std::string base = font.getKey("/BaseFont").isName() ? font.getKey("/BaseFont").getName() : "";
        if (base.size() < 2 || (base.size() > 8 && base[7] == '+'))
            continue;
        std::string tag = "LUMA";
        tag += char('A' + (count / 26) % 26);
        tag += char('A' + count % 26);
        ++count;
        const QPDFObjectHandle name = QPDFObjectHandle::newName("/" + tag + "+" + base.substr(1));
        font.replaceKey("/BaseFont", name);
        QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
        for (int i = 0; descendants.isArray() && i < descendants.getArrayNItems(); ++i) {
            QPDFObjectHandle cidFont = descendants.getArrayItem(i);
            cidFont.replaceKey("/BaseFont", name);
            QPDFObjectHandle descriptor = cidFont.getKey("/FontDescriptor");
            if (descriptor.isDictionary())
                descriptor.replaceKey("/FontName", name);
        }
    }
}

// The boxes of every page: the A4 trim, the bleed around it and the paper
// (the bleed, or with crop marks the larger sheet that holds them). Qt put
// its page's top edge at the top of its media box and drew from there down.
void SetPageBoxes(QPDF &pdf, const TPrintShopOptions &options)
{
    const double room = MmToPoints(RoomMm(options));
    const double bleed = MmToPoints(PrintShopBleedMm);
    const double width = MmToPoints(A4WidthMm);
    const double height = MmToPoints(A4HeightMm);
    for (QPDFPageObjectHelper &helper : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle page = helper.getObjectHandle();
        QPDFObjectHandle qtMedia = page.getKey("/MediaBox");
        if (!qtMedia.isArray() || qtMedia.getArrayNItems() != 4)
            throw ELumistoError(u"Die PDF-Seite hat kein Seitenformat."_s);
        const double top = qtMedia.getArrayItem(3).getNumericValue() - room;
        const double left = room;
        const double bottom = top - height;
        const double right = left + width;
        page.replaceKey("/TrimBox", PdfBox(left, bottom, right, top));
        page.replaceKey("/BleedBox", PdfBox(left - bleed, bottom - bleed, right + bleed, top + bleed));
        page.replaceKey("/MediaBox", PdfBox(left - room, bottom - room, right + room, top + room));
        page.removeKey("/CropBox");
    }
}

// An sRGB output intent: the colours are meant as sRGB, which is what every
// page of the program is drawn in.
void AddOutputIntent(QPDF &pdf)
{
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, icc.toStdString());
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
    intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFX"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/OutputCondition", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/RegistryName", QPDFObjectHandle::newString("http://www.color.org"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", profile);
    pdf.getRoot().replaceKey("/OutputIntents",
                             QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{intent}));
    // Print workflows read the trapping state and both dates from the document information.
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary()) {
        info.replaceKey("/Trapped", QPDFObjectHandle::newName("/False"));
        if (!info.hasKey("/ModDate") && info.hasKey("/CreationDate"))
            info.replaceKey("/ModDate", info.getKey("/CreationDate"));
    }
}

QByteArray FinishDocument(const QByteArray &qtPdf, const QList<QByteArray> &photos,
                          const TPrintShopOptions &options)
{
    try {
        QPDF pdf;
        pdf.processMemoryFile("Druckerei-PDF", qtPdf.constData(), size_t(qtPdf.size()));
        PassPhotosThrough(pdf, photos);
        TagFontSubsets(pdf);
        SetPageBoxes(pdf, options);
        AddOutputIntent(pdf);
        return PdfFileBytes(pdf, true);
    } catch (const std::exception &e) {
        throw ELumistoError(u"Das PDF-Dokument konnte nicht erstellt werden: %1"_s.arg(QString::fromUtf8(e.what())));
    }
}

// Short lines along the trim edges, in page pixels with the trim box's top
// left at the origin, outside the bleed.
void DrawCropMarks(QPainter &canvas)
{
    const TPainterStateGuard guard(canvas);
    canvas.setPen(QPen(Qt::black, MarkWidthPt / PointsPerInch * DeviceDpi, Qt::SolidLine, Qt::FlatCap));
    const double right = MmToDevice(A4WidthMm);
    const double bottom = MmToDevice(A4HeightMm);
    const double near = MmToDevice(PrintShopBleedMm + MarkGapMm);
    const double far = MmToDevice(PrintShopBleedMm + PrintShopMarkRoomMm - MarkEndInsetMm);
    for (const double x : {0.0, right}) {
        canvas.drawLine(QPointF(x, -near), QPointF(x, -far));
        canvas.drawLine(QPointF(x, bottom + near), QPointF(x, bottom + far));
    }
    for (const double y : {0.0, bottom}) {
        canvas.drawLine(QPointF(-near, y), QPointF(-far, y));
        canvas.drawLine(QPointF(right + near, y), QPointF(right + far, y));
    }
}

QString FileErrorText(const QString &path)
{
    return u"Die PDF-Datei \"%1\" kann nicht erstellt werden."_s.arg(QDir::toNativeSeparators(path));
}

} // namespace

void WritePrintShopPdf(const QString &path, const TRenderContext &context, const QList<TPrintShopPainter> &pages,
                       const TPrintShopOptions &options, const TPageProgress &progress)
{
    CheckReplaceable(path);
    if (pages.isEmpty())
        throw ELumistoError(FileErrorText(path) + u" Es gibt keine Seite."_s);
    TJpegPassThrough photos;
    // Kept between the pages: a texture or background picture goes into the file once.
    TPreparedPictures pictures;
    const TRenderContext pageContext{context.Design, context.Options, context.Appointments,
                                     context.Pictures ? context.Pictures : &pictures, BleedPixels(), &photos};
    const double room = RoomMm(options);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(DeviceDpi);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setCreator(u"Nox Lumisto"_s);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(A4WidthMm + 2 * room, A4HeightMm + 2 * room),
                                                   QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ELumistoError(FileErrorText(path));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (progress)
                progress(int(i) + 1);
            if (i > 0 && !writer.newPage())
                throw ELumistoError(FileErrorText(path));
            const TPainterStateGuard guard(painter);
            painter.translate(MmToDevice(room), MmToDevice(room));
            pages.at(i)(painter, pageContext);
            if (options.CropMarks)
                DrawCropMarks(painter);
        }
        if (!painter.end())
            throw ELumistoError(FileErrorText(path));
    }
    WriteFileAtomically(path, FinishDocument(buffer.data(), photos.Photos, options));
}

void WritePrintShopSheet(const QString &path, const TRenderContext &context, const TYearPage &page,
                         const TPrintShopOptions &options)
{
    WritePrintShopYear(path, context, {page}, options);
}

void WritePrintShopYear(const QString &path, const TRenderContext &context, const QList<TYearPage> &pages,
                        const TPrintShopOptions &options, const TPageProgress &progress)
{
    QList<TPrintShopPainter> painters;
    for (const TYearPage &page : pages)
        painters.append([page](QPainter &canvas, const TRenderContext &pageContext) {
            DrawMonthSheet(canvas, pageContext, page.FileName, page.Month, page.Year, page.Text, 0);
        });
    WritePrintShopPdf(path, context, painters, options, progress);
}

void WritePrintShopTitle(const QString &path, const TRenderContext &context, const TTitlePageData &page,
                         const TPrintShopOptions &options)
{
    WritePrintShopPdf(path, context,
                      {[&page](QPainter &canvas, const TRenderContext &pageContext) {
                          DrawTitlePage(canvas, pageContext, page, 0);
                      }},
                      options);
}
