#pragma once

#include "PdfTools.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

/// One image XObject of a page.
struct TPdfImage
{
    int Width = 0;
    int Height = 0;
    QString Filter;
    QByteArray Bytes;         ///< the stream as stored
};

/// What a test needs to know about one page of a PDF file, read back with qpdf.
struct TPdfPageInfo
{
    QList<double> MediaBox;
    QList<double> TrimBox;    ///< empty when the page has none
    QList<double> BleedBox;
    QList<TPdfImage> Images;  ///< every image XObject of the page's resources
    QStringList ImageNames;   ///< XObject resource names, decoded from PDF name syntax
    int ImageWidth = 0;
    int ImageHeight = 0;
    QString ImageFilter;      ///< e.g. "/DCTDecode"
    QByteArray ImageBytes;    ///< the image stream as stored
    bool ContentCompressed = true;
    QByteArray Content;
    QString FontBaseName;     ///< BaseFont of the page's font resource
};

struct TPdfInfo
{
    bool Valid = false;
    QString Error;
    QList<TPdfPageInfo> Pages;
    QString CreationDate;
    QString ModDate;
};

TPdfInfo InspectPdf(const QString &path);

/// Page n (1-based) of the PDF drawn by poppler's pdftoppm at dpi; null
/// when it cannot be drawn.
QImage RasterizePdfPage(const QString &path, int page, int dpi);

/// The JPEG of page n (1-based) of one of our PDFs, decoded; null when none.
QImage PdfPageImage(const TPdfInfo &info, int page);

/// Runs "qpdf --check"; empty when it passes, its output otherwise.
QString QpdfCheck(const QString &path);

/// The x resolution (dpi at the size drawn) of every image of page n
/// (1-based), as "pdfimages -list" reports it, in drawing order.
QList<int> PdfImageResolutions(const QString &path, int page);
