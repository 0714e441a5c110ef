/*
 * A QMenu that draws through its own TNoxPopupMenuStyle and keeps a TMenuColors copy that the
 * style reads while painting. Linking a designer makes an owned TEventChange, which copies part of
 * the designer's colours into the menu on each change. Changing the caption or hint options
 * measures the items again. Each show hands the style and font down the submenu tree.
 */
#include "TNoxPopupMenu.h"

#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenuStyle.h"

#include <QApplication>

TNoxPopupMenu::TNoxPopupMenu(QWidget *parent)
    : QMenu(parent)
    , FMenuColors(TNoxMenuDesigner::SchemeColors(TNoxMenuDesigner::mdBLUE))
    , FStyle(new TNoxPopupMenuStyle(this))
{
    // Parented to the menu, so the style lives as long as the menu does.
    FStyle->setParent(this);
    setStyle(FStyle);
    setFont(QApplication::font("QMenu"));
}

TNoxPopupMenu::~TNoxPopupMenu() = default;

void TNoxPopupMenu::SetMenuDesigner(TNoxMenuDesigner *designer)
{
    if (!designer) {
        FEventChange.reset();
        return;
    }
    // One link is kept per menu and is reattached to each new designer; a null designer destroys
    // it.
    if (!FEventChange)
        FEventChange = std::make_unique<TEventChange>([this](TNoxMenuDesigner *sender) {
            // The menu takes the item colours and the check mark colours only.
            FMenuColors.CopyRange(sender->MenuColors(), TMenuColors::GutterColor, TMenuColors::ItemHoverFrame);
            FMenuColors.CopyRange(sender->MenuColors(), TMenuColors::CheckedFrame, TMenuColors::CheckedArrow);
            update();
        });
    FEventChange->Attach(designer);
}

void TNoxPopupMenu::SetMenuColors(const TMenuColors &colors)
{
    FMenuColors = colors;
    update();
}

void TNoxPopupMenu::SetSystemFont(bool value)
{
    FSystemFont = value;
    if (FSystemFont)
        setFont(QApplication::font("QMenu"));
}

void TNoxPopupMenu::SetBoldCaption(bool value)
{
    FBoldCaption = value;
    Relayout();
}

void TNoxPopupMenu::SetShowItemHint(bool value)
{
    FShowItemHint = value;
    Relayout();
}

void TNoxPopupMenu::Relayout()
{
    // QMenu measures its items again only after a style change.
    QEvent styleChange(QEvent::StyleChange);
    // The event is sent at once, so the item sizes are measured again before update repaints.
    QCoreApplication::sendEvent(this, &styleChange);
    update();
}

QString TNoxPopupMenu::ItemHint(const QAction *action) const
{
    // A status tip of only blanks counts as no hint.
    if (!FShowItemHint || !action || action->statusTip().trimmed().isEmpty())
        return {};
    return action->statusTip();
}

void TNoxPopupMenu::ApplyToTree(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        if (QMenu *sub = action->menu()) {
            // Recursive: submenus at every depth get the shared style and this menu's font.
            sub->setStyle(FStyle);
            sub->setFont(font());
            ApplyToTree(sub);
        }
}

void TNoxPopupMenu::showEvent(QShowEvent *event)
{
    // Submenus added since the last time get the same drawing.
    if (FSystemFont)
        setFont(QApplication::font("QMenu"));
    ApplyToTree(this);
    QMenu::showEvent(event);
}
