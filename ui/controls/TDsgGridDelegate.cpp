/*
 * Hands every cell of the designer grid to the grid's own DrawCell for painting, and gives each
 * edited cell a TDsgInplaceEdit in the grid's editor colour and font.
 */
#include "TDsgGridDelegate.h"

#include "TDsgInplaceEdit.h"
#include "TNoxDsgStringGrid.h"

TDsgGridDelegate::TDsgGridDelegate(TNoxDsgStringGrid *grid)
    : QStyledItemDelegate(grid)
    , FGrid(grid)
{
}

void TDsgGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Grid rows below the header are rows 1.. of the grid's own numbering.
    FGrid->DrawCell(*painter, option.rect, index.column(), index.row() + 1,
                    option.state.testFlag(QStyle::State_Selected));
}

QWidget *TDsgGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // A new editor is built for each edit, so a change of the grid's editor colour or font shows
    // from the next edit on.
    return new TDsgInplaceEdit(parent, FGrid->EditorColor(), FGrid->EditorFont());
}
