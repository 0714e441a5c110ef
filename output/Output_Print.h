#pragma once

#include "Output_Export.h"
#include "Output_YearPages.h"
#include "Unit_TitlePage.h"

#include <QString>
#include <QStringList>

#include <functional>

class QImage;

/// The system's printers in the order PrinterIndex counts them.
QStringList PrinterNames();

/// The index of the system's default printer, -1 when there is none.
int DefaultPrinterIndex();

/// The printer PrinterIndex chooses: -1 the default printer, 0.. the list.
/// Raises ELumistoError when there is no such printer.
QString PrinterNameForIndex(int printerIndex);

/// Checks that the named printer exists (a missing one would silently turn
/// into a PDF file) and is not stopped; raises ELumistoError otherwise.
void CheckPrinter(const QString &printerName);

/// Renders page n (1-based) into the 2480 x 3508 raster.
using TPageRenderer = std::function<void(int page, QImage &raster)>;

/// One print job: each page rendered and stretched over the printer's whole
/// printable area, portrait, a new page between pages. The document is ended
/// also when a page fails, so the spooler gets the pages made so far; the
/// error is raised afterwards. A printer stopped while the pages were made
/// is reported after the job was handed over.
void PrintPages(const QString &printerName, const QString &jobTitle, int pageCount, const TPageRenderer &render,
                const TPageProgress &progress = {});

/// The page print of the main window ("Nox Kalender").
void PrintPage(const QString &printerName, const TPagePainter &paint);

/// The title page print ("Titelseite"), rendered at full scale.
void PrintTitlePage(const QString &printerName, const TRenderContext &context, const TTitlePageData &page);

/// The year print ("Lumisto " + year): the pages in order, then the message
/// "Die Seiten wurden gedruckt.".
void PrintYear(const QString &printerName, const TRenderContext &context, const QList<TYearPage> &pages,
               const TPageProgress &progress = {});
