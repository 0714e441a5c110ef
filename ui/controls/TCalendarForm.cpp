#include "TCalendarForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {
constexpr int DropSize = 180;
} // namespace

TNoxDropWindow::TNoxDropWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

TNoxDropWindow::~TNoxDropWindow()
{
    WatchMouse(false);
}

void TNoxDropWindow::WatchMouse(bool on)
{
    if (on == FWatching)
        return;
    FWatching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TNoxDropWindow::showEvent(QShowEvent *event)
{
    // Without a window manager a click elsewhere takes no activation: watch the mouse too.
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
    if (FDeactivated)
        return;
    FDeactivated = true;
    emit OnDeactivate(globalPos);
    PostClose();
}

void TNoxDropWindow::PostClose()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TNoxDropWindow::changeEvent(QEvent *event)
{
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

bool TNoxDropWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    const bool inside = static_cast<QWidget *>(watched)->window() == this;
    if (event->type() == QEvent::MouseButtonPress && !inside) {
        Deactivate(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return false;
    }
    // Keys reach the window before its controls, so Tab cannot move the focus away.
    if (inside && event->type() == QEvent::KeyPress && ClosingKey(static_cast<QKeyEvent *>(event))) {
        PostClose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TNoxDropWindow::keyPressEvent(QKeyEvent *event)
{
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
