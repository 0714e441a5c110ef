#include "Output_PdfDocument.h"

#include "LumistoError.h"
#include "Output_Formats.h"
#include "Output_PdfSupport.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <turbojpeg.h>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The page font the program sets without writing text: Times-Roman, a
// standard font every reader has.
constexpr const char *PageFontName = "/F1";

std::string PdfDate(const QDateTime &time)
{
    // D:YYYYMMDDHHmmSS+HH'mm'
    const int offset = time.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? u'-' : u'+';
    const int magnitude = offset < 0 ? -offset : offset;
    return (u"D:"_s + time.toString(u"yyyyMMddHHmmss"_s) + sign
            + u"%1'%2'"_s.arg(magnitude / 60, 2, 10, QChar(u'0')).arg(magnitude % 60, 2, 10, QChar(u'0')))
        .toStdString();
}

} // namespace

struct TPdfDocument::TImpl
{
    QPDF Pdf;
    QPDFObjectHandle Font;
    QSet<QString> ImageNames;
    QDateTime Created;
    int Pages = 0;
};

TPdfDocument::TPdfDocument()
    : FImpl(std::make_unique<TImpl>())
{
    FImpl->Pdf.emptyPDF();
    FImpl->Font = FImpl->Pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"));
    FImpl->Created = QDateTime::currentDateTime();
}

TPdfDocument::~TPdfDocument() = default;

void TPdfDocument::AddJpegPage(const QString &imageName, const QByteArray &jpeg)
{
    if (FImpl->ImageNames.contains(imageName) || imageName.isEmpty())
        throw ELumistoError(u"Der Bildname \"%1\" ist im Dokument schon vergeben."_s.arg(imageName));
    QPDF &pdf = FImpl->Pdf;
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
    SetJpegImage(image, jpeg);

    // PDF names hold any bytes; "März" becomes /M#c3#a4rz when written.
    const std::string key = "/" + imageName.toStdString();
    const std::string keyInContent = QPDFObjectHandle::newName(key).unparse();

    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey(PageFontName, FImpl->Font);
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey(key, image);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    resources.replaceKey("/XObject", xobjects);
    resources.replaceKey("/ProcSet", QPDFObjectHandle::parse("[/PDF /Text /ImageB /ImageC /ImageI]"));

    // The image stretched over the whole page, origin bottom left.
    const std::string content = "q\n" + std::to_string(PageWidthPt) + " 0 0 " + std::to_string(PageHeightPt)
        + " 0 0 cm\n" + keyInContent + " Do\nQ\n";
    QPDFObjectHandle contents = QPDFObjectHandle::newStream(&pdf, content);

    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                     QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                     QPDFObjectHandle::newInteger(PageWidthPt),
                                     QPDFObjectHandle::newInteger(PageHeightPt)}));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", contents);
    QPDFPageDocumentHelper(pdf).addPage(page, false);

    FImpl->ImageNames.insert(imageName);
    ++FImpl->Pages;
}

int TPdfDocument::PageCount() const
{
    return FImpl->Pages;
}

QByteArray TPdfDocument::ToBytes()
{
    QPDF &pdf = FImpl->Pdf;
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        pdf.getTrailer().replaceKey("/Info", info);
    }
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(PdfDate(FImpl->Created)));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(PdfDate(QDateTime::currentDateTime())));

    return PdfFileBytes(pdf, false);
}

void TPdfDocument::Save(const QString &path)
{
    WriteFileAtomically(path, ToBytes());
}

bool PeekJpegHeader(const QByteArray &jpeg, TJpegHeader &header)
{
    tjhandle handle = tjInitDecompress();
    if (!handle)
        throw ELumistoError(u"Der JPEG-Dekoder ist nicht verfügbar."_s);
    int subsampling = 0;
    int colorspace = 0;
    const int rc = tjDecompressHeader3(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                                       static_cast<unsigned long>(jpeg.size()), &header.Width, &header.Height,
                                       &subsampling, &colorspace);
    tjDestroy(handle);
    if (rc != 0 || header.Width <= 0 || header.Height <= 0)
        return false;
    header.Cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    header.ColorSpace = colorspace == TJCS_GRAY ? "/DeviceGray" : header.Cmyk ? "/DeviceCMYK" : "/DeviceRGB";
    return true;
}

void SetJpegImage(QPDFObjectHandle &image, const QByteArray &jpeg)
{
    TJpegHeader header;
    if (!PeekJpegHeader(jpeg, header))
        throw ELumistoError(u"Die Seite ist kein gültiges JPEG-Bild."_s);
    QPDFObjectHandle imageDict = QPDFObjectHandle::newDictionary();
    imageDict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    imageDict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    imageDict.replaceKey("/Width", QPDFObjectHandle::newInteger(header.Width));
    imageDict.replaceKey("/Height", QPDFObjectHandle::newInteger(header.Height));
    imageDict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(header.ColorSpace));
    imageDict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    image.replaceDict(imageDict);
    // The JPEG goes in as it is: DCTDecode, no re-encoding.
    image.replaceStreamData(jpeg.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                            QPDFObjectHandle::newNull());
}

QByteArray PdfFileBytes(QPDF &pdf, bool compressStreams)
{
    try {
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        if (!compressStreams) {
            writer.setCompressStreams(false);
            writer.setDecodeLevel(qpdf_dl_none);
        }
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &e) {
        throw ELumistoError(u"Das PDF-Dokument konnte nicht erstellt werden: %1"_s.arg(QString::fromUtf8(e.what())));
    }
}
