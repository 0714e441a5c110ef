#pragma once

#include <QList>
#include <QWidget>

class QStackedWidget;
class TNoxTabsControl;

/// Shows every styled control in every style and state, one page per group.
/// Hover and pressed looks are set up with synthetic events, so they stay
/// visible until the mouse moves over the control.
class TGalleryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TGalleryWindow(QWidget *parent = nullptr);

    int PageCount() const;
    void ShowPage(int index);
    /// Puts hovered, pressed and focused samples into their states (after showing).
    void FreezeStates();

private:
    QWidget *ButtonsPage();
    QWidget *MenusPage();
    QWidget *TabsAndGridPage();
    QWidget *GroupsAndEditsPage();

    TNoxTabsControl *FTabs;
    QStackedWidget *FPages;
    QList<QWidget *> FHovered;
    QList<QWidget *> FFocusSample;
};
