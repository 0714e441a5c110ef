#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

/// An 18 x 18 colour square of the designer panel: filled with its colour,
/// outlined in the frame grey, lighter under the mouse; a click (mouse up)
/// asks for a new colour.
class TColorShape : public QWidget
{
    Q_OBJECT
public:
    explicit TColorShape(QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    QColor PenColor() const { return FPen; }

signals:
    void OnMouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor FColor = Qt::white;
    QColor FPen;
};

/// A preset tile: the preset's small sheet inside a frame that shows only
/// under the mouse; a click (mouse up) applies the preset.
class TPresetTile : public QWidget
{
    Q_OBJECT
public:
    explicit TPresetTile(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    QColor PenColor() const { return FPen; }

signals:
    void OnMouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage FPicture;
    QColor FPen;
};

/// The panel's colours.
inline const QColor PanelColor(106, 118, 125);
inline const QColor FrameGrey(159, 169, 175);
