#pragma once

#include <QColor>
#include <QWidget>

/// A colour square with a 2-pixel frame that lightens under the mouse.
/// Releasing the mouse button over it reports a click.
class TColorShape : public QWidget
{
    Q_OBJECT

public:
    explicit TColorShape(QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    /// The frame colour drawn now.
    QColor FrameColor() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor FColor;
    bool FEnter = false;
};
