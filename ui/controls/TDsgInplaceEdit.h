#pragma once

#include <QLineEdit>

/// The designer grid's cell editor, in the grid's editor colour and font.
class TDsgInplaceEdit : public QLineEdit
{
    Q_OBJECT

public:
    TDsgInplaceEdit(QWidget *parent, const QColor &color, const QFont &font);

    void Apply(const QColor &color, const QFont &font);
};
