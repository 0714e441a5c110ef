/*
 * Draws the designer grid's header row through the grid's DrawCell as row 0, and fills any strip
 * to the right of the last column with the grid's base colour.
 */
#include "TDsgHeaderView.h"

#include "TNoxDsgStringGrid.h"

#include <QPainter>

TDsgHeaderView::TDsgHeaderView(TNoxDsgStringGrid *grid)
    : QHeaderView(Qt::Horizontal, grid)
    , FGrid(grid)
{
    // The sections only show cells, so clicking and selection highlighting are turned off.
    setSectionsClickable(false);
    setHighlightSections(false);
}

void TDsgHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    FGrid->DrawCell(*painter, rect, logicalIndex, 0, false);
}

void TDsgHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // Right of the last column the grid's own white shows, not a system header.
    const int last = logicalIndex(count() - 1);
    const int end = last < 0 ? 0 : sectionViewportPosition(last) + sectionSize(last);
    if (end < viewport()->width()) {
        QPainter p(viewport());
        p.fillRect(end, 0, viewport()->width() - end, viewport()->height(), FGrid->palette().color(QPalette::Base));
    }
}
