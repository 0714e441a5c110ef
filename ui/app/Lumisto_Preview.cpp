/*
 * Sizes and shows the page preview. PreviewImageSize works out the image size in whole pixels for
 * a fit mode. TPreviewImage keeps one copy of the page, scaled to its own size, and paints from
 * that copy on each paint event. ShowRaster scales to the size the widget has at the time of the
 * call, so it has to follow any resize.
 */
#include "Lumisto_Preview.h"

#include "Unit_Var.h"

#include <QPaintEvent>
#include <QPainter>

QSize PreviewImageSize(TFitMode mode, const QSize &boxSize, int scrollBarWidth)
{
    switch (mode) {
    case fmWide: {
        // Example: a box 800 wide with a 17-pixel bar gives w = 763. The height keeps the page's
        // aspect ratio, rounded down by integer division.
        const int w = boxSize.width() - scrollBarWidth - 20;
        return QSize(w, w * PageHeight / PageWidth);
    }
    case fmHigh: {
        const int h = boxSize.height() - scrollBarWidth - 20;
        // A box too narrow for the page at its height gets the whole page
        // fitted in: a horizontal bar would cover its foot and bring a
        // vertical one.
        if (h * PageWidth / PageHeight + 20 > boxSize.width())
            return PreviewImageSize(fmWide, boxSize, 0);
        return QSize(h * PageWidth / PageHeight, h);
    }
    case fmNone:
        break;
    }
    return QSize(PageWidth, PageHeight);
}

TPreviewImage::TPreviewImage(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills every pixel of the area it is given, so Qt does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewImage::ShowRaster(const QImage &page)
{
    if (page.isNull() || width() <= 0 || height() <= 0) {
        ClearPicture();
        return;
    }
    FPicture = page.size() == size() ? page
                                     : page.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void TPreviewImage::ClearPicture()
{
    FPicture = QImage();
    update();
}

void TPreviewImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (FPicture.isNull()) {
        painter.fillRect(area, Qt::white);
        return;
    }
    painter.drawImage(area.topLeft(), FPicture, area);
}
