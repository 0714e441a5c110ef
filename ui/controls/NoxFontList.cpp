/*
 * Gives each font list entry its face and height and paints it. The delegate's paint and sizeHint
 * both go through FontListItemFont, so an entry is measured in the same face it is drawn in.
 */
#include "NoxFontList.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

QFont FontListItemFont(const QString &family)
{
    // A symbol font would write its own name in pictures nobody can read.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    // A family counts as readable only when it supports Latin and is not marked as a symbol font.
    // Any other family falls back to Arial, so its name still shows as letters.
    const bool readable = systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
    QFont font(readable ? family : u"Arial"_s);
    font.setPointSize(10);
    return font;
}

int FontItemHeight(const QString &family)
{
    return QFontMetrics(FontListItemFont(family)).height() + 2;
}

void TFontItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString family = index.data(Qt::DisplayRole).toString();
    // Focus alone also gets the selection colour, so the current entry stands out before it is
    // selected.
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    painter->save();
    painter->fillRect(option.rect, selected ? QColor(138, 150, 158) : QColor(Qt::white));
    painter->setFont(FontListItemFont(family));
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, family);
    painter->restore();
}

QSize TFontItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The width follows the view's rect; only the height depends on the family.
    return QSize(option.rect.width(), FontItemHeight(index.data(Qt::DisplayRole).toString()));
}
