#pragma once

#include <QColor>
#include <QWidget>

class QMouseEvent;

/// A rectangle with an outline of its own colour and width and an optional
/// fill: the frame around a picture or colour of the title page dialog. It
/// reports the mouse entering, leaving and being released over it.
class TTitelShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor PenColor READ PenColor WRITE SetPenColor)
    Q_PROPERTY(QColor BrushColor READ BrushColor WRITE SetBrushColor)

public:
    explicit TTitelShape(QWidget *parent = nullptr);

    QColor PenColor() const { return FPenColor; }
    void SetPenColor(const QColor &color);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int width);
    /// Invalid: the inside is not filled.
    QColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(const QColor &color);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

signals:
    void MouseEnter(TTitelShape *sender);
    void MouseLeave(TTitelShape *sender);
    void MouseUp(TTitelShape *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor FPenColor = Qt::black;
    int FPenWidth = 1;
    QColor FBrushColor;
    int FTag = 0;
};
