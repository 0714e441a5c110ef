#pragma once

#include "TNoxMonthCalendar.h"

#include <QList>
#include <QPointer>
#include <QWidget>

/// A borderless window that stays on top and closes itself (and is then
/// freed) when it loses activation, when the mouse is pressed in its owner's
/// window outside it, or on Return, Escape, Tab or F4.
class TNoxDropWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TNoxDropWindow(QWidget *owner);
    ~TNoxDropWindow() override;

signals:
    /// The window lost activation or the mouse was pressed outside it, at
    /// that global place (once, before it closes).
    void OnDeactivate(const QPoint &globalPos);
    void Closed();

protected:
    /// Asks for a close once the current event is done.
    void PostClose();
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    /// True for a key that closes the window.
    virtual bool ClosingKey(const QKeyEvent *event) const;

private:
    void Deactivate(const QPoint &globalPos);
    void WatchMouse(bool on);

    bool FDeactivated = false;
    /// The owner's window and its controls, watched for presses while shown.
    QList<QPointer<QWidget>> FWatched;
};

/// The date picker's drop-down: a month calendar of 180 x 180.
class TCalendarForm : public TNoxDropWindow
{
    Q_OBJECT

public:
    enum TPickerEditStyle { pesStandard, pesFlat };

    explicit TCalendarForm(QWidget *owner, TPickerEditStyle style = pesStandard);

    void SetCalendarDate(const QDate &date);
    /// The calendar's date as "dd.MM.yyyy".
    QString CalendarDateString() const;
    TNoxMonthCalendar *Calendar() const { return FCalendar; }
    TPickerEditStyle CalendarStyle() const { return FCalendarStyle; }

signals:
    void OnDayClick(QObject *sender, const QString &date);
    void OnTodayClick();

protected:
    bool ClosingKey(const QKeyEvent *event) const override;

private:
    TNoxMonthCalendar *FCalendar;
    TPickerEditStyle FCalendarStyle;
};
