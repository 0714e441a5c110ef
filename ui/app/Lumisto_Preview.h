#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

/// How the preview is scaled.
enum TFitMode { fmWide, fmHigh, fmNone };

/// The preview image's size for a preview box of boxSize showing a vertical
/// scroll bar scrollBarWidth wide (0 without one), in integer arithmetic.
QSize PreviewImageSize(TFitMode mode, const QSize &boxSize, int scrollBarWidth);

/// The preview image: shows the page scaled to its own size.
class TPreviewImage : public QWidget
{
    Q_OBJECT
public:
    explicit TPreviewImage(QWidget *parent = nullptr);

    /// The page scaled to the image's size with a smoothing filter.
    void ShowRaster(const QImage &page);
    /// What the image shows.
    const QImage &Picture() const { return FPicture; }
    void ClearPicture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FPicture;
};
