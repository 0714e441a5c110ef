#pragma once

#include <QStyledItemDelegate>

class QPainter;
class QRect;
class QString;
class QWidget;

/// The look of one entry of the program's combo and list boxes (archives,
/// printers, months, years, font sizes, templates, projects): the rectangle
/// filled, the text at (left + 2, top) in font; selected entries white on
/// (138, 150, 158), others black on white.
void DrawListItem(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, bool selected);

/// Item delegate that draws a combo or list box's entries with DrawListItem.
/// Install it with SetListItemPainter; other widgets are left alone.
class TListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

/// Gives a QComboBox or QListWidget/QListView the program's entry look; any
/// other widget is left as it is.
void SetListItemPainter(QWidget *control);
