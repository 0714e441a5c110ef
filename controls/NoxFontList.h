#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QComboBox;

/// The installed font families for the font lists of the windows, sorted, without the system's private ones, with "Arial",
/// "Times New Roman" and "Courier New" when the system maps them to faces
/// of the same metrics.
QStringList InstalledFontFamilies();

/// The height of a font list entry: the height of "Wg" in the family at 10
/// points, plus 2 pixels.
int FontItemHeight(const QString &family);

/// Draws each font list entry in its own face at 10 points, black on white
/// or on the selection colour, 1 pixel in from the left at the top.
class TFontItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
