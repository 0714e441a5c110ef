/*
 * Declares a proxy style bound to one TNoxPopupMenu, kept in FMenu. It overrides control and
 * primitive drawing, the size computed for contents and pixel metrics. Private helpers take a
 * painter and a rectangle, a menu item option or a box to draw a separator, an item together with
 * its QAction, or a check mark that is enabled or not.
 */
#pragma once

#include <QProxyStyle>

class TNoxPopupMenu;
class QAction;
class QMenu;
class QStyleOptionMenuItem;

/// Measures and draws the items of a TNoxPopupMenu and its submenus.
class TNoxPopupMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TNoxPopupMenuStyle(TNoxPopupMenu *menu);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

private:
    void DrawSeparator(QPainter &p, const QRect &r) const;
    void DrawItem(QPainter &p, const QStyleOptionMenuItem &item, const QAction *action, const QWidget *widget) const;
    void DrawCheckMark(QPainter &p, const QRect &box, bool enabled) const;

    TNoxPopupMenu *FMenu;
};
