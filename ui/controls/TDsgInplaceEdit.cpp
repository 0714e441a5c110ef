/*
 * A frameless line edit whose base colour and font come from the designer grid, with black text.
 */
#include "TDsgInplaceEdit.h"

TDsgInplaceEdit::TDsgInplaceEdit(QWidget *parent, const QColor &color, const QFont &font)
    : QLineEdit(parent)
{
    setFrame(false);
    // Without auto-fill the Base colour set in Apply would not be painted behind the text.
    setAutoFillBackground(true);
    Apply(color, font);
}

void TDsgInplaceEdit::Apply(const QColor &color, const QFont &font)
{
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}
