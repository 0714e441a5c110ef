#pragma once

#include "Output_YearPages.h"
#include "RenderContext.h"

#include <QColor>
#include <QList>
#include <QString>

/// Photos below this resolution at their printed size print soft.
constexpr int MinPrintDpi = 150;
/// Text whose contrast to what is behind it is below this ratio is hard to
/// read (the ratio of the web accessibility guidelines for large text).
constexpr double MinTextContrast = 3.0;

/// What the check before printing can find on a page.
enum class TPrintFindingKind { PhotoMissing, PhotoUnreadable, PhotoResolution, Contrast, TextCut };

/// One finding: the page (index into the pages checked) and a German line
/// naming the month, such as "April: Foto hat nur 96 dpi bei 17 × 13 cm".
struct TPrintFinding
{
    int Page = 0;
    TPrintFindingKind Kind = TPrintFindingKind::PhotoMissing;
    QString Text;
};

/// The contrast ratio of two colours as the web accessibility guidelines
/// define it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, 1..21.
double ContrastRatio(const QColor &a, const QColor &b);

/// Checks the pages before they are printed or sent to a print shop: photos
/// missing, unreadable or under MinPrintDpi at their printed size; day
/// numbers and month name under MinTextContrast against what the page shows
/// behind them (colour, gradient, texture, background picture, fills);
/// captions and appointment lines that do not fit and are cut. Findings in
/// page order. Draws the pages small, writes nothing.
QList<TPrintFinding> CheckPrintPages(const TRenderContext &context, const QList<TYearPage> &pages);
