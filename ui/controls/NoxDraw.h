#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;

/// Small drawing helpers shared by the styled controls.
namespace NoxDraw {

/// Rectangle from left, top and exclusive right and bottom edges.
inline QRect RectLTRB(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

/// Vertical linear gradient over r: the top row is exactly `top`, the bottom row exactly `bottom`.
void FillGradientV(QPainter &painter, const QRect &r, const QColor &top, const QColor &bottom);

/// Two bands: (0, 0)..(w, split) from c1 to c2, (split)..(h) from c3 to c4.
void FillTwoBands(QPainter &painter, const QRect &r, int split, const QColor &c1, const QColor &c2,
                  const QColor &c3, const QColor &c4);

/// One-pixel outline whose outer edge is r (the pixels of the first and last rows and columns).
void FrameRect(QPainter &painter, const QRect &r, const QColor &color);

/// One-pixel rounded outline inside r, corner ellipses of `corner` x `corner` pixels.
void FrameRoundRect(QPainter &painter, const QRect &r, int corner, const QColor &color);

/// Grey copy of a picture: every channel becomes (77 R + 151 G + 28 B) shr 8.
QImage GrayImage(const QImage &image);

/// Copy in which every pixel of the top left pixel's colour is transparent.
QImage TransparentByCorner(const QImage &image);

/// Font of the family whose cell height (ascent + descent) is at most `cellHeight` pixels.
QFont FontWithCellHeight(const QString &family, int cellHeight, bool bold = false);

/// Colour from a #RRGGBB number.
inline QColor Rgb(QRgb rrggbb) { return QColor(rrggbb); }

} // namespace NoxDraw
