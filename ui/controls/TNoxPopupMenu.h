#pragma once

#include "TEventChange.h"
#include "TMenuColors.h"

#include <QImage>
#include <QMenu>
#include <memory>

class TNoxMenuDesigner;
class TNoxPopupMenuStyle;

/// Popup menu drawn in the colours of a menu designer: a gutter column, bold
/// captions with a hint line under them (the action's status tip), gradient
/// highlight and a drawn check mark. Keyboard navigation and "&" access keys
/// stay Qt's.
class TNoxPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TNoxPopupMenu(QWidget *parent = nullptr);
    ~TNoxPopupMenu() override;

    TNoxMenuDesigner *MenuDesigner() const { return FEventChange ? FEventChange->Designer() : nullptr; }
    /// Links the menu to a designer (its colours are taken at once); null unlinks it.
    void SetMenuDesigner(TNoxMenuDesigner *designer);
    const TMenuColors &MenuColors() const { return FMenuColors; }
    void SetMenuColors(const TMenuColors &colors);

    bool SystemFont() const { return FSystemFont; }
    void SetSystemFont(bool value);
    bool BoldCaption() const { return FBoldCaption; }
    void SetBoldCaption(bool value);
    bool ShowItemHint() const { return FShowItemHint; }
    void SetShowItemHint(bool value);
    QImage CheckedSymbol() const { return FCheckedSymbol; }
    void SetCheckedSymbol(const QImage &symbol) { FCheckedSymbol = symbol; }

    /// Hint line of an item: its status tip, when hints are shown.
    QString ItemHint(const QAction *action) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ApplyToTree(QMenu *menu);
    void Relayout();

    bool FSystemFont = true;
    bool FBoldCaption = true;
    bool FShowItemHint = true;
    TMenuColors FMenuColors;
    std::unique_ptr<TEventChange> FEventChange;
    QImage FCheckedSymbol;
    TNoxPopupMenuStyle *FStyle;
};
