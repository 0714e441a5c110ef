#pragma once

// qpdf helpers shared by the PDF writers of this library (not for callers
// outside output/: the header brings qpdf's types).

#include <QByteArray>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

/// What a PDF image needs to know of a JPEG file.
struct TJpegHeader
{
    int Width = 0;
    int Height = 0;
    bool Cmyk = false;
    const char *ColorSpace = "/DeviceRGB";
};

/// The header of a JPEG; false when the bytes are no JPEG TurboJPEG reads.
bool PeekJpegHeader(const QByteArray &jpeg, TJpegHeader &header);

/// Makes `image` an image XObject holding the JPEG bytes unchanged
/// (DCTDecode, no re-encoding). Raises ELumistoError when the bytes are no JPEG.
void SetJpegImage(QPDFObjectHandle &image, const QByteArray &jpeg);

/// The document as a file: streams compressed or left as they are (the
/// raster PDF keeps its content readable). Raises ELumistoError.
QByteArray PdfFileBytes(QPDF &pdf, bool compressStreams);
