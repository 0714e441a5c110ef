#pragma once

#include "RenderContext.h"

#include <QRect>
#include <QString>

class QPainter;

/// What a title page shows besides the design record's background and
/// photo styling: the title page dialog's state.
struct TTitlePageData
{
    QString Picture1;     ///< full path; empty or missing = no photo
    QString Picture2;     ///< used by layouts 3 and 4 only
    QString Title;
    QString SubTitle;
    QString Credit;       ///< the bottom line
    QString FontName = QStringLiteral("Arial");
    TColor FontColor = 0;
    int SizeIndex = 1;    ///< 0..2 for the sizes "100", "150", "200"
    int Layout = 1;       ///< 1..4
};

/// The boxes a layout fits its photos into, for a page margin in pixels.
struct TTitlePageBoxes
{
    QRect Photo1;
    QRect Photo2;         ///< empty for layouts 1 and 2
};

TTitlePageBoxes TitlePageBoxes(int layout, int margin);

/// Where photo 1 or 2 of the layout goes, fitted to w x h, in its box.
QPoint TitlePhotoPosition(int layout, int photo, int margin, int w, int h);

/// Cell heights of title, subtitle and credit line for a size index.
int TitleFontHeight(int sizeIndex);
int SubTitleFontHeight(int sizeIndex);
int CreditFontHeight(int sizeIndex);

/// Draws the title page (2480 x 3508 page pixels) onto the painter: the
/// design record's background, the photos of the layout (feathered and
/// framed as the design record says), title, subtitle and credit line.
/// Raises ELumistoError when a picture exists but cannot be decoded; the
/// painter's state is restored in every case.
void DrawTitlePage(QPainter &canvas, const TRenderContext &context, const TTitlePageData &page, int photoScale);
