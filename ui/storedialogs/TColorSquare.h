#pragma once

#include "TNoxHoverWidget.h"

#include <QColor>

/// A colour square with a 2-pixel frame that lightens under the mouse.
/// Releasing the mouse button over it reports a click.
class TColorSquare : public TNoxHoverWidget
{
    Q_OBJECT

public:
    explicit TColorSquare(QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    /// The frame colour drawn now.
    QColor FrameColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor FColor;
};
