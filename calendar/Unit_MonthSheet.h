#pragma once

#include "RenderContext.h"

#include <QRect>
#include <QString>

class QPainter;

/// The derived geometry of a month sheet for a page margin in centimetres.
struct TMonthGeometry
{
    int M;            ///< margin in page pixels
    int Left, Right;  ///< calendar block
    int Top, Bottom;
    int ColWidth;     ///< cw
    int RowHeight;    ///< rh
    int ListTop;
    QRect PhotoBox;   ///< the box the photo is fitted into

    static TMonthGeometry ForMargin(int pageMargin);
};

/// Days in the month (Gregorian).
int DaysInMonth(int month, int year);

/// Draws one complete month sheet (2480 x 3508 page pixels) onto the painter.
/// The painter may be a page QPicture or a 2480 x 3508 image. Raises
/// ELumistoError when a picture exists but cannot be decoded, a built-in
/// resource is missing, or the appointments cannot be read; the painter's
/// state is restored in every case.
void DrawMonthSheet(QPainter &canvas, const TRenderContext &context, const QString &pictureFile,
                    int month, int year, const QString &captionText, int photoScale);
