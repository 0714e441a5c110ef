#pragma once

#include <QRect>
#include <QString>

class QPainter;

/// Lets an output take over a photo that the page shows unchanged (no soft
/// edge), so that it can embed the photo's own file rather than the fitted
/// pixels: the print-shop PDF passes a camera JPEG through this way.
class TPhotoPlacement
{
public:
    virtual ~TPhotoPlacement() = default;

    /// Called with the photo's file and the rectangle (page pixels) its fitted
    /// picture takes. True when the placement drew the photo itself; false
    /// leaves the drawing to the renderer.
    virtual bool PlacePhoto(QPainter &canvas, const QString &fileName, const QRect &target) = 0;
};
