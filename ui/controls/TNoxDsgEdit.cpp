/*
 * A frameless line edit that paints its own one-pixel border in BorderColor, turns its background
 * to FocusColor while focused and back to white on losing it, when ShowFocusColor is set.
 */
#include "TNoxDsgEdit.h"

#include "NoxDraw.h"

#include <QPainter>

using namespace Qt::StringLiterals;

TNoxDsgEdit::TNoxDsgEdit(QWidget *parent)
    : QLineEdit(parent)
    , FBorderColor(NoxDraw::Rgb(0x9FAEC2))
    , FFocusColor(NoxDraw::Rgb(0xECF5FC))
{
    // The native frame is off, so paintEvent draws the only border.
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    setFont(QFont(u"Arial"_s, 10));
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    SetBackground(Qt::white);
}

void TNoxDsgEdit::SetAlign(TDsgAlign align)
{
    FAlign = align;
    const Qt::Alignment h = align == daCenter ? Qt::AlignHCenter : align == daRight ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void TNoxDsgEdit::SetBorderColor(const QColor &color)
{
    FBorderColor = color;
    update();
}

void TNoxDsgEdit::SetFocusColor(const QColor &color)
{
    FFocusColor = color;
    // When unfocused, the new colour shows from the next focus in.
    if (hasFocus() && FShowFocusColor)
        SetBackground(color);
}

void TNoxDsgEdit::SetShowFocusColor(bool value)
{
    // No repaint here. The change shows at the next focus change, and a field left in FocusColor
    // stays so while the flag is off.
    FShowFocusColor = value;
}

void TNoxDsgEdit::SetBackground(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TNoxDsgEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    // Drawn after the line edit, so the border lies over its background.
    NoxDraw::FrameRect(p, rect(), FBorderColor);
}

void TNoxDsgEdit::focusInEvent(QFocusEvent *event)
{
    if (FShowFocusColor)
        SetBackground(FFocusColor);
    QLineEdit::focusInEvent(event);
}

void TNoxDsgEdit::focusOutEvent(QFocusEvent *event)
{
    // Always back to white, not to any colour set before.
    if (FShowFocusColor)
        SetBackground(Qt::white);
    QLineEdit::focusOutEvent(event);
}
