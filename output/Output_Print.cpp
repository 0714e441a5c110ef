#include "Output_Print.h"

#include "LumistoError.h"
#include "Unit_MonthSheet.h"
#include "Unit_Picture.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

/// The CUPS queue of a printer name ("queue" or "queue/instance").
QByteArray QueueName(const QString &printerName)
{
    return printerName.section(u'/', 0, 0).toLocal8Bit();
}

/// Whether the job goes to a CUPS queue rather than into a file.
bool Spooled(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

ELumistoError PrinterError(const QString &printerName, const QString &what)
{
    return ELumistoError(u"Drucker \"%1\": %2"_s.arg(printerName, what));
}

/// True when the queue is stopped (CUPS printer state 5).
bool QueueStopped(const QString &printerName)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, QueueName(printerName).constData(), nullptr);
    if (!dest)
        return false;
    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && qstrcmp(state, "5") == 0;
    cupsFreeDests(1, dest);
    return stopped;
}

/// Raises when CUPS refused the last request of this thread: Qt hands the
/// finished document to cupsPrintFile() in QPainter::end() and ignores its
/// answer, which CUPS keeps for the thread.
void CheckCupsAccepted(const QString &printerName, const QString &jobTitle)
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    throw PrinterError(printerName, u"Der Druckauftrag \"%1\" wurde abgelehnt: %2"_s.arg(
                                        jobTitle, QString::fromLocal8Bit(cupsLastErrorString())));
}

TPrinterListSource &ListSource()
{
    static TPrinterListSource source;
    return source;
}

TPrinterList Printers()
{
    if (const TPrinterListSource &source = ListSource())
        return source();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const QString name = QPrinterInfo::defaultPrinterName();
    return {names, name.isEmpty() ? -1 : int(names.indexOf(name))};
}

} // namespace

TPrinterListSource SetPrinterListSource(TPrinterListSource source)
{
    return std::exchange(ListSource(), std::move(source));
}

QStringList PrinterNames()
{
    return Printers().Names;
}

int DefaultPrinterIndex()
{
    return Printers().DefaultIndex;
}

QString PrinterNameForIndex(int printerIndex)
{
    const TPrinterList printers = Printers();
    const QStringList &names = printers.Names;
    if (printerIndex == -1) {
        // CUPS may have printers but no default; the print dialog then offers
        // the first one, and so does every print without that dialog.
        if (printers.DefaultIndex >= 0 && printers.DefaultIndex < names.size())
            return names.at(printers.DefaultIndex);
        if (names.isEmpty())
            throw ELumistoError(u"Es ist kein Drucker eingerichtet."_s);
        return names.first();
    }
    if (printerIndex < 0 || printerIndex >= names.size())
        throw ELumistoError(u"Der gewählte Drucker ist nicht vorhanden."_s);
    return names.at(printerIndex);
}

void CheckPrinter(const QString &printerName)
{
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        throw ELumistoError(u"Der Drucker \"%1\" ist nicht vorhanden."_s.arg(printerName));
    // Asking CUPS also leaves this thread's last CUPS status at "ok", so a
    // later refusal is the job's own.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, QueueName(printerName).constData(), nullptr);
    if (!dest)
        throw PrinterError(printerName, u"CUPS kennt den Drucker nicht: %1"_s.arg(
                                            QString::fromLocal8Bit(cupsLastErrorString())));
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (refuses)
        throw PrinterError(printerName, u"Der Drucker nimmt zurzeit keine Aufträge an."_s);
    // A stopped queue takes the job but prints nothing until it is started.
    if (QueueStopped(printerName))
        throw PrinterError(printerName, u"Der Drucker ist angehalten. Bitte starten Sie ihn in der "
                                        "Druckerverwaltung und drucken Sie erneut."_s);
}

std::unique_ptr<QPrinter> MakePrinter(const QString &printerName)
{
    CheckPrinter(printerName);
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

void PrintPages(QPrinter &printer, const QString &jobTitle, int pageCount, const TPageRenderer &render,
                const TPageProgress &progress)
{
    if (pageCount < 1)
        return;
    const QString printerName = printer.printerName();
    const bool spooled = Spooled(printer);
    if (spooled)
        CheckPrinter(printerName);
    printer.setDocName(jobTitle);
    // Portrait always, whatever the properties dialog chose; the page fills
    // the whole printable area: the paper less only what the printer cannot
    // reach, not Qt's default margins of 10 points.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());

    // Page 1 before the job begins: if it cannot be made, no job at all.
    if (progress)
        progress(1);
    QImage raster = NewPageRaster();
    render(1, raster);

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrinterError(printerName, u"Der Druckauftrag \"%1\" konnte nicht begonnen werden."_s.arg(jobTitle));
    // The printable area in device pixels; the page is stretched over all of it.
    const QRect area(0, 0, printer.width(), printer.height());
    try {
        PrintBitmap(painter, area, raster);
        for (int page = 2; page <= pageCount; ++page) {
            if (progress)
                progress(page);
            raster.fill(Qt::white);
            render(page, raster);
            // A new page only for a page that is ready: a failure leaves no empty page behind.
            if (!printer.newPage())
                throw PrinterError(printerName, u"Der Drucker nimmt keine weitere Seite an."_s);
            PrintBitmap(painter, area, raster);
        }
    } catch (...) {
        // The spooler still gets the pages printed so far; the page's error
        // is the one to report.
        painter.end();
        throw;
    }
    if (!painter.end())
        throw PrinterError(printerName, u"Der Druckauftrag \"%1\" konnte nicht abgeschlossen werden."_s.arg(jobTitle));
    if (spooled) {
        CheckCupsAccepted(printerName, jobTitle);
        if (QueueStopped(printerName))
            throw PrinterError(printerName, u"Der Drucker wurde während des Druckens angehalten. Der "
                                            "Auftrag \"%1\" wartet in der Druckerwarteschlange."_s.arg(jobTitle));
    }
}

QString PagePrintTitle()
{
    return u"Nox Kalender"_s;
}

QString TitlePagePrintTitle()
{
    return u"Titelseite"_s;
}

QString YearPrintTitle(int year)
{
    return u"Lumisto %1"_s.arg(year);
}

TPageRenderer PagePrintRenderer(const TPagePainter &paint)
{
    return [paint](int, QImage &raster) {
        QPainter painter(&raster);
        paint(painter);
    };
}

TPageRenderer TitlePagePrintRenderer(const TRenderContext &context, const TTitlePageData &page)
{
    return [context, page](int, QImage &raster) {
        QPainter painter(&raster);
        DrawTitlePage(painter, context, page, 0);
    };
}

TPageRenderer YearPrintRenderer(const TRenderContext &context, const QList<TYearPage> &pages)
{
    return [context, pages](int page, QImage &raster) {
        const TYearPage &month = pages.at(page - 1);
        QPainter painter(&raster);
        DrawMonthSheet(painter, context, month.FileName, month.Month, month.Year, month.Text, 0);
    };
}

void PrintPage(QPrinter &printer, const TPagePainter &paint)
{
    PrintPages(printer, PagePrintTitle(), 1, PagePrintRenderer(paint));
}

void PrintTitlePage(QPrinter &printer, const TRenderContext &context, const TTitlePageData &page)
{
    PrintPages(printer, TitlePagePrintTitle(), 1, TitlePagePrintRenderer(context, page));
}

void PrintYear(QPrinter &printer, const TRenderContext &context, const QList<TYearPage> &pages,
               const TPageProgress &progress)
{
    const int year = pages.isEmpty() ? 0 : pages.first().Year;
    PrintPages(printer, YearPrintTitle(year), int(pages.size()), YearPrintRenderer(context, pages), progress);
}

QString YearPrintedMessage()
{
    return u"Die Seiten wurden gedruckt."_s;
}
