/*
 * Declares the proxy style that TNoxToolBar installs on itself and on each of its buttons.
 */
#pragma once

#include <QProxyStyle>

class TNoxToolBar;

/// Draws the buttons and separators of a TNoxToolBar.
class TNoxToolBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TNoxToolBarStyle(TNoxToolBar *bar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

private:
    // The bar whose colours and font are read on every paint.
    TNoxToolBar *FBar;
};
