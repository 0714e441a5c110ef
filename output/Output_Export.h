#pragma once

#include "FileChecks.h"
#include "Output_Formats.h"
#include "Output_PrintShop.h"
#include "Output_YearPages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QImage;
class QPainter;

/// Draws one page (2480 x 3508 page pixels) onto the painter: the page
/// picture replayed 1:1 with ReplayPage, or a renderer at full scale.
using TPagePainter = std::function<void(QPainter &canvas)>;

/// The picture formats a calendar sheet takes, as every open-picture dialog
/// offers them: JPG/JPEG first, then BMP, PNG, GIF and all of them.
QString PictureOpenFilter();

/// The save dialog of the single-page exports: filters in filter-index
/// order (JPG, BMP, PNG, PDF, then the print-shop PDF without and with crop
/// marks) and title; and the one of the year PDF (the raster PDF, then the
/// print-shop PDF without and with crop marks).
QStringList SinglePageExportFilters();
QStringList YearPdfExportFilters();
QString ExportDialogTitle();     ///< "Speichern unter..."
QString ExportFolderTitle();     ///< "Verzeichnis wählen..."

/// Default file names of the save dialog.
QString DefaultPageFileName(int year, int month); ///< "Kalender_2025-3"
QString DefaultTitleFileName(int year);           ///< "Titelseite_2025"
QString DefaultYearPdfFileName(int year);         ///< "Lumisto_2025"
/// "Lumisto_2027" for a period within one year, "Lumisto_2027-2028" else.
QString DefaultCalendarPdfFileName(const TCalendarPeriod &period);
/// The file of a month in the calendar JPG export: "01-2025.jpg" ..
/// "12-2025.jpg"; the year in the name keeps the months of a period that
/// runs into the next year apart.
QString YearJpgFileName(int month, int year);

/// The chosen path with the filter's extension appended unless the path
/// already ends in it (compared without regard to case).
QString ExportFileName(const QString &chosenPath, TExportFormat format);

/// The format an output path names by its extension (".jpg" or ".jpeg",
/// ".bmp", ".png", ".pdf", any case); false for anything else.
bool FormatFromPath(const QString &path, TExportFormat &format);

/// The page drawn onto a new 2480 x 3508 raster.
QImage RenderPageRaster(const TPagePainter &paint);

/// Writes a rendered page to path as JPG, BMP, PNG or a one-page PDF whose
/// image is named pdfImageName. Atomic: a failure leaves the old file.
void WritePageFile(const QImage &raster, const QString &path, TExportFormat format, const QString &pdfImageName);

/// Writes the calendar as one PDF, a page per month, its image named by
/// PdfPageImageName ("Januar" .., "Juli 2028" where July comes twice).
void WriteYearPdf(const QString &path, const TRenderContext &context, const QList<TYearPage> &pages,
                  const TPageProgress &progress);

/// Writes the year as JPG files "MM-YYYY.jpg" into folder, overwriting
/// files of those names, all or nothing: every page is rendered before the
/// first file is replaced, and a failure leaves every earlier file as it was.
void WriteYearJpgs(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                   const TPageProgress &progress);

/// Exports never ask and never open anything: they return what happened and
/// the window asks its questions around them. The steps of a single-page
/// export (main window page export, title page export):
///  1. the save dialog gives chosenPath and filterIndex;
///  2. `SinglePageExportTarget(chosenPath, filterIndex)` gives the final path;
///  3. when `target.Exists`, the window asks `OverwriteQuestion(target.Path)`
///     (confirmation, warning sound, Yes/No) and stops on No;
///  4. `ExportSinglePage(target, paint, imageName)` renders and writes;
///  5. when the outcome says `OfferToOpen` (a PDF), the window asks
///     `PdfCreatedQuestion()` (confirmation, information sound, Yes/No) and
///     on Yes opens `outcome.Path` with ShellOpen(path, TShellVerb::Open).
/// The year PDF goes the same way with `YearPdfExportTarget` and
/// `ExportYearPDF`; the year JPG export asks `YearJpgOverwriteQuestion`
/// when `ExistingYearJpgs` finds files it would replace, and afterwards
/// offers `JpgFolderQuestion()`, opening the folder with
/// ShellOpen(folder, TShellVerb::Explore) on Yes.

/// Where an export goes: the path after the extension rule, its format and
/// whether a file of that name exists already (the overwrite question).
struct TExportTarget
{
    QString Path;
    TExportFormat Format = TExportFormat::Jpg;
    bool Exists = false;
    /// Set when the file type chosen is the PDF for the print shop.
    std::optional<TPrintShopOptions> PrintShop;
};

/// What an export wrote, and whether the window should offer to open it.
struct TExportOutcome
{
    QString Path;             ///< the file written, or the JPG folder
    bool OfferToOpen = false; ///< a PDF (or the JPG folder): ask, then open on Yes
};

/// The target of a single-page export for the save dialog's choice: a name
/// ending in one of the offered extensions (".jpeg" too) is written in that
/// kind under that name; any other gets the filter's extension. Raises
/// ELumistoError for a filter index other than 1..4.
TExportTarget SinglePageExportTarget(const QString &chosenPath, int filterIndex);

/// The target of the year PDF export: ".pdf" appended when missing; the
/// filter index (1-based) tells the raster PDF from the print-shop PDF.
TExportTarget YearPdfExportTarget(const QString &chosenPath, int filterIndex = 1);

/// "Die Datei "PATH" existiert bereits! Überschreiben?"
QString OverwriteQuestion(const QString &path);
/// The names of the year's JPG files ("01-2027.jpg" ..) that are in folder already.
QStringList ExistingYearJpgs(const QString &folder, const QList<TYearPage> &pages);
/// "Im Ordner "FOLDER" gibt es bereits: NAMES. Überschreiben?"
QString YearJpgOverwriteQuestion(const QString &folder, const QStringList &existing);
/// "Die PDF-Datei wurde erstellt.\nSoll die Datei jetzt geöffnet werden?"
QString PdfCreatedQuestion();
/// "Die Seiten wurden als JPG-Dateien gespeichern.\nSoll das Verzeichnis geöffnet werden?"
QString JpgFolderQuestion();

/// Renders the page (the main window's page picture replayed with
/// ReplayPage, or the title page renderer) into a 2480 x 3508 raster and
/// writes it to target.Path in target.Format (a PDF image named
/// pdfImageName: "Kalender", "Titelseite"). Replaces an existing file: the
/// window asked before. Raises ELumistoError, before rendering when the
/// target can never be written (a folder, device or FIFO); the old file
/// stays as it was on every failure.
TExportOutcome ExportSinglePage(const TExportTarget &target, const TPagePainter &paint, const QString &pdfImageName);

/// The page as a print-shop PDF at target.Path (see WritePrintShopPdf),
/// drawn anew with the bleed: paint gets the context to draw with.
TExportOutcome ExportPrintShopPage(const TExportTarget &target, const TRenderContext &context,
                                   const TPrintShopPainter &paint);

/// The year as one PDF at target.Path, pages in month order, each image
/// named after its month. Raises ELumistoError; the old file stays on failure.
TExportOutcome ExportYearPDF(const TExportTarget &target, const TRenderContext &context, const QList<TYearPage> &pages,
                             const TPageProgress &progress);

/// The twelve JPG files into folder (see WriteYearJpgs: all or nothing).
/// The outcome offers to show the folder.
TExportOutcome ExportYearJPG(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                             const TPageProgress &progress);
