/*
 * A proxy over Fusion that draws the items of a TNoxPopupMenu in its colours: a 26-pixel gutter
 * with icon or check mark, the caption at x 37 (bold when it has a hint line), the shortcut
 * right-aligned, the hint in the lower half, a gradient highlight and a submenu arrow. Colours,
 * options and hints are read from the menu on every call, so a change shows on the next repaint.
 * sizeFromContents finds the action behind an option by its text and drawControl by its position,
 * because the option does not carry it.
 */
#include "TNoxPopupMenuStyle.h"

#include "NoxDraw.h"
#include "TNoxPopupMenu.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

using namespace Qt::StringLiterals;
using NoxDraw::RectLTRB;

namespace {
constexpr int GutterWidth = 26;
constexpr int TextIndent = 37;
constexpr int SeparatorIndent = 36;

// The shortcut QMenu shows after an item's caption: none where the action
// keeps it out of popup menus (its caption names the key already).
QString ShownShortcut(const QAction *action)
{
    // Actions that keep their shortcut out of context menus give no shortcut text.
    if (!action->isShortcutVisibleInContextMenu())
        return {};
    return action->shortcut().toString(QKeySequence::NativeText);
}

// The action a menu item option was made from: QMenu puts the shortcut after a tab.
const QAction *ActionOfText(const QWidget *widget, const QString &text)
{
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (!menu)
        return nullptr;
    // Matches by rebuilding the text QMenu passes: the caption, plus a tab and the native shortcut
    // text when the caption has no tab of its own. The first equal action wins, so two items with
    // the same text share one hint.
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        QString full = action->text();
        if (!full.contains(u'\t') && !ShownShortcut(action).isEmpty())
            full += u'\t' + ShownShortcut(action);
        if (full == text)
            return action;
    }
    return nullptr;
}

QColor ChangeLuminance(const QColor &color, double step)
{
    // Moves the HSL lightness by step, held within 0..1; e.g. lightness 0.5 with step 0.02 becomes
    // 0.52.
    float h, s, l, a;
    color.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s, qBound(0.0f, l + float(step), 1.0f), a);
}
} // namespace

TNoxPopupMenuStyle::TNoxPopupMenuStyle(TNoxPopupMenu *menu)
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    , FMenu(menu)
{
}

int TNoxPopupMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // A one-pixel panel frame and no margins let the items reach the frame that PE_FrameMenu
    // draws.
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void TNoxPopupMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const TMenuColors &c = FMenu->MenuColors();
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, c.Color(TMenuColors::ItemBackColor));
        return;
    }
    if (element == PE_FrameMenu) {
        NoxDraw::FrameRect(*painter, option->rect, c.Color(TMenuColors::LineColor));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {
constexpr int CheckMarkAllowance = 15;

// The shortcut column QMenu adds to its items' width: the widest shortcut
// text in the menu's font.
int ShortcutColumnWidth(const QWidget *widget)
{
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (!menu)
        return 0;
    const QFontMetrics metrics(menu->font());
    int widest = 0;
    // Hidden items and separators do not count. Text with a tab uses the part after the tab; other
    // items use the action's shown shortcut.
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0)
            widest = qMax(widest, metrics.horizontalAdvance(text.mid(tab + 1)));
        else
            widest = qMax(widest, metrics.horizontalAdvance(ShownShortcut(action)));
    }
    return widest;
}
} // namespace

QSize TNoxPopupMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                           const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Separators are a fixed 4 pixels high.
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(10, 4);

    const QString hint = FMenu->ItemHint(ActionOfText(widget, item->text));
    QFont bold = widget ? widget->font() : FMenu->font();
    const QFont regular = bold;
    bold.setBold(true);
    const QFontMetrics boldFm(bold);
    const QFontMetrics regularFm(regular);
    const QString caption = item->text.section(u'\t', 0, 0);
    const QString shortcut = item->text.section(u'\t', 1);
    // The caption is always measured in bold, so the width does not depend on BoldCaption. Example
    // of the final width: caption 60, no shortcut and widest menu shortcut 40 give 60 + 34 + 15 -
    // 40 = 69, and QMenu then adds the 40 back.
    int width = boldFm.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, caption).width();
    if (!shortcut.isEmpty())
        width += boldFm.horizontalAdvance(shortcut) + 8;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += 12;  // room for the arrow
    // Height is the bold line height plus 8, plus one regular line when a hint is shown.
    int height = boldFm.height() + 8;
    if (!hint.isEmpty()) {
        // The hint widens the item only when it is wider than the caption.
        width = qMax(width, regularFm.horizontalAdvance(hint));
        height += regularFm.height();
    }
    // QMenu adds the widest shortcut's width to every item by itself. The
    // classic desktop widens every owner-drawn item by a check mark's width;
    // without it the text, drawn from 37 to 4 before the edge, would be cut.
    return QSize(qMax(0, width + 34 + CheckMarkAllowance - ShortcutColumnWidth(widget)), height);
}

void TNoxPopupMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        DrawSeparator(*painter, item->rect);
    } else {
        const auto *menu = qobject_cast<const QMenu *>(widget);
        // The action is found by the item's centre point, since the option does not name it.
        const QAction *action = menu ? menu->actionAt(item->rect.center()) : nullptr;
        DrawItem(*painter, *item, action, widget);
    }
    painter->restore();
}

void TNoxPopupMenuStyle::DrawSeparator(QPainter &p, const QRect &r) const
{
    const TMenuColors &c = FMenu->MenuColors();
    // R and B are one past the last pixel, as RectLTRB expects.
    const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
    p.fillRect(r, c.Color(TMenuColors::ItemBackColor));
    p.fillRect(RectLTRB(L, T, L + GutterWidth, B), c.Color(TMenuColors::GutterColor));
    // The separator line starts at x 36, past the gutter, and sits 2 pixels above the bottom.
    p.fillRect(RectLTRB(L + SeparatorIndent, B - 3, R, B - 2), c.Color(TMenuColors::LineColor));
    // The gutter edge line is drawn as in DrawItem, so it runs unbroken through separators.
    p.fillRect(RectLTRB(L + GutterWidth, T, L + GutterWidth + 1, B), c.Color(TMenuColors::LineColor));
}

void TNoxPopupMenuStyle::DrawItem(QPainter &p, const QStyleOptionMenuItem &item, const QAction *action,
                                  const QWidget *widget) const
{
    const TMenuColors &c = FMenu->MenuColors();
    const QRect &r = item.rect;
    const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
    // M is the middle row: the caption goes above it and the hint below it when a hint is shown.
    const int M = T + (B - T) / 2;
    const bool enabled = item.state & State_Enabled;

    p.fillRect(RectLTRB(L, T, L + GutterWidth, B), c.Color(TMenuColors::GutterColor));
    p.fillRect(RectLTRB(L + GutterWidth, T, R, B), c.Color(TMenuColors::ItemBackColor));
    p.fillRect(RectLTRB(L + GutterWidth, T, L + GutterWidth + 1, B), c.Color(TMenuColors::LineColor));

    if (item.state & State_Selected) {
        QPainterPath clip;
        // The highlight is clipped to a rounded rectangle, split at M into two gradient bands, and
        // then framed.
        clip.addRoundedRect(QRectF(r), 1.5, 1.5);
        p.setClipPath(clip);
        NoxDraw::FillTwoBands(p, r, M - T, c.Color(TMenuColors::ItemHoverColor1), c.Color(TMenuColors::ItemHoverColor2),
                              c.Color(TMenuColors::ItemHoverColor3), c.Color(TMenuColors::ItemHoverColor4));
        p.setClipping(false);
        NoxDraw::FrameRoundRect(p, RectLTRB(L, T, R, B - 1), 3, c.Color(TMenuColors::ItemHoverFrame));
    }

    const QString hint = FMenu->ItemHint(action);
    QFont font = widget ? widget->font() : FMenu->font();
    const QFont regular = font;
    // Bold only when BoldCaption is on and the item has a hint; without a hint the caption is
    // regular and uses the full height.
    font.setBold(FMenu->BoldCaption() && !hint.isEmpty());
    // Access-key underlines follow the style hint; otherwise the "&" marks are hidden.
    const int mnemonic = proxy()->styleHint(SH_UnderlineShortcut, &item, widget) ? Qt::TextShowMnemonic
                                                                                  : Qt::TextHideMnemonic;
    const QRect captionRect = RectLTRB(L + TextIndent, T + 2, R - 4, hint.isEmpty() ? B : M);
    p.setFont(font);
    p.setPen(c.Color(enabled ? TMenuColors::ItemFontColor : TMenuColors::ItemFontDisabled));
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | mnemonic,
               item.text.section(u'\t', 0, 0));
    const QString shortcut = item.text.section(u'\t', 1);
    // The shortcut shares the caption rectangle, right-aligned, ending 4 pixels before the edge.
    if (!shortcut.isEmpty())
        p.drawText(captionRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);

    if (!hint.isEmpty()) {
        p.setFont(regular);
        p.setPen(c.Color(enabled ? TMenuColors::ItemHintColor : TMenuColors::ItemFontDisabled));
        p.drawText(RectLTRB(L + TextIndent, M, R - 4, B), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, hint);
    }

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Items with a submenu show an arrow at the right.
        const int cx = R - 8;
        const int cy = T + (B - T) / 2;
        // A filled triangle 4 pixels wide and 8 tall, its tip 6 pixels from the right edge.
        const QPoint arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
        p.setPen(Qt::NoPen);
        p.setBrush(c.Color(enabled ? TMenuColors::ItemFontColor : TMenuColors::ItemFontDisabled));
        p.drawPolygon(arrow, 3);
    }

    const bool radio = item.checkType == QStyleOptionMenuItem::Exclusive;
    // The icon is drawn only when the item is neither a radio item nor checked; a checked item
    // shows the check mark in the same 16x16 box at (4, 2).
    if (!item.icon.isNull() && !radio && !item.checked)
        p.drawPixmap(L + 4, T + 2, item.icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled));
    if (item.checked && item.checkType != QStyleOptionMenuItem::NotCheckable)
        DrawCheckMark(p, RectLTRB(L + 4, T + 2, L + 20, T + 18), enabled);
}

void TNoxPopupMenuStyle::DrawCheckMark(QPainter &p, const QRect &box, bool enabled) const
{
    const TMenuColors &c = FMenu->MenuColors();
    // A custom symbol replaces the drawn mark: it goes through NoxDraw::TransparentByCorner,
    // through GrayImage too when disabled, and is clipped to the box.
    const QImage symbol = FMenu->CheckedSymbol();
    if (!symbol.isNull()) {
        const QImage rgb = symbol.convertToFormat(QImage::Format_RGB32);
        p.save();
        p.setClipRect(box);
        p.drawImage(box.topLeft(), NoxDraw::TransparentByCorner(enabled ? rgb : NoxDraw::GrayImage(rgb)));
        p.restore();
        return;
    }
    const QColor base = c.Color(TMenuColors::CheckedColor);
    // The box gradient runs from 0.02 lighter to 0.02 darker than CheckedColor.
    NoxDraw::FillGradientV(p, box, ChangeLuminance(base, 0.02), ChangeLuminance(base, -0.02));
    NoxDraw::FrameRoundRect(p, box, 2, c.Color(TMenuColors::CheckedFrame));
    p.save();
    p.translate(box.topLeft());
    // Two unantialiased polylines one pixel apart, in box coordinates, make a tick two pixels
    // thick.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c.Color(TMenuColors::CheckedArrow), 1));
    const QPoint tick1[] = {{5, 9}, {7, 11}, {11, 4}};
    const QPoint tick2[] = {{5, 8}, {7, 12}, {11, 4}};
    p.drawPolyline(tick1, 3);
    p.drawPolyline(tick2, 3);
    p.restore();
}
