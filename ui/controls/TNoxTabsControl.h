#pragma once

#include "TNoxImageList.h"
#include "TNoxTab.h"
#include "TNoxTabColors.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

/// Tab strip: one owner-drawn tab per line of TabItems, side by side from
/// x = 8, exactly one active. Every change of TabIndex is first offered to
/// OnBeforeChange, which may refuse it, and then reported by OnChange; the
/// owner shows the page of the new index.
class TNoxTabsControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList TabItems READ TabItems WRITE SetTabItems)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)

public:
    explicit TNoxTabsControl(QWidget *parent = nullptr);

    QStringList TabItems() const { return FTabItems; }
    /// Clamps TabIndex to the last line and rebuilds the tabs, all inactive.
    void SetTabItems(const QStringList &items);
    int TabCount() const { return static_cast<int>(FNoxTab.size()); }
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int height);
    TNoxTab::TStyle TabStyle() const { return FTabStyle; }
    void SetTabStyle(TNoxTab::TStyle style);
    bool ActiveBold() const { return FActiveBold; }
    void SetActiveBold(bool value);
    TNoxImageList *Images() const { return FImageList; }
    void SetImages(TNoxImageList *images);
    TNoxTabColors *TabColors() const { return FTabColors; }
    void SetDefaultColors() { FTabColors->SetDefaultColors(); }

    /// The tab control of line `index`, or null.
    TNoxTab *Tab(int index) const { return FNoxTab.value(index); }

signals:
    /// Set *allow to false to keep the current tab.
    void OnBeforeChange(TNoxTabsControl *sender, int newIndex, bool *allow);
    void OnChange(TNoxTabsControl *sender);
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void RebuildTabs();
    void PlaceTabs();
    void TabClicked(TNoxTab *tab);

    int FTabIndex = -1;
    int FTabHeight = 20;
    QStringList FTabItems;
    TNoxTab::TStyle FTabStyle = TNoxTab::sTopToBottom;
    bool FActiveBold = false;
    QPointer<TNoxImageList> FImageList;
    TNoxTabColors *FTabColors;
    QList<TNoxTab *> FNoxTab;
};
