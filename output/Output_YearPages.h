#pragma once

#include "CalendarPeriod.h"
#include "RenderContext.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

/// One month of a year calendar: what a month tile of the year dialog holds.
struct TYearPage
{
    QString FileName; ///< the photo; empty or missing: the renderer's rule
    int Month = 1;
    int Year = 2000;
    QString Text;     ///< the picture caption
};

/// The pages of a period in its order, page i with the i-th photo and
/// caption (either list may be short or empty: no photo, no caption).
QList<TYearPage> PeriodPages(const TCalendarPeriod &period, const QStringList &photos, const QStringList &captions);

/// The name of page index's image in a calendar PDF: the month's name, with
/// its year added where the month comes twice (a period of 13 to 18 months).
QString PdfPageImageName(const QList<TYearPage> &pages, int index);

/// Called with the 1-based page number before that page is handed on.
using TPageProgress = std::function<void(int page)>;

/// Renders each page with DrawMonthSheet at full scale into a 2480 x 3508
/// raster and encodes it as JPEG, on up to `threads` cores at once (0: as
/// many as the machine has, at most two). consume() gets the pages one by
/// one in page order on the calling thread, progress() is called before each;
/// an error of page n (rendering or consume) is raised after pages 1..n-1
/// were handed on, exactly as if the pages were made one after the other.
void RenderYearJpegs(const TRenderContext &context, const QList<TYearPage> &pages, const TPageProgress &progress,
                     const std::function<void(int page, const QByteArray &jpeg)> &consume, int threads = 0);

/// The raster a page is rendered into: 2480 x 3508, 32-bit RGB, white.
/// Raises ELumistoError when there is not enough memory for it.
QImage NewPageRaster();
