#include "Output_Export.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Output_PdfDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;


namespace {

// The print-shop PDF's two file types follow the formats of each dialog.
const QStringList PrintShopFilters{u"PDF für die Druckerei (*.pdf)"_s,
                                   u"PDF für die Druckerei mit Schnittmarken (*.pdf)"_s};

// The print-shop options of a filter index beyond the dialog's own formats.
std::optional<TPrintShopOptions> PrintShopOfFilter(int filterIndex, int formats)
{
    const int printShop = filterIndex - formats;
    if (printShop < 1 || printShop > PrintShopFilters.size())
        return std::nullopt;
    return TPrintShopOptions{printShop == 2};
}

constexpr int SinglePageFormats = 4;

} // namespace

QString PictureOpenFilter()
{
    return u"JPG-Bilder (*.jpg *.jpeg);;BMP-Bilder (*.bmp);;PNG-Bilder (*.png);;GIF-Bilder (*.gif);;"
           "Alle unterstützten Formate (*.jpeg *.jpg *.bmp *.png *.gif)"_s;
}

QStringList SinglePageExportFilters()
{
    return QStringList{u"JPG-Bild (*.jpg)"_s, u"BMP-Bild (*.bmp)"_s, u"PNG-Bild (*.png)"_s, u"PDF-Dokument (*.pdf)"_s}
        + PrintShopFilters;
}

QStringList YearPdfExportFilters()
{
    return QStringList{u"PDF-Dokument (*.pdf)"_s} + PrintShopFilters;
}

QString ExportDialogTitle()
{
    return u"Speichern unter..."_s;
}

QString ExportFolderTitle()
{
    return u"Verzeichnis wählen..."_s;
}

QString DefaultPageFileName(int year, int month)
{
    return u"Kalender_%1-%2"_s.arg(year).arg(month);
}

QString DefaultTitleFileName(int year)
{
    return u"Titelseite_%1"_s.arg(year);
}

QString DefaultYearPdfFileName(int year)
{
    return u"Lumisto_%1"_s.arg(year);
}

QString DefaultCalendarPdfFileName(const TCalendarPeriod &period)
{
    if (!period.SpansYears())
        return DefaultYearPdfFileName(period.FirstYear());
    return u"Lumisto_%1-%2"_s.arg(period.FirstYear()).arg(period.YearOf(period.Months() - 1));
}

QString YearJpgFileName(int month, int year)
{
    return u"%1-%2.jpg"_s.arg(month, 2, 10, QChar(u'0')).arg(year);
}

QString ExportFileName(const QString &chosenPath, TExportFormat format)
{
    const QString extension = FormatExtension(format);
    // Only the last extension of the file name counts; a dot in a folder name does not.
    const QString fileName = QFileInfo(chosenPath).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString current = dot < 0 ? QString() : fileName.mid(dot);
    if (current.compare(extension, Qt::CaseInsensitive) == 0)
        return chosenPath;
    return chosenPath + extension;
}

bool FormatFromPath(const QString &path, TExportFormat &format)
{
    // The other common name of a JPEG file.
    if (path.endsWith(u".jpeg"_s, Qt::CaseInsensitive)) {
        format = TExportFormat::Jpg;
        return true;
    }
    for (const TExportFormat candidate : {TExportFormat::Jpg, TExportFormat::Bmp, TExportFormat::Png,
                                          TExportFormat::Pdf}) {
        if (path.endsWith(FormatExtension(candidate), Qt::CaseInsensitive)) {
            format = candidate;
            return true;
        }
    }
    return false;
}

QImage RenderPageRaster(const TPagePainter &paint)
{
    QImage raster = NewPageRaster();
    QPainter painter(&raster);
    paint(painter);
    return raster;
}

void WritePageFile(const QImage &raster, const QString &path, TExportFormat format, const QString &pdfImageName)
{
    if (format != TExportFormat::Pdf) {
        WriteFileAtomically(path, EncodeImage(raster, format));
        return;
    }
    TPdfDocument document;
    document.AddJpegPage(pdfImageName, EncodeJpeg(raster));
    document.Save(path);
}

void WriteYearPdf(const QString &path, const TRenderContext &context, const QList<TYearPage> &pages,
                  const TPageProgress &progress)
{
    CheckReplaceable(path);
    TPdfDocument document;
    RenderYearJpegs(context, pages, progress, [&](int page, const QByteArray &jpeg) {
        document.AddJpegPage(PdfPageImageName(pages, page - 1), jpeg);
    });
    document.Save(path);
}

void WriteYearJpgs(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                   const TPageProgress &progress)
{
    const QDir dir(folder);
    QList<TFileContent> files;
    for (const TYearPage &month : pages)
        files.append({dir.filePath(YearJpgFileName(month.Month, month.Year)), QByteArray()});
    // A target that can never be written stops the export before the work;
    // so does one that is a picture of this calendar, which would be lost.
    QStringList pictures{context.Design.BackPicture};
    for (const TYearPage &month : pages)
        pictures.append(month.FileName);
    QStringList targets;
    for (const TFileContent &file : files) {
        CheckReplaceable(file.Path);
        targets.append(file.Path);
    }
    RefuseOutputsOverInputs(targets, pictures);
    RenderYearJpegs(context, pages, progress, [&](int page, const QByteArray &jpeg) {
        files[page - 1].Bytes = jpeg;
    });
    WriteFilesAtomically(files);
}

TExportTarget SinglePageExportTarget(const QString &chosenPath, int filterIndex)
{
    TExportTarget target;
    target.PrintShop = PrintShopOfFilter(filterIndex, SinglePageFormats);
    if (target.PrintShop)
        target.Format = TExportFormat::Pdf;
    else if (!FormatFromFilterIndex(filterIndex, target.Format))
        throw ELumistoError(u"Unbekanntes Dateiformat."_s);
    // "Januar 2027.png" is a PNG whichever filter was left chosen.
    TExportFormat typed = target.Format;
    if (FormatFromPath(QFileInfo(chosenPath).fileName(), typed)) {
        target.Format = typed;
        target.Path = chosenPath;
    } else {
        target.Path = ExportFileName(chosenPath, target.Format);
    }
    target.Exists = QFileInfo::exists(target.Path);
    return target;
}

TExportTarget YearPdfExportTarget(const QString &chosenPath, int filterIndex)
{
    TExportTarget target;
    target.PrintShop = PrintShopOfFilter(filterIndex, 1);
    target.Format = TExportFormat::Pdf;
    target.Path = ExportFileName(chosenPath, target.Format);
    target.Exists = QFileInfo::exists(target.Path);
    return target;
}

QString OverwriteQuestion(const QString &path)
{
    return u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(QDir::toNativeSeparators(path));
}

QStringList ExistingYearJpgs(const QString &folder, const QList<TYearPage> &pages)
{
    QStringList existing;
    const QDir dir(folder);
    for (const TYearPage &month : pages) {
        const QString name = YearJpgFileName(month.Month, month.Year);
        if (QFileInfo::exists(dir.filePath(name)))
            existing.append(name);
    }
    return existing;
}

QString YearJpgOverwriteQuestion(const QString &folder, const QStringList &existing)
{
    return u"Im Ordner \"%1\" gibt es bereits: %2. Überschreiben?"_s.arg(QDir::toNativeSeparators(folder),
                                                                        existing.join(u", "_s));
}

QString PdfCreatedQuestion()
{
    return u"Die PDF-Datei wurde erstellt.\nSoll die Datei jetzt geöffnet werden?"_s;
}

QString JpgFolderQuestion()
{
    return u"Die Seiten wurden als JPG-Dateien gespeichern.\nSoll das Verzeichnis geöffnet werden?"_s;
}

TExportOutcome ExportSinglePage(const TExportTarget &target, const TPagePainter &paint, const QString &pdfImageName)
{
    CheckReplaceable(target.Path);
    WritePageFile(RenderPageRaster(paint), target.Path, target.Format, pdfImageName);
    return {target.Path, target.Format == TExportFormat::Pdf};
}

TExportOutcome ExportPrintShopPage(const TExportTarget &target, const TRenderContext &context,
                                   const TPrintShopPainter &paint)
{
    WritePrintShopPdf(target.Path, context, {paint}, target.PrintShop.value_or(TPrintShopOptions()));
    return {target.Path, true};
}

TExportOutcome ExportYearPDF(const TExportTarget &target, const TRenderContext &context, const QList<TYearPage> &pages,
                             const TPageProgress &progress)
{
    if (target.PrintShop)
        WritePrintShopYear(target.Path, context, pages, *target.PrintShop, progress);
    else
        WriteYearPdf(target.Path, context, pages, progress);
    return {target.Path, true};
}

TExportOutcome ExportYearJPG(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                             const TPageProgress &progress)
{
    WriteYearJpgs(folder, context, pages, progress);
    return {folder, true};
}
