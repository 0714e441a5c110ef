#include "TDsgHeaderView.h"

#include "TNoxDsgStringGrid.h"

TDsgHeaderView::TDsgHeaderView(TNoxDsgStringGrid *grid)
    : QHeaderView(Qt::Horizontal, grid)
    , FGrid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void TDsgHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    FGrid->DrawCell(*painter, rect, logicalIndex, 0, false);
}
