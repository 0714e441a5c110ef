#pragma once

#include "Output_YearPages.h"
#include "RenderContext.h"
#include "Unit_TitlePage.h"

#include <QList>
#include <QString>

#include <functional>

class QPainter;

/// The bleed a print shop trims away, on every side of the A4 page.
constexpr double PrintShopBleedMm = 3.0;
/// With crop marks: the room beyond the bleed that holds them.
constexpr double PrintShopMarkRoomMm = 10.0;

/// How a print-shop PDF is laid out.
struct TPrintShopOptions
{
    bool CropMarks = false; ///< marks at the trim lines, outside the bleed, on a larger page
};

/// Draws one page of a print-shop PDF in page pixels (2480 x 3508) with the
/// context it is handed: the caller's context with the bleed and the photo
/// hand-over set.
using TPrintShopPainter = std::function<void(QPainter &canvas, const TRenderContext &context)>;

/// Writes a PDF as print shops ask for it: every page A4 (the TrimBox) plus
/// 3 mm bleed that the background fills (the BleedBox and, without crop
/// marks, the MediaBox); text as text with its fonts embedded, lines and
/// fills as vectors; a photo shown unchanged embedded as its own JPEG
/// bytes where its file allows, any other picture at the page's 300 dpi;
/// an sRGB output intent. Writes atomically: a failure leaves the old file.
/// Raises ELumistoError naming the file.
void WritePrintShopPdf(const QString &path, const TRenderContext &context, const QList<TPrintShopPainter> &pages,
                       const TPrintShopOptions &options, const TPageProgress &progress = {});

/// The print-shop PDF of one month sheet.
void WritePrintShopSheet(const QString &path, const TRenderContext &context, const TYearPage &page,
                         const TPrintShopOptions &options);

/// The print-shop PDF of a calendar's pages, in the order given.
void WritePrintShopYear(const QString &path, const TRenderContext &context, const QList<TYearPage> &pages,
                        const TPrintShopOptions &options, const TPageProgress &progress = {});

/// The print-shop PDF of the title page.
void WritePrintShopTitle(const QString &path, const TRenderContext &context, const TTitlePageData &page,
                         const TPrintShopOptions &options);
