/*
 * A self-drawn push button. paintEvent picks a face state, fills two gradient bands from the
 * style's colour table, then draws the glyph, the caption and the frame. A mouse click, Enter on
 * the focused button and the window-level Enter or Escape all end in Click, which emits OnClick.
 * Default and Cancel rebuild window shortcuts and a key filter on the top-level window.
 */
#include "TVistaQuadButton.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QCoreApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using NoxColorTables::TFaceState;

TVistaQuadButton::TVistaQuadButton(QWidget *parent)
    : QWidget(parent)
    , FCaption(u"VQuadButton"_s)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFont(QFont(u"Tahoma"_s, 8));
    resize(100, 24);
}

TVistaQuadButton::~TVistaQuadButton() = default;

void TVistaQuadButton::SetStyle(TStyle style)
{
    if (FStyle == style)
        return;
    FStyle = style;
    update();
}

void TVistaQuadButton::SetProgramLook()
{
    SetStyle(sSILVER);
    SetShowFrame(true);
    SetRoundEdge(false);
}

void TVistaQuadButton::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    update();
}

void TVistaQuadButton::SetDowned(bool downed)
{
    if (FDowned == downed)
        return;
    FDowned = downed;
    update();
}

void TVistaQuadButton::SetDefault(bool value)
{
    if (FDefault == value)
        return;
    FDefault = value;
    UpdateDialogKeys();
    update();
}

void TVistaQuadButton::SetCancel(bool value)
{
    if (FCancel == value)
        return;
    FCancel = value;
    UpdateDialogKeys();
    update();
}

void TVistaQuadButton::SetShowFrame(bool value)
{
    if (FShowFrame == value)
        return;
    FShowFrame = value;
    update();
}

// FRoundEdgeMode starts true, so no mask exists until round edges are turned off and on again;
// until then only the frame is drawn rounded, and resizeEvent adds no mask because it only
// rebuilds an existing one.
void TVistaQuadButton::SetRoundEdge(bool value)
{
    if (FRoundEdge == value)
        return;
    FRoundEdge = value;
    if (FRoundEdge && !FRoundEdgeMode) {
        FRoundEdgeMode = true;
        ApplyRoundShape();
    } else if (!FRoundEdge && FRoundEdgeMode) {
        FRoundEdgeMode = false;
        clearMask();
    }
    update();
}

void TVistaQuadButton::SetPicIdle(const QImage &picture)
{
    FPicIdle = picture;
    update();
}

// color1 pixels stay visible, so the corners outside the radius-2 rectangle are clipped; the mask
// fits only the current size.
void TVistaQuadButton::ApplyRoundShape()
{
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter p(&shape);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 2, 2);
    p.end();
    setMask(shape);
}

// Taking focus here lets the focus frame follow clicks that come from shortcuts or the window
// filter as well.
void TVistaQuadButton::Click()
{
    if (!isEnabled())
        return;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    update();
    emit OnClick();
}

namespace {
bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

void TVistaQuadButton::UpdateDialogKeys()
{
    // The window's Enter and Escape reach this button before the focused control:
    // shortcuts of its window, live only while the button is visible and enabled.
    qDeleteAll(FDialogKeys);
    FDialogKeys.clear();
    // The list is rebuilt from scratch on every change: with only Cancel left set, Escape is the
    // only key recreated.
    QList<Qt::Key> keys;
    if (FDefault)
        keys << Qt::Key_Return << Qt::Key_Enter;
    if (FCancel)
        keys << Qt::Key_Escape;
    for (const Qt::Key key : keys) {
        // The window context fires the key anywhere in the button's window, and with no
        // auto-repeat a held key clicks once; each lambda keeps its own key so DialogKey can tell
        // Enter from Escape.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, key] { DialogKey(key); });
        FDialogKeys << shortcut;
    }
    WatchWindow();
}

void TVistaQuadButton::WatchWindow()
{
    // Keys the window's controls leave alone reach the window itself, also
    // before it has become the active one (when its shortcuts do not work yet).
    QWidget *wanted = FDefault || FCancel ? window() : nullptr;
    // QPointer turns FWatchedWindow null if that window is destroyed, so no filter is removed from
    // a dead object.
    if (FWatchedWindow == wanted)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = wanted;
    if (wanted && wanted != this)
        wanted->installEventFilter(this);
}

bool TVistaQuadButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FWatchedWindow && event->type() == QEvent::KeyPress && isVisible() && isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Plain means no modifier but the keypad flag: keypad Enter counts, Ctrl+Return does not.
        // Returning true below keeps the key from the window and the focused control.
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        if (plain && ((FDefault && IsEnter(key->key())) || (FCancel && key->key() == Qt::Key_Escape))) {
            Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVistaQuadButton::DialogKey(Qt::Key key)
{
    // Multi-line text takes Enter as a new line; the keys are off while it goes
    // on, so that it does not come back here.
    QWidget *focus = window()->focusWidget();
    // Example: Return with a QTextEdit focused disables the shortcuts, sends the editor a plain
    // Return carrying a carriage return, then enables them again; Escape always clicks.
    if (IsEnter(key) && (qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))) {
        for (QShortcut *shortcut : std::as_const(FDialogKeys))
            shortcut->setEnabled(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, u"\r"_s);
        QCoreApplication::sendEvent(focus, &press);
        for (QShortcut *shortcut : std::as_const(FDialogKeys))
            shortcut->setEnabled(true);
        return;
    }
    Click();
}

bool TVistaQuadButton::event(QEvent *event)
{
    // Reparenting can change the top-level window, so the filter moves with it.
    if (event->type() == QEvent::ParentChange)
        WatchWindow();
    // A focused button of our own kind clicks itself on Enter, before the window's default button.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (IsEnter(key->key()) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            // Accepting the override delivers Enter to keyPressEvent of this focused button
            // instead of firing a window shortcut such as another button's default key.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TVistaQuadButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width();
    const int H = height();
    const bool enabled = isEnabled();
    // Downed holds the pressed look on its own; otherwise the left button must be down with the
    // pointer still over the enabled button.
    const bool pressed = FDowned || (FDown && FEnter && enabled);

    // Disabled wins over pressed and pressed over hover; while the mouse is held, hover is never
    // shown, so dragging off gives the normal face.
    TFaceState state = TFaceState::Normal;
    if (!enabled)
        state = TFaceState::Disabled;
    else if (pressed)
        state = TFaceState::Pressed;
    else if (FEnter && !FDown)
        state = TFaceState::Hover;
    const NoxColorTables::TFaceColors c = NoxColorTables::ButtonFace(FStyle, state);
    using NoxDraw::Rgb;
    // The pressed face reverses the colours and the split: with H = 25 the normal split is at 12,
    // the pressed one at 13.
    if (state == TFaceState::Pressed)
        NoxDraw::FillTwoBands(p, rect(), H - H / 2, Rgb(c.C4), Rgb(c.C3), Rgb(c.C2), Rgb(c.C1));
    else
        NoxDraw::FillTwoBands(p, rect(), H / 2, Rgb(c.C1), Rgb(c.C2), Rgb(c.C3), Rgb(c.C4));

    int GW = 0;
    if (!FPicIdle.isNull()) {
        QImage glyph = FPicIdle.convertToFormat(QImage::Format_RGB32);
        if (!enabled)
            glyph = NoxDraw::GrayImage(glyph);
        GW = glyph.width();
        const int GH = glyph.height();
        const int x = FCaption.isEmpty() ? W / 2 - GW / 2 : 4;
        p.drawImage(x, H / 2 - GH / 2, NoxDraw::TransparentByCorner(glyph));
    }

    if (!FCaption.isEmpty()) {
        p.setFont(font());
        p.setPen(Rgb(NoxColorTables::ButtonTextColor(FStyle, enabled)));
        const QFontMetrics fm(font());
        // With a glyph the caption is centred right of it: W = 100 and GW = 16 give cx = (100 -
        // 22) / 2 + 22 = 61.
        const int cx = GW > 0 ? (W - GW - 6) / 2 + GW + 6 : W / 2;
        const auto drawAt = [&](int x, int y, const QString &text) {
            p.drawText(QPoint(x, y + fm.ascent()), text);
        };
        // Only the first '#' splits: "Save#all" draws "Save" above the middle and "all" below it;
        // any later '#' stays in the second line.
        const int hash = FCaption.indexOf(u'#');
        if (hash < 0) {
            drawAt(cx - fm.horizontalAdvance(FCaption) / 2, H / 2 - fm.height() / 2 - 1, FCaption);
        } else {
            const QString first = FCaption.left(hash);
            const QString second = FCaption.mid(hash + 1);
            drawAt(cx - fm.horizontalAdvance(first) / 2, H / 2 - fm.height() - 1, first);
            drawAt(cx - fm.horizontalAdvance(second) / 2, H / 2 - 1, second);
        }
    }

    if (FShowFrame) {
        // The focus colour needs focus, enablement and Tab focus in the policy; otherwise the
        // table's frame colour is used.
        const bool focusFrame = FFocused && enabled && (focusPolicy() & Qt::TabFocus);
        const QColor frame = Rgb(focusFrame ? NoxColorTables::ButtonFocusColor(FStyle) : c.F);
        if (FRoundEdgeMode)
            NoxDraw::FrameRoundRect(p, rect(), 4, frame);
        else
            NoxDraw::FrameRect(p, rect(), frame);
    }
}

void TVistaQuadButton::enterEvent(QEnterEvent *)
{
    FEnter = true;
    update();
    emit OnMouseEnter();
}

void TVistaQuadButton::leaveEvent(QEvent *)
{
    FEnter = false;
    update();
    emit OnMouseLeave();
}

void TVistaQuadButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (!hasFocus() && isEnabled())
            setFocus(Qt::MouseFocusReason);
        FDown = true;
        update();
    }
    emit OnMouseDown(event);
}

void TVistaQuadButton::mouseMoveEvent(QMouseEvent *event)
{
    // While the mouse is held Qt sends no enter or leave, so follow the pointer here.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != FEnter) {
        FEnter = inside;
        update();
    }
}

void TVistaQuadButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left press that began here clicks, and only when released inside; OnMouseUp goes out
    // for every button regardless.
    if (event->button() == Qt::LeftButton && FDown) {
        FDown = false;
        update();
        if (rect().contains(event->position().toPoint()))
            Click();
    }
    emit OnMouseUp(event);
}

void TVistaQuadButton::keyPressEvent(QKeyEvent *event)
{
    // One Enter is one click: it must not travel on to the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TVistaQuadButton::focusInEvent(QFocusEvent *event)
{
    FFocused = isEnabled();
    update();
    QWidget::focusInEvent(event);
}

void TVistaQuadButton::focusOutEvent(QFocusEvent *event)
{
    FFocused = false;
    update();
    QWidget::focusOutEvent(event);
}

void TVistaQuadButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled widget gets no release, so a press cut off by disabling must be cleared here
        // or it could click later.
        if (!isEnabled())
            FDown = false;
        update();
    }
    QWidget::changeEvent(event);
}

void TVistaQuadButton::resizeEvent(QResizeEvent *event)
{
    if (FRoundEdgeMode && !mask().isEmpty())
        ApplyRoundShape();
    QWidget::resizeEvent(event);
}
