/*
 * A self-drawn check box. paintEvent fills a 15 by 15 gradient box from the style's colour table,
 * outlines it, draws a cross or hook when checked and writes the caption to its right. A left
 * click released inside and Space both go through Click, which toggles the box or, for radio-style
 * boxes, calls SetRadioChecked; both use SetCheckedNotify to emit OnChangeCheck, then Click emits
 * OnClick. With Autosize, AdjustSize fixes the size to the caption width.
 */
#include "TVistaQuadCheckBox.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;
using NoxDraw::Rgb;

namespace {
// Box edge in pixels, also the autosized height.
constexpr int BoxSize = 15;
constexpr int CaptionX = 18;
// Autosized width is caption advance plus 22: the 18-pixel caption offset plus 4 pixels after the
// text.
constexpr int AutosizeExtra = 22;
} // namespace

TVistaQuadCheckBox::TVistaQuadCheckBox(QWidget *parent)
    : QWidget(parent)
    , FCaption(u"VistaQuadCheckBox"_s)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QFont f(u"Tahoma"_s, 8);
    setFont(f);
    resize(100, BoxSize);
    // Autosize starts on, so the size is fixed to the default caption width at once.
    AdjustSize();
}

void TVistaQuadCheckBox::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    AdjustSize();
    update();
}

void TVistaQuadCheckBox::SetStyle(TStyle style)
{
    if (FStyle == style)
        return;
    FStyle = style;
    update();
}

void TVistaQuadCheckBox::SetProgramLook()
{
    SetStyle(sGRAY);
    SetHighLight(false);
    SetRoundEdge(false);
    SetCheckSymbol(sCross);
}

void TVistaQuadCheckBox::SetHighLight(bool value)
{
    if (FHighLight == value)
        return;
    FHighLight = value;
    update();
}

void TVistaQuadCheckBox::SetCheckSymbol(TCheckSymbol symbol)
{
    if (FCheckSymbol == symbol)
        return;
    FCheckSymbol = symbol;
    update();
}

void TVistaQuadCheckBox::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    FChecked = value;
    update();
}

void TVistaQuadCheckBox::SetRadioCheck(bool value)
{
    if (FRadioCheck == value)
        return;
    FRadioCheck = value;
    update();
}

void TVistaQuadCheckBox::SetRoundEdge(bool value)
{
    if (FRoundEdge == value)
        return;
    FRoundEdge = value;
    update();
}

void TVistaQuadCheckBox::SetAutosize(bool value)
{
    if (FAutosize == value)
        return;
    FAutosize = value;
    AdjustSize();
    update();
}

QSize TVistaQuadCheckBox::sizeHint() const
{
    if (FAutosize)
        return QSize(QFontMetrics(font()).horizontalAdvance(FCaption) + AutosizeExtra, BoxSize);
    // Without autosize the hint is the current size, grown to at least the box.
    return size().expandedTo(QSize(BoxSize, BoxSize));
}

void TVistaQuadCheckBox::AdjustSize()
{
    // setFixedSize pins minimum and maximum; the else branch frees them so turning autosize off
    // makes the box resizable again.
    if (FAutosize)
        setFixedSize(sizeHint());
    else {
        setMinimumSize(BoxSize, BoxSize);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Unlike SetChecked it repaints and emits even when the state stays the same, so every radio box
// in the group reports false.
void TVistaQuadCheckBox::SetCheckedNotify(bool value)
{
    FChecked = value;
    update();
    emit OnChangeCheck(this, value);
}

void TVistaQuadCheckBox::SetRadioChecked()
{
    // Every radio-style box of the window is one group, whatever group box holds it.
    const QList<TVistaQuadCheckBox *> boxes = window()->findChildren<TVistaQuadCheckBox *>();
    for (TVistaQuadCheckBox *box : boxes)
        if (box->FRadioCheck && box->window() == window()) // not the boxes of child dialogs
            box->SetCheckedNotify(false);
    // A top-level box is not among its own children, so it is reset here to keep the
    // false-then-true order.
    if (!boxes.contains(this))
        SetCheckedNotify(false);
    // The last notification this box sends is true, after its group has been cleared.
    SetCheckedNotify(true);
}

void TVistaQuadCheckBox::Click()
{
    if (!isEnabled())
        return;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // A checked radio-style box stays checked when clicked and notifies again; a plain box
    // toggles.
    if (FRadioCheck)
        SetRadioChecked();
    else
        SetCheckedNotify(!FChecked);
    emit OnClick();
}

void TVistaQuadCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool enabled = isEnabled();
    const bool hover = FEnter && enabled;
    p.fillRect(rect(), palette().color(backgroundRole()));

    const NoxColorTables::TBoxColors c = NoxColorTables::CheckBoxColors(FStyle, enabled, FEnter);
    const QRect box(0, 0, BoxSize, BoxSize);
    NoxDraw::FillGradientV(p, box, Rgb(c.T), Rgb(c.B));

    const bool focusFrame = FFocused && enabled && (focusPolicy() & Qt::TabFocus);
    const QColor frame = Rgb(focusFrame ? NoxColorTables::CheckBoxFocusColor(FStyle) : c.F);
    const auto outline = [&](const QRect &r, const QColor &color) {
        if (FRoundEdge)
            NoxDraw::FrameRoundRect(p, r, 2, color);
        else
            NoxDraw::FrameRect(p, r, color);
    };
    outline(box, frame);
    QRgb ring = 0;
    // The hover ring sits one pixel inside the frame and appears only for styles whose table
    // supplies one.
    if (hover && NoxColorTables::CheckBoxHoverRing(FStyle, &ring))
        outline(QRect(1, 1, BoxSize - 2, BoxSize - 2), Rgb(ring));

    if (FChecked) {
        p.save();
        p.setPen(QPen(Rgb(NoxColorTables::CheckBoxMarkColor(FStyle, enabled)), 2));
        // Both marks stay within the 4 to 10 pixel square inside the box, drawn with a 2-pixel
        // pen.
        if (FCheckSymbol == sCross) {
            p.drawLine(4, 4, 10, 10);
            p.drawLine(4, 10, 10, 4);
        } else {
            const QPoint hook[] = {{4, 6}, {7, 10}, {10, 4}};
            p.drawPolyline(hook, 3);
        }
        p.restore();
    }

    if (!FCaption.isEmpty()) {
        QColor text = Rgb(NoxColorTables::CheckBoxCaptionColor(FStyle, enabled));
        if (enabled && FHighLight)
            text = FEnter ? palette().color(QPalette::WindowText) : Rgb(0x4B5E7C);
        const QFontMetrics fm(font());
        p.setPen(text);
        p.setFont(font());
        // Centres the text line: height 15 and font height 13 give a top of 7 - 6 = 1, plus the
        // ascent for the baseline.
        p.drawText(QPoint(CaptionX, height() / 2 - fm.height() / 2 + fm.ascent()), FCaption);
    }
}

void TVistaQuadCheckBox::enterEvent(QEnterEvent *)
{
    FEnter = true;
    update();
}

void TVistaQuadCheckBox::leaveEvent(QEvent *)
{
    FEnter = false;
    update();
}

void TVistaQuadCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!hasFocus() && isEnabled())
        setFocus(Qt::MouseFocusReason);
    FDowned = true;
    update();
}

void TVistaQuadCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left press begun on this box can click it, and only if released inside.
    if (event->button() != Qt::LeftButton || !FDowned)
        return;
    FDowned = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TVistaQuadCheckBox::keyPressEvent(QKeyEvent *event)
{
    // Space only; Enter and Return go on to the base class and so to the window.
    if (event->key() == Qt::Key_Space) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TVistaQuadCheckBox::focusInEvent(QFocusEvent *event)
{
    FFocused = isEnabled();
    update();
    QWidget::focusInEvent(event);
}

void TVistaQuadCheckBox::focusOutEvent(QFocusEvent *event)
{
    FFocused = false;
    update();
    QWidget::focusOutEvent(event);
}

void TVistaQuadCheckBox::changeEvent(QEvent *event)
{
    // A new font changes the caption width, so the autosized size is recomputed before the
    // repaint.
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
