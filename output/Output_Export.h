#pragma once

#include "Output_Formats.h"
#include "Output_YearPages.h"

#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class QPainter;

/// Draws one page (2480 x 3508 page pixels) onto the painter: the page
/// picture replayed at (0, 0), or the title page renderer at full scale.
using TPagePainter = std::function<void(QPainter &canvas)>;

/// The save dialog of the single-page exports: filters in filter-index
/// order (JPG, BMP, PNG, PDF) and title; and the one of the year PDF.
QStringList SinglePageExportFilters();
QStringList YearPdfExportFilters();
QString ExportDialogTitle();     ///< "Speichern unter..."
QString ExportFolderTitle();     ///< "Verzeichnis wählen..."

/// Default file names of the save dialog.
QString DefaultPageFileName(int year, int month); ///< "Kalender_2025-3"
QString DefaultTitleFileName(int year);           ///< "Titelseite_2025"
QString DefaultYearPdfFileName(int year);         ///< "Lumisto_2025"
/// The file of a month in the year JPG export: "01-2025.jpg" .. "12-2025.jpg".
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

/// Writes the year as one PDF, a page per month named after it ("Januar" ..).
void WriteYearPdf(const QString &path, const TRenderContext &context, const QList<TYearPage> &pages,
                  const TPageProgress &progress);

/// Writes the year as JPG files "MM-YYYY.jpg" into folder, overwriting
/// files of those names, all or nothing: every page is rendered before the
/// first file is replaced, and a failure leaves every earlier file as it was.
void WriteYearJpgs(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                   const TPageProgress &progress);

/// The single-page export as the windows run it once the save dialog gave
/// chosenPath and filterIndex: appends the extension, asks before
/// overwriting, renders, writes and, for a PDF, offers to open it. Returns
/// the path written, empty when the user declined. Raises ELumistoError when
/// rendering or writing fails.
QString ExportSinglePage(const QString &chosenPath, int filterIndex, const TPagePainter &paint,
                         const QString &pdfImageName);

/// The year PDF export after the save dialog: ".pdf" appended when missing,
/// the overwrite question, the twelve pages, the question to open it.
QString ExportYearPDF(const QString &chosenPath, const TRenderContext &context, const QList<TYearPage> &pages,
                      const TPageProgress &progress);

/// The year JPG export after the folder dialog: twelve JPG files, then the
/// question to show the folder.
void ExportYearJPG(const QString &folder, const TRenderContext &context, const QList<TYearPage> &pages,
                   const TPageProgress &progress);
