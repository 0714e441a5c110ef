#pragma once

#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

class QComboBox;

/// The face a font list entry is written in: its own at 10 points, or Arial
/// for a font without Latin letters (a symbol font), so its name reads.
QFont FontListItemFont(const QString &family);

/// The height of a font list entry: the height of "Wg" in its face
/// (FontListItemFont), plus 2 pixels.
int FontItemHeight(const QString &family);

/// Draws each font list entry in its face (FontListItemFont), black on white
/// or on the selection colour, 1 pixel in from the left at the top.
class TFontItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
