/*
 * Implements the tab strip, which owns its TNoxTab children and recreates all of them from
 * FTabItems whenever the items, height, style, boldness, images, font or colours change. Each tab
 * gets a copy of the strip's colours and, by line index, its symbol from the image list; PlaceTabs
 * then lines them up from left to right. A click on an inactive tab goes through SetTabIndex,
 * which asks OnBeforeChange, activates the tab and reports OnChange. Every click, whether on a tab
 * or on the bare strip, also emits OnClick.
 */
#include "TNoxTabsControl.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int FirstTabX = 8;
// The strip is four pixels taller than a tab, which is two more than an active tab.
constexpr int StripExtra = 4;
} // namespace

TNoxTabsControl::TNoxTabsControl(QWidget *parent)
    : QWidget(parent)
    , FTabColors(new TNoxTabColors(this))
{
    setFont(QFont(u"Tahoma"_s, 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, NoxDraw::Rgb(NoxColorTables::TabStripColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(200, FTabHeight + StripExtra);
    setFixedHeight(FTabHeight + StripExtra);
    // Tabs hold their own copies of the colours, so a change here only reaches them by rebuilding.
    connect(FTabColors, &TNoxTabColors::OnChangeColors, this, [this] {
        update();
        RebuildTabs();
    });
}

void TNoxTabsControl::SetTabItems(const QStringList &items)
{
    FTabItems = items;
    // With an empty list size() - 1 is -1, so the index falls to -1 as well.
    if (FTabIndex > FTabItems.size() - 1)
        FTabIndex = static_cast<int>(FTabItems.size()) - 1;
    RebuildTabs();
}

void TNoxTabsControl::SetTabIndex(int index)
{
    bool allow = true;
    // The index is not range-checked: any value the handler allows is stored, and one outside the
    // tabs leaves every tab inactive.
    emit OnBeforeChange(this, index, &allow);
    if (!allow)
        return;
    FTabIndex = index;
    for (TNoxTab *tab : std::as_const(FNoxTab)) {
        tab->SetActiveBold(FActiveBold);
        tab->SetActive(false);
    }
    if (index >= 0 && index < TabCount())
        FNoxTab.at(index)->SetActive(true);
    // Activation changes tab heights, so the tops have to be recomputed.
    PlaceTabs();
    emit OnChange(this);
}

void TNoxTabsControl::SetTabHeight(int height)
{
    FTabHeight = height;
    setFixedHeight(FTabHeight + StripExtra);
    RebuildTabs();
}

void TNoxTabsControl::SetTabStyle(TNoxTab::TStyle style)
{
    FTabStyle = style;
    update();
    RebuildTabs();
}

void TNoxTabsControl::SetActiveBold(bool value)
{
    FActiveBold = value;
    RebuildTabs();
}

void TNoxTabsControl::SetImages(TNoxImageList *images)
{
    if (FImageList)
        disconnect(FImageList, nullptr, this, nullptr);
    FImageList = images;
    if (FImageList)
        connect(FImageList, &TNoxImageList::Changed, this, &TNoxTabsControl::RebuildTabs);
    update();
    RebuildTabs();
}

void TNoxTabsControl::RebuildTabs()
{
    // A tab may be rebuilt away from inside its own click, so free it later.
    for (TNoxTab *tab : std::as_const(FNoxTab)) {
        tab->hide();
        tab->deleteLater();
    }
    // The list is emptied at once, so TabCount and Tab never return a tab that is waiting for
    // deletion.
    FNoxTab.clear();
    for (int i = 0; i < FTabItems.size(); ++i) {
        auto *tab = new TNoxTab(this);
        // BeginUpdate keeps the setters below from repainting; EndUpdate then resizes and paints
        // once.
        tab->BeginUpdate();
        tab->setFont(font());
        FTabColors->AssignTo(tab->TabColors());
        tab->SetStyle(FTabStyle);
        tab->SetActiveBold(FActiveBold);
        tab->SetTabHeight(FTabHeight);
        tab->SetCaption(FTabItems.at(i));
        tab->SetActive(false);
        if (FImageList && FImageList->HasImage(i))
            tab->SetSymbol(FImageList->Image(i));
        tab->EndUpdate();
        connect(tab, &TNoxTab::Clicked, this, &TNoxTabsControl::TabClicked);
        FNoxTab.append(tab);
        tab->show();
    }
    // A non-empty list keeps FTabIndex, although all rebuilt tabs start inactive.
    if (FTabItems.isEmpty())
        FTabIndex = -1;
    PlaceTabs();
}

void TNoxTabsControl::PlaceTabs()
{
    int x = FirstTabX;
    for (TNoxTab *tab : std::as_const(FNoxTab)) {
        // In sTopToBottom the tabs stand on the bottom edge, so a taller active tab reaches
        // higher: in a 24-pixel strip a 22-pixel active tab starts at y = 2 and a 20-pixel one at
        // y = 4. In sBottomToTop all tabs start at y = 1.
        const int top = FTabStyle == TNoxTab::sBottomToTop ? 1 : height() - tab->height();
        tab->move(x, top);
        x += tab->width();
    }
}

void TNoxTabsControl::TabClicked(TNoxTab *tab)
{
    // Clicking the already active tab does not run the change again; it only emits OnClick.
    if (!tab->Active())
        SetTabIndex(static_cast<int>(FNoxTab.indexOf(tab)));
    emit OnClick();
}

void TNoxTabsControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The line runs along the edge the tabs touch. The active tab covers it and leaves out its own
    // edge on that side, so it looks open towards the page.
    const int y = FTabStyle == TNoxTab::sTopToBottom ? height() - 1 : 1;
    p.fillRect(0, y, width(), 1, FTabColors->LineColor());
}

void TNoxTabsControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceTabs();
}

void TNoxTabsControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        update();
        RebuildTabs();
    }
    QWidget::changeEvent(event);
}

void TNoxTabsControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit OnClick();
}
