/*
 * Paints entries of combo boxes and list views in one fixed look. SetListItemPainter installs a
 * TListItemDelegate on the widget. The delegate's paint takes the selection, font and text from
 * the style option and model index, and leaves all drawing to DrawListItem.
 */
#include "DrawListItem.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QPainter>

namespace {
const QColor SelectedBack(138, 150, 158);
} // namespace

void DrawListItem(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, bool selected)
{
    // save and restore keep the font and pen changes from leaking into the view's later painting.
    painter.save();
    painter.fillRect(rect, selected ? SelectedBack : QColor(Qt::white));
    painter.setFont(font);
    painter.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
    const QRect textRect = rect.adjusted(2, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

void TListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QFont font = option.font;
    // A font in the model's FontRole overrides the view's font.
    if (const QVariant itemFont = index.data(Qt::FontRole); itemFont.canConvert<QFont>())
        font = itemFont.value<QFont>();
    DrawListItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(), font, selected);
}

void SetListItemPainter(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        combo->setItemDelegate(new TListItemDelegate(combo));
        return;
    }
    if (auto *list = qobject_cast<QListView *>(control))
        list->setItemDelegate(new TListItemDelegate(list));
}
