#pragma once

#include <QColor>
#include <QWidget>

/// A rectangle with a two-pixel outline along its edges, filled with a colour
/// or (an invalid fill colour) left open. It lets the mouse through when it
/// only frames another control.
class TDialogShape : public QWidget
{
    Q_OBJECT

public:
    TDialogShape(const QColor &pen, const QColor &fill, QWidget *parent = nullptr);

    QColor PenColor() const { return FPen; }
    void SetPenColor(const QColor &color);
    QColor FillColor() const { return FFill; }
    void SetFillColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor FPen;
    QColor FFill;
};
