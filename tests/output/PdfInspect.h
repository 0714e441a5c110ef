#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// What a test needs to know about one page of a PDF file, read back with qpdf.
struct TPdfPageInfo
{
    QList<double> MediaBox;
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

/// Runs "qpdf --check"; empty when it passes, its output otherwise.
QString QpdfCheck(const QString &path);
