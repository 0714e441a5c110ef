#include "PdfInspect.h"

#include <QProcess>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

TPdfInfo InspectPdf(const QString &path)
{
    TPdfInfo info;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.toLocal8Bit().constData());
        QPDFObjectHandle docInfo = pdf.getTrailer().getKey("/Info");
        if (docInfo.isDictionary()) {
            if (docInfo.hasKey("/CreationDate"))
                info.CreationDate = QString::fromStdString(docInfo.getKey("/CreationDate").getUTF8Value());
            if (docInfo.hasKey("/ModDate"))
                info.ModDate = QString::fromStdString(docInfo.getKey("/ModDate").getUTF8Value());
        }
        for (QPDFPageObjectHelper &helper : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle page = helper.getObjectHandle();
            TPdfPageInfo pageInfo;
            QPDFObjectHandle box = page.getKey("/MediaBox");
            for (int i = 0; box.isArray() && i < box.getArrayNItems(); ++i)
                pageInfo.MediaBox.append(box.getArrayItem(i).getNumericValue());
            for (const auto &[key, target] : {std::pair{"/TrimBox", &pageInfo.TrimBox},
                                              std::pair{"/BleedBox", &pageInfo.BleedBox}}) {
                QPDFObjectHandle other = page.getKey(key);
                for (int i = 0; other.isArray() && i < other.getArrayNItems(); ++i)
                    target->append(other.getArrayItem(i).getNumericValue());
            }
            QPDFObjectHandle resources = page.getKey("/Resources");
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            for (const std::string &key : xobjects.getKeys()) {
                pageInfo.ImageNames.append(QString::fromUtf8(key.substr(1)));
                QPDFObjectHandle image = xobjects.getKey(key);
                QPDFObjectHandle dict = image.getDict();
                pageInfo.ImageWidth = int(dict.getKey("/Width").getIntValue());
                pageInfo.ImageHeight = int(dict.getKey("/Height").getIntValue());
                pageInfo.ImageFilter = QString::fromStdString(dict.getKey("/Filter").unparse());
                std::shared_ptr<Buffer> raw = image.getRawStreamData();
                pageInfo.ImageBytes = QByteArray(reinterpret_cast<const char *>(raw->getBuffer()),
                                                 qsizetype(raw->getSize()));
                pageInfo.Images.append(
                    {pageInfo.ImageWidth, pageInfo.ImageHeight, pageInfo.ImageFilter, pageInfo.ImageBytes});
            }
            QPDFObjectHandle fonts = resources.getKey("/Font");
            for (const std::string &key : fonts.getKeys())
                pageInfo.FontBaseName = QString::fromStdString(fonts.getKey(key).getKey("/BaseFont").unparse());
            QPDFObjectHandle contents = page.getKey("/Contents");
            pageInfo.ContentCompressed = contents.getDict().hasKey("/Filter");
            std::shared_ptr<Buffer> content = contents.getRawStreamData();
            pageInfo.Content = QByteArray(reinterpret_cast<const char *>(content->getBuffer()),
                                          qsizetype(content->getSize()));
            info.Pages.append(pageInfo);
        }
        info.Valid = true;
    } catch (const std::exception &e) {
        info.Error = QString::fromUtf8(e.what());
    }
    return info;
}

QImage RasterizePdfPage(const QString &path, int page, int dpi)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                QStringLiteral("-png"), QStringLiteral("-singlefile"), path});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage::fromData(pdftoppm.readAllStandardOutput(), "PNG");
}

QImage PdfPageImage(const TPdfInfo &info, int page)
{
    if (page < 1 || page > info.Pages.size())
        return {};
    return QImage::fromData(info.Pages.at(page - 1).ImageBytes, "JPEG");
}

QString QpdfCheck(const QString &path)
{
    QProcess qpdf;
    qpdf.setProcessChannelMode(QProcess::MergedChannels);
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!qpdf.waitForFinished(60000))
        return QStringLiteral("qpdf did not run: ") + qpdf.errorString();
    if (qpdf.exitStatus() != QProcess::NormalExit || qpdf.exitCode() != 0)
        return QString::fromUtf8(qpdf.readAll());
    return {};
}

QList<int> PdfImageResolutions(const QString &path, int page)
{
    QList<int> resolutions;
    const QString list = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"),
                                                                   QString::number(page), QStringLiteral("-l"),
                                                                   QString::number(page), path});
    // page num type width height color comp bpc enc interp object generation x-ppi ...
    for (const QString &line : list.split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        bool number = false;
        if (columns.size() >= 13 && columns.at(0).toInt(&number) == page && number)
            resolutions.append(columns.at(12).toInt());
    }
    return resolutions;
}
