#pragma once

#include <QHeaderView>

class TNoxDsgStringGrid;

/// The designer grid's fixed header row, painted by the grid.
class TDsgHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit TDsgHeaderView(TNoxDsgStringGrid *grid);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TNoxDsgStringGrid *FGrid;
};
