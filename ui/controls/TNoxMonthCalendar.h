#pragma once

#include "TCalendarParts.h"

#include <QDate>
#include <QImage>
#include <QPointer>
#include <QWidget>

/// A 180 x 180 month sheet: caption with month navigation and quick change of
/// month or year, weekday heads, ISO calendar weeks, the days (Sundays and
/// holidays of its own region marked, today framed, the selected date
/// filled) and a link to today.
class TNoxMonthCalendar : public QWidget
{
    Q_OBJECT

public:
    enum TMonthCalendarStyle { csStandard, csFlat };
    Q_ENUM(TMonthCalendarStyle)

    explicit TNoxMonthCalendar(QWidget *parent = nullptr);

    QDate CalDate() const { return FCalDate; }
    /// Selects the date, shows its month and fires OnChange.
    void SetCalDate(const QDate &date);
    int ItemIndex() const { return FIndex; }
    /// Selects that day of the shown month; -1 selects none.
    void SetItemIndex(int day);
    int Month() const { return FMonth; }
    int Year() const { return FYear; }
    QString Caption() const { return FCaption; }

    bool Frame() const { return FFrame; }
    void SetFrame(bool value);
    bool ShowKW() const { return FShowKW; }
    void SetShowKW(bool value);
    bool ShowNaviButtons() const { return FShowNaviButtons; }
    void SetShowNaviButtons(bool value);
    bool ShowTodayLink() const { return FShowTodayLink; }
    void SetShowTodayLink(bool value);
    bool ShowFocusFrame() const { return FShowFocusFrame; }
    void SetShowFocusFrame(bool value) { FShowFocusFrame = value; update(); }
    /// Where the calendar learns the holidays it marks and names in a day's hint.
    void SetHolidayNames(THolidayNames names);
    TMonthCalendarStyle CalendarStyle() const { return FCalendarStyle; }
    void SetCalendarStyle(TMonthCalendarStyle style);
    const TMonthCalendarColors &CalendarColors() const { return FCalendarColors; }
    void SetCalendarColors(const TMonthCalendarColors &colors);

    /// One month back or forward; the day is kept as far as the month has it.
    void MonthBack();
    void MonthForward();
    /// 0 closed, 1 months, 2 years.
    int QuickChangeMode() const { return FQuickChangeMode; }
    void SetQuickChangeMode(int mode);
    /// The day control of day 1..31.
    TCalendarItem *Item(int day) const { return CalendarItems.at(day - 1); }
    TCalendarTodayLink *TodayLink() const { return FTodayLink; }
    TCalendarQuickChange *QuickChange() const { return FQuickChange; }
    /// The week numbers shown, top row first.
    QList<int> WeekNumbers() const;
    /// The picture of caption, heads and weeks that painting copies.
    QImage BackgroundImage() const { return FBackgroundBitmap; }

signals:
    void OnChange();
    void OnMonthChange();
    void OnTodayClicked();
    /// A day was clicked; the date as "dd.MM.yyyy".
    void OnItemClick(const QString &date);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LayoutDays();
    void DrawBackground();
    void UpdateSize();
    void StepMonth(int delta);
    void ShowMonth(int year, int month, int day);
    void ItemClick(int day);
    void TodayClick();
    void QuickChosen(int mode, int value);

    QString FCaption;
    bool FEnter = false;
    bool FFocused = false;
    int FIndex = -1;
    int FMonth = 1;
    int FYear = 2000;
    QDate FCalDate;
    int FToday;
    bool FFrame = true;
    bool FShowKW = true;
    bool FShowNaviButtons = true;
    bool FShowTodayLink = true;
    bool FShowFocusFrame = true;
    THolidayNames FHolidayNames;
    QImage FBackgroundBitmap;
    TMonthCalendarColors FCalendarColors;
    QList<TCalendarItem *> CalendarItems;
    QPointer<TCalendarQuickChange> FQuickChange;
    int FQuickChangeMode = 0;
    TMonthCalendarStyle FCalendarStyle = csStandard;
    TCalendarButton *FBackButton;
    TCalendarButton *FNextButton;
    TCalendarTodayLink *FTodayLink;
    QList<int> FWeekNumbers;
};
