#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

/// A shape of the designer panel: a 2-pixel frame that takes another colour
/// under the mouse around what the kind draws inside; a click (mouse up)
/// fires OnMouseUp.
class THoverShape : public QWidget
{
    Q_OBJECT
public:
    THoverShape(const QColor &restPen, const QColor &hoverPen, QWidget *parent);

    QColor PenColor() const { return FPen; }

signals:
    void OnMouseUp();

protected:
    virtual void PaintInside(QPainter &painter, const QRect &inside) = 0;

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor FRestPen;
    QColor FHoverPen;
    QColor FPen;
};

/// An 18 x 18 colour square of the designer panel: filled with its colour,
/// outlined in the frame grey, lighter under the mouse; a click asks for a
/// new colour.
class TColorShape : public THoverShape
{
    Q_OBJECT
public:
    explicit TColorShape(QWidget *parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);

protected:
    void PaintInside(QPainter &painter, const QRect &inside) override;

private:
    QColor FColor = Qt::white;
};

/// A preset tile: the preset's small sheet inside a frame that shows only
/// under the mouse; a click applies the preset.
class TPresetTile : public THoverShape
{
    Q_OBJECT
public:
    explicit TPresetTile(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);

protected:
    void PaintInside(QPainter &painter, const QRect &inside) override;

private:
    QImage FPicture;
};
