#include "Output_Print.h"

#include "LumistoError.h"
#include "Platform_Message.h"
#include "Unit_MonthSheet.h"
#include "Unit_Picture.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

QStringList PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

int DefaultPrinterIndex()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? -1 : int(PrinterNames().indexOf(name));
}

QString PrinterNameForIndex(int printerIndex)
{
    if (printerIndex == -1) {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty())
            throw ELumistoError(u"Es ist kein Standarddrucker eingerichtet."_s);
        return name;
    }
    const QStringList names = PrinterNames();
    if (printerIndex < 0 || printerIndex >= names.size())
        throw ELumistoError(u"Der gewählte Drucker ist nicht vorhanden."_s);
    return names.at(printerIndex);
}

void CheckPrinter(const QString &printerName)
{
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        throw ELumistoError(u"Der Drucker \"%1\" ist nicht vorhanden."_s.arg(printerName));
    // A stopped queue takes the job without a word and may drop it.
    if (QPrinterInfo::printerInfo(printerName).state() == QPrinter::Error)
        throw ELumistoError(u"Der Drucker \"%1\" ist angehalten. Bitte starten Sie ihn in der "
                            "Druckerverwaltung und drucken Sie erneut."_s.arg(printerName));
}

void PrintPages(const QString &printerName, const QString &jobTitle, int pageCount, const TPageRenderer &render,
                const TPageProgress &progress)
{
    CheckPrinter(printerName);
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    printer.setDocName(jobTitle);
    printer.setPageOrientation(QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(&printer))
        throw ELumistoError(u"Der Druckauftrag für \"%1\" konnte nicht begonnen werden."_s.arg(printerName));
    // The printable area in device pixels; the page is stretched over all of it.
    const QRect area(0, 0, printer.width(), printer.height());
    QImage raster;
    try {
        for (int page = 1; page <= pageCount; ++page) {
            if (progress)
                progress(page);
            if (raster.isNull())
                raster = NewPageRaster();
            else
                raster.fill(Qt::white);
            render(page, raster);
            // A new page only for a page that is ready: a failure leaves no empty page behind.
            if (page > 1 && !printer.newPage())
                throw ELumistoError(u"Der Drucker \"%1\" nimmt keine weitere Seite an."_s.arg(printerName));
            PrintBitmap(painter, area, raster);
        }
    } catch (...) {
        // The spooler still gets the pages printed so far.
        painter.end();
        throw;
    }
    if (!painter.end())
        throw ELumistoError(u"Der Druckauftrag für \"%1\" konnte nicht abgeschlossen werden."_s.arg(printerName));
    if (QPrinterInfo::printerInfo(printerName).state() == QPrinter::Error)
        throw ELumistoError(u"Der Drucker \"%1\" wurde während des Druckens angehalten. Bitte prüfen Sie "
                            "die Druckerwarteschlange."_s.arg(printerName));
}

void PrintPage(const QString &printerName, const TPagePainter &paint)
{
    PrintPages(printerName, u"Nox Kalender"_s, 1, [&paint](int, QImage &raster) {
        QPainter painter(&raster);
        paint(painter);
    });
}

void PrintTitlePage(const QString &printerName, const TRenderContext &context, const TTitlePageData &page)
{
    PrintPages(printerName, u"Titelseite"_s, 1, [&](int, QImage &raster) {
        QPainter painter(&raster);
        DrawTitlePage(painter, context, page, 0);
    });
}

void PrintYear(const QString &printerName, const TRenderContext &context, const QList<TYearPage> &pages,
               const TPageProgress &progress)
{
    const int year = pages.isEmpty() ? 0 : pages.first().Year;
    PrintPages(printerName, u"Lumisto %1"_s.arg(year), int(pages.size()), [&](int page, QImage &raster) {
        const TYearPage &month = pages.at(page - 1);
        QPainter painter(&raster);
        DrawMonthSheet(painter, context, month.FileName, month.Month, month.Year, month.Text, 0);
    }, progress);
    ShowMessageBox(u"Die Seiten wurden gedruckt."_s, TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
}
