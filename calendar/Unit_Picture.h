#pragma once

#include "RenderContext.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

/// Largest picture, in decoded pixels, that the program takes on. Beyond it a
/// picture is refused with a German message rather than exhausting memory.
constexpr qint64 MaxPicturePixels = 120LL * 1000 * 1000;

/// Paints the whole page background of the design record (colour, gradient,
/// texture tiles or white) and the background picture on top, reaching the
/// context's bleed beyond the page edges (a background picture that touches
/// an edge continues there as its mirror image). Leaves the
/// painter's brush transparent. Raises ELumistoError for an undecodable
/// background picture or a missing texture.
void DrawPageBackground(QPainter &canvas, const TRenderContext &context, int photoScale);

/// Draws the design record's background picture; false when its file does not
/// exist.
bool DrawBackgroundPicture(QPainter &canvas, const TRenderContext &context, int photoScale);

/// Loads a picture file. False, with the bitmap untouched, when the file does
/// not exist or is no regular file (a folder, FIFO or device is never read). JPEG files (".jpg", ".jpeg") are decoded at the scale
/// 1/2^photoScale (photoScale 1..3); other files at full size. The picture is
/// turned upright by its EXIF orientation. Raises ELumistoError when the file
/// exists but cannot be decoded or is too large.
///
/// With a fit box at photoScale 0, a JPEG is decoded at the smallest DCT
/// scale (n/8) whose picture still covers its fitted size in that box: the
/// fitted picture looks the same and costs a fraction of the work.
bool LoadPictureFile(const QString &fileName, QImage &bitmap, int photoScale, const QSize &fitBox = QSize());

/// Loads a built-in JPEG picture ("JPG_FOTO", "JPG_MU01" .. "JPG_MU15",
/// "JPG_COVER") at the scale of photoScale. Raises ELumistoError when the
/// resource is missing.
bool LoadJpegResource(QImage &bitmap, const QString &resourceName, int photoScale,
                      const QSize &fitBox = QSize());

/// The size the picture gets when fitted into the box (aspect kept).
QSize FittedSize(const QSize &picture, int boxWidth, int boxHeight);

/// Replaces the bitmap by its copy fitted into the box (high-quality stretch).
void FitBitmap(QImage &bitmap, int boxWidth, int boxHeight);

/// Fades the bitmap's border band of the given width into the colour, in
/// place. Width 0 draws no fade; widths above 255 are used as 255.
void FeatherEdges(QImage &bitmap, int bandWidth, TColor color);

/// The resource name of texture 1..15 ("JPG_MU01" ..).
QString TextureResourceName(int texture);

/// A fitted photo as the design shows it: its edges faded when SmoothEdges,
/// copied onto the page with its top left at `at`, framed when ShowFrame.
/// A photo shown unchanged is offered to the context's photo placement
/// first, with sourceFile (empty: never offered).
void DrawDesignedPhoto(QPainter &canvas, const TRenderContext &context, QPoint at, QImage &bitmap,
                       const QString &sourceFile = QString());

/// Stretches the whole bitmap into the rectangle (plain, fast stretch).
void PrintBitmap(QPainter &canvas, const QRect &rect, const QImage &bitmap);
