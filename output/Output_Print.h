#pragma once

#include "Output_Export.h"
#include "Output_YearPages.h"
#include "Unit_TitlePage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QImage;
class QPrinter;

// Printing lives in its own library (lumisto_print, linking Qt PrintSupport
// and CUPS) so that the libraries below the windows and the command line's
// other commands never load QtWidgets.
//
// How a window prints (the CLI does the same without the dialog):
//  1. `PrinterNameForIndex(PrinterIndex)` names the queue the print dialog chose;
//  2. `MakePrinter(name)` gives the QPrinter; the dialog's setup button
//     hands that same object to the printer's properties dialog (paper,
//     copies, driver options), so its choices reach the job;
//  3. `PrintPage(printer, paint)`, `PrintTitlePage(...)` or `PrintYear(...)`
//     print one job on it; after PrintYear the window shows
//     `YearPrintedMessage()` (information, information sound, OK).
// Nothing here shows a message: every failure is an ELumistoError with a
// German text naming the printer, for the caller to show.

/// The printers the windows offer and the default among them (-1: none).
struct TPrinterList
{
    QStringList Names;
    int DefaultIndex = -1;
};
using TPrinterListSource = std::function<TPrinterList()>;

/// Installs where PrinterNames and DefaultPrinterIndex look, and returns the
/// source it replaces (empty: the system's CUPS queues). Tests give the
/// windows the printers they need, so a machine without any changes nothing.
TPrinterListSource SetPrinterListSource(TPrinterListSource source);

/// The system's printers in the order PrinterIndex counts them.
QStringList PrinterNames();

/// The index of the system's default printer, -1 when there is none.
int DefaultPrinterIndex();

/// The printer PrinterIndex chooses: -1 the default printer, 0.. the list.
/// Raises ELumistoError when there is no such printer.
QString PrinterNameForIndex(int printerIndex);

/// Checks that the named printer exists (a missing one would silently turn
/// into a PDF file) and that CUPS takes jobs for it; raises ELumistoError
/// otherwise.
void CheckPrinter(const QString &printerName);

/// A printer object for the named queue as the program prints: full device
/// resolution, portrait. Raises ELumistoError when the printer is missing.
std::unique_ptr<QPrinter> MakePrinter(const QString &printerName);

/// Renders page n (1-based) into the 2480 x 3508 raster (white when called).
using TPageRenderer = std::function<void(int page, QImage &raster)>;

/// One print job on the printer as configured (copies, paper, driver
/// options stay as the properties dialog left them), titled jobTitle, in
/// portrait: each page rendered and stretched over the printer's whole
/// printable area (the paper less the margins the printer cannot print on;
/// the printer's margins are set to those), a new page between pages;
/// progress(n) before page n.
/// - Page 1 is rendered before the job begins: when it fails, nothing
///   reaches the spooler and its error is raised.
/// - A later page that fails ends the document, so the spooler gets the
///   pages made so far; the error is raised afterwards.
/// - A printer that takes no jobs, or a job CUPS refuses, raises
///   ELumistoError naming the printer and CUPS's reason: it never passes for
///   printed.
/// A printer whose output goes to a file (QPrinter::PdfFormat) prints there
/// without CUPS.
void PrintPages(QPrinter &printer, const QString &jobTitle, int pageCount, const TPageRenderer &render,
                const TPageProgress &progress = {});

/// Job titles: "Nox Kalender", "Titelseite", "Lumisto " + year.
QString PagePrintTitle();
QString TitlePagePrintTitle();
QString YearPrintTitle(int year);

/// What each job renders, for PrintPages: the page painter (the main
/// window's page picture replayed with ReplayPage); the title page at full
/// scale; the months of the year at full scale.
TPageRenderer PagePrintRenderer(const TPagePainter &paint);
TPageRenderer TitlePagePrintRenderer(const TRenderContext &context, const TTitlePageData &page);
TPageRenderer YearPrintRenderer(const TRenderContext &context, const QList<TYearPage> &pages);

/// The page print of the main window: one page, PagePrintTitle().
void PrintPage(QPrinter &printer, const TPagePainter &paint);

/// The title page print: one page, TitlePagePrintTitle().
void PrintTitlePage(QPrinter &printer, const TRenderContext &context, const TTitlePageData &page);

/// The year print: the pages in order in one job, YearPrintTitle(year).
/// The caller shows YearPrintedMessage() afterwards.
void PrintYear(QPrinter &printer, const TRenderContext &context, const QList<TYearPage> &pages,
               const TPageProgress &progress = {});

/// "Die Seiten wurden gedruckt."
QString YearPrintedMessage();
