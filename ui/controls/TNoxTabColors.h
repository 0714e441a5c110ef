#pragma once

#include <QColor>
#include <QObject>

/// Colours of the tab strip: three four-colour gradients (inactive, active,
/// inactive under the mouse) and the outline colour. Bands are numbered 1..4:
/// the top half runs from 1 to 2, the bottom half from 3 to 4.
class TNoxTabColors : public QObject
{
    Q_OBJECT

public:
    explicit TNoxTabColors(QObject *parent = nullptr);

    QColor TabColor(int band) const { return FTabColor[Slot(band)]; }
    void SetTabColor(int band, const QColor &color);
    QColor TabActive(int band) const { return FTabActive[Slot(band)]; }
    void SetTabActive(int band, const QColor &color);
    QColor TabOver(int band) const { return FTabOver[Slot(band)]; }
    void SetTabOver(int band, const QColor &color);
    QColor LineColor() const { return FLineColor; }
    void SetLineColor(const QColor &color);

    /// Back to the built-in colours (one notification per colour).
    void SetDefaultColors();
    /// Copies all thirteen colours into `target` through its setters.
    void AssignTo(TNoxTabColors *target) const;

signals:
    void OnChangeColors();

private:
    static int Slot(int band) { return qBound(1, band, 4) - 1; }

    QColor FTabColor[4];
    QColor FTabActive[4];
    QColor FTabOver[4];
    QColor FLineColor;
};
