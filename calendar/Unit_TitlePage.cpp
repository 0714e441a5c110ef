#include "Unit_TitlePage.h"

#include "PainterStateGuard.h"
#include "Unit_Fonts.h"
#include "Unit_Picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int CenterX = PageWidth / 2;   // 1240
constexpr int CenterY = PageHeight / 2;  // 1754

QRect BoxFromEdges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

/// Loads, fits, feathers, draws and frames one photo; the rectangle it took,
/// or an empty one when there is no photo.
QRect DrawTitlePhoto(QPainter &canvas, const TRenderContext &context, const QString &file, int layout,
                     int photo, int margin, const QRect &box, int photoScale)
{
    if (file.isEmpty())
        return {};
    QImage bitmap;
    if (!LoadPictureFile(file, bitmap, photoScale, box.size()))
        return {};
    FitBitmap(bitmap, box.width(), box.height());
    const QPoint at = TitlePhotoPosition(layout, photo, margin, bitmap.width(), bitmap.height());
    DrawDesignedPhoto(canvas, context, at, bitmap, file);
    return QRect(at, bitmap.size());
}

/// One line of text centred in the rectangle, cut at its edges. A text of
/// blanks only draws nothing; otherwise it is drawn as typed.
void DrawTitleText(QPainter &canvas, const QString &text, const QFont &font, const QRect &rect)
{
    if (TrimControls(text).isEmpty())
        return;
    canvas.setFont(font);
    canvas.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

int BySize(int sizeIndex, int small, int medium, int large)
{
    switch (sizeIndex) {
    case 0: return small;
    case 2: return large;
    default: return medium;
    }
}

} // namespace

TTitlePageBoxes TitlePageBoxes(int layout, int margin)
{
    const int m = margin;
    const int halfHeight = (CenterY - m) / 2;
    TTitlePageBoxes boxes;
    switch (layout) {
    case 2:
        boxes.Photo1 = BoxFromEdges(m, CenterY - halfHeight, PageWidth - m, CenterY + halfHeight);
        break;
    case 3:
        boxes.Photo1 = BoxFromEdges(m, m, CenterX - 50, CenterY);
        boxes.Photo2 = BoxFromEdges(CenterX + 50, m + 400, PageWidth - m, CenterY + 400);
        break;
    case 4:
        boxes.Photo1 = BoxFromEdges(m, m, PageWidth - m, CenterY - 350);
        boxes.Photo2 = BoxFromEdges(m, CenterY + 200, PageWidth - m, PageHeight - 150 - m);
        break;
    default:
        boxes.Photo1 = BoxFromEdges(m, m, PageWidth - m, CenterY);
        break;
    }
    return boxes;
}

QPoint TitlePhotoPosition(int layout, int photo, int margin, int w, int h)
{
    const int centred = CenterX - w / 2;
    if (photo == 2) {
        const QRect box = TitlePageBoxes(layout, margin).Photo2;
        return QPoint(layout == 3 ? PageWidth - margin - w : centred, box.top());
    }
    switch (layout) {
    case 2: return QPoint(centred, CenterY - h / 2 - margin);
    case 3: return QPoint(margin, margin);
    default: return QPoint(centred, margin);
    }
}

int TitleFontHeight(int sizeIndex) { return BySize(sizeIndex, 140, 180, 220); }
int SubTitleFontHeight(int sizeIndex) { return BySize(sizeIndex, 80, 120, 160); }
int CreditFontHeight(int sizeIndex) { return BySize(sizeIndex, 60, 70, 80); }

void DrawTitlePage(QPainter &canvas, const TRenderContext &context, const TTitlePageData &page, int photoScale)
{
    TPainterStateGuard guard(canvas);
    const int m = context.Options.PageMargin * PixelsPerCm;
    const int layout = page.Layout;
    const TTitlePageBoxes boxes = TitlePageBoxes(layout, m);

    DrawPageBackground(canvas, context, photoScale);
    canvas.setBrush(Qt::NoBrush);

    // T and B: top and bottom of the last photo (or its box); L: lowest photo edge.
    int top = boxes.Photo1.top();
    int bottom = boxes.Photo1.top() + boxes.Photo1.height();
    int lowest = m;
    const QRect photo1 = DrawTitlePhoto(canvas, context, page.Picture1, layout, 1, m, boxes.Photo1, photoScale);
    if (!photo1.isEmpty()) {
        top = photo1.top();
        bottom = photo1.top() + photo1.height();
        lowest = bottom;
    }
    if (layout == 3 || layout == 4) {
        top = boxes.Photo2.top();
        bottom = boxes.Photo2.top() + boxes.Photo2.height();
        const QRect photo2 = DrawTitlePhoto(canvas, context, page.Picture2, layout, 2, m, boxes.Photo2, photoScale);
        if (!photo2.isEmpty()) {
            top = photo2.top();
            bottom = photo2.top() + photo2.height();
            lowest = std::max(lowest, bottom);
        }
    }

    canvas.setPen(ToQColor(page.FontColor));
    const int textLeft = m;
    const int textWidth = PageWidth - 2 * m;

    const QFont titleFont = CellHeightFont(page.FontName, TitleFontHeight(page.SizeIndex));
    int titleTop = CenterY - 300;
    switch (layout) {
    case 1: titleTop = bottom + 320; break;
    case 2: titleTop = top - 420; break;
    case 3: titleTop = lowest + 320; break;
    default: break;
    }
    DrawTitleText(canvas, page.Title, titleFont,
                  QRect(textLeft, titleTop, textWidth, QFontMetrics(titleFont).height()));

    const QFont subTitleFont = CellHeightFont(page.FontName, SubTitleFontHeight(page.SizeIndex));
    int subTitleTop = CenterY - 50;
    switch (layout) {
    case 1: subTitleTop = bottom + 600; break;
    case 2: subTitleTop = bottom + 200; break;
    case 3: subTitleTop = lowest + 600; break;
    default: break;
    }
    DrawTitleText(canvas, page.SubTitle, subTitleFont,
                  QRect(textLeft, subTitleTop, textWidth, QFontMetrics(subTitleFont).height()));

    const QFont creditFont = CellHeightFont(page.FontName, CreditFontHeight(page.SizeIndex));
    DrawTitleText(canvas, page.Credit, creditFont, BoxFromEdges(m, 3408 - m, PageWidth - m, PageHeight - m));
}
