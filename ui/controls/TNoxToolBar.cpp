/*
 * Implements a tool bar that keeps its own TMenuColors. These start from the blue designer scheme
 * with the bar's own back and frame colours, and paintEvent uses them for the background and the
 * optional top and bottom lines, while TNoxToolBarStyle draws buttons and separators from the same
 * colours. A linked designer pushes a subset of its colours through a TEventChange callback, and
 * then the bar and its direct child widgets are repainted.
 */
#include "TNoxToolBar.h"

#include "NoxColorTables.h"
#include "TNoxMenuDesigner.h"
#include "TNoxToolBarStyle.h"

#include <QActionEvent>
#include <QApplication>
#include <QPainter>

TNoxToolBar::TNoxToolBar(QWidget *parent)
    : QToolBar(parent)
    , FMenuColors(TNoxMenuDesigner::SchemeColors(TNoxMenuDesigner::mdBLUE))
    , FStyle(new TNoxToolBarStyle(this))
{
    // Parenting the style to the bar ties its lifetime to the bar, since setStyle does not take
    // ownership.
    FStyle->setParent(this);
    FMenuColors.SetColor(TMenuColors::ToolBarBackColor, QColor(NoxColorTables::ToolBarStartBack));
    FMenuColors.SetColor(TMenuColors::ToolBarFrame, QColor(NoxColorTables::ToolBarStartFrame));
    setStyle(FStyle);
    setMovable(false);
    setFloatable(false);
    setFont(QApplication::font("QMenu"));
    setContentsMargins(0, 0, 0, 0);
}

TNoxToolBar::~TNoxToolBar() = default;

void TNoxToolBar::SetMenuDesigner(TNoxMenuDesigner *designer)
{
    if (!designer) {
        FEventChange.reset();
        return;
    }
    // The callback is made once and reused; each later call only attaches it to the given
    // designer.
    if (!FEventChange)
        FEventChange = std::make_unique<TEventChange>([this](TNoxMenuDesigner *sender) {
            const TMenuColors &from = sender->MenuColors();
            // Only these role ranges follow the designer; every other role keeps the bar's own
            // value.
            FMenuColors.CopyRange(from, TMenuColors::LineColor, TMenuColors::LineColor);
            FMenuColors.CopyRange(from, TMenuColors::ItemFontColor, TMenuColors::ItemFontColor);
            FMenuColors.CopyRange(from, TMenuColors::ItemFontDisabled, TMenuColors::ItemDownFrame);
            FMenuColors.CopyRange(from, TMenuColors::ToolBarBackColor, TMenuColors::ToolBarFrame);
            Recolor();
        });
    FEventChange->Attach(designer);
}

void TNoxToolBar::SetMenuColors(const TMenuColors &colors)
{
    FMenuColors = colors;
    Recolor();
}

void TNoxToolBar::Recolor()
{
    update();
    // The style paints the buttons from these colours, so each direct child needs its own repaint.
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->update();
}

void TNoxToolBar::SetShowTopLine(bool value)
{
    FShowTopLine = value;
    update();
}

void TNoxToolBar::SetShowBottomLine(bool value)
{
    FShowBottomLine = value;
    update();
}

void TNoxToolBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FMenuColors.Color(TMenuColors::ToolBarBackColor));
    const QColor frame = FMenuColors.Color(TMenuColors::ToolBarFrame);
    if (FShowTopLine)
        p.fillRect(0, 0, width(), 1, frame);
    if (FShowBottomLine)
        p.fillRect(0, height() - 1, width(), 1, frame);
}

void TNoxToolBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    // A widget's style does not pass on to its children, so every button gets it here.
    if (event->type() == QEvent::ActionAdded)
        if (QWidget *button = widgetForAction(event->action()))
            button->setStyle(FStyle);
}
