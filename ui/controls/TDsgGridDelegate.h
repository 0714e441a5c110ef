#pragma once

#include <QStyledItemDelegate>

class TNoxDsgStringGrid;

/// Hands cell painting and the cell editor to the designer grid.
class TDsgGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TDsgGridDelegate(TNoxDsgStringGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    TNoxDsgStringGrid *FGrid;
};
