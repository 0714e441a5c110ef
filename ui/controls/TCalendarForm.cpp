/*
 * Builds a self-closing drop-down window and, on top of it, the date picker's calendar drop-down.
 * TNoxDropWindow closes when it loses activation, when the mouse is pressed in its owner's window
 * (seen by event filters installed while it is shown), or on a closing key caught by window
 * shortcuts. Every close is queued through PostClose. TCalendarForm hosts a month calendar and
 * narrows the closing keys through the virtual ClosingKey, which event() consults so that an
 * excluded key reaches the calendar instead of firing a shortcut.
 */
#include "TCalendarForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {
constexpr int DropSize = 180;
} // namespace

TNoxDropWindow::TNoxDropWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // With this attribute an accepted close also frees the window, so Closed is the last signal it
    // sends.
    setAttribute(Qt::WA_DeleteOnClose);
    // The closing keys are the window's shortcuts: they come before its
    // controls, so Tab cannot move the focus away.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_F4}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // The WindowShortcut context lets these fire whichever control in this window has the
        // focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &TNoxDropWindow::PostClose);
    }
}

TNoxDropWindow::~TNoxDropWindow()
{
    // Removes the filters so that watched widgets no longer call into a destroyed window.
    WatchMouse(false);
}

void TNoxDropWindow::WatchMouse(bool on)
{
    // The old filters are removed first, so repeated calls never install a filter twice.
    for (const QPointer<QWidget> &watched : std::as_const(FWatched))
        if (watched)
            watched->removeEventFilter(this);
    FWatched.clear();
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!on || !owner)
        return;
    FWatched << owner;
    const QList<QWidget *> controls = owner->findChildren<QWidget *>();
    // Only widgets of the owner's own window are watched. This drop window is a window of its own,
    // so presses inside it do not deactivate it.
    for (QWidget *control : controls)
        if (control->window() == owner)
            FWatched << control;
    for (const QPointer<QWidget> &watched : std::as_const(FWatched))
        watched->installEventFilter(this);
}

void TNoxDropWindow::showEvent(QShowEvent *event)
{
    // Without a window manager a click elsewhere takes no activation: watch
    // the mouse in the owner's window too.
    WatchMouse(true);
    QWidget::showEvent(event);
}

void TNoxDropWindow::hideEvent(QHideEvent *event)
{
    WatchMouse(false);
    QWidget::hideEvent(event);
}

void TNoxDropWindow::Deactivate(const QPoint &globalPos)
{
    // Activation loss and a watched press can both arrive for one click; the flag keeps the signal
    // and the close to a single time.
    if (FDeactivated)
        return;
    FDeactivated = true;
    emit OnDeactivate(globalPos);
    PostClose();
}

void TNoxDropWindow::PostClose()
{
    // Because the call is queued, the close runs after the current event or filter call returns,
    // not in the middle of it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TNoxDropWindow::changeEvent(QEvent *event)
{
    // The isVisible check keeps an activation change during hiding from emitting OnDeactivate.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        Deactivate(QCursor::pos());
    QWidget::changeEvent(event);
}

void TNoxDropWindow::closeEvent(QCloseEvent *event)
{
    emit Closed();
    QWidget::closeEvent(event);
}

bool TNoxDropWindow::ClosingKey(const QKeyEvent *event) const
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab
        || key == Qt::Key_Backtab || key == Qt::Key_F4;
}

bool TNoxDropWindow::event(QEvent *event)
{
    // A closing key that does not close the window now goes on to the focused control.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override stops the shortcut, and the key then arrives as a key press at
        // the focused control. For example, Escape in TCalendarForm while a quick change is open
        // is a closing key for the base but not for the override.
        if (TNoxDropWindow::ClosingKey(key) && !ClosingKey(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool TNoxDropWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        Deactivate(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    // The press is not swallowed, so the clicked control still receives it.
    return QWidget::eventFilter(watched, event);
}

void TNoxDropWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys that came past the shortcuts, as in a window without activation.
    if (ClosingKey(event))
        PostClose();
    else
        QWidget::keyPressEvent(event);
}

TCalendarForm::TCalendarForm(QWidget *owner, TPickerEditStyle style)
    : TNoxDropWindow(owner)
    , FCalendar(new TNoxMonthCalendar(this))
    , FCalendarStyle(style)
{
    setObjectName(u"CalendarForm"_s);
    resize(DropSize, DropSize);
    FCalendar->move(0, 0);
    FCalendar->SetCalendarStyle(style == pesFlat ? TNoxMonthCalendar::csFlat : TNoxMonthCalendar::csStandard);
    FCalendar->SetShowFocusFrame(false);
    connect(FCalendar, &TNoxMonthCalendar::OnItemClick, this,
            [this](const QString &date) { emit OnDayClick(this, date); });
    connect(FCalendar, &TNoxMonthCalendar::OnTodayClicked, this, &TCalendarForm::OnTodayClick);
    // Focus given to the form goes on to the calendar, which then receives the keys.
    setFocusProxy(FCalendar);
}

bool TCalendarForm::ClosingKey(const QKeyEvent *event) const
{
    // Escape first closes an open quick change of month or year.
    if (event->key() == Qt::Key_Escape && FCalendar->QuickChangeMode() != 0)
        return false;
    return TNoxDropWindow::ClosingKey(event);
}

void TCalendarForm::SetCalendarDate(const QDate &date)
{
    FCalendar->SetCalDate(date);
}

QString TCalendarForm::CalendarDateString() const
{
    return FCalendar->CalDate().toString(u"dd.MM.yyyy"_s);
}
