#pragma once

#include "TNoxHoverWidget.h"

#include <QColor>
#include <QDate>
#include <QLabel>
#include <QWidget>

#include <functional>

class QTimer;

/// The name of the holiday on a date, empty for a working day: handed in by
/// the window that shows the calendar.
using THolidayNames = std::function<QString(const QDate &date)>;

/// "Januar" .. "Dezember" for 1 .. 12.
QString CalendarMonthName(int month);

/// "Samstag, 31. Januar 2026": the long date of a day's hint.
QString CalendarLongDate(const QDate &date);

/// The colour set of the month calendar (24-bit values, red in the low byte).
struct TMonthCalendarColors
{
    quint32 CaptionColor[4] = {15658474, 14671319, 14473939, 15658474};
    quint32 CaptionTodayColor[4] = {15528676, 13820096, 13557435, 14871511};
    quint32 BackColor = 15922420;
    quint32 TextColor = 6763776;
    quint32 FrameColor = 8548964;
    quint32 WeekTextColor = 8616570;
    quint32 DateBackColor = 14523232;
    quint32 DateTextColor = 16382457;
    quint32 SundayColor = 2964094;
    quint32 TerminColor = 7795199;
    quint32 NowFrameColor = 7686703;
    quint32 ButtonColor = 6969923;
    quint32 ButtonSelColor = 5062960;
    quint32 LinkBackColor = 15922420;
    quint32 LinkColor = 9859658;
    quint32 LinkSelColor = 8151100;
    quint32 QuickNowColor = 14871511;

    static TMonthCalendarColors Standard() { return {}; }
    /// The flat set: one plain caption band, otherwise the standard colours.
    static TMonthCalendarColors Flat();
    bool operator==(const TMonthCalendarColors &other) const;
};

/// A colour of the set as a QColor.
QColor CalColor(quint32 value);

/// One day of the month calendar: 20 x 20, hand cursor, its number
/// right-aligned.
class TCalendarItem : public TNoxHoverWidget
{
    Q_OBJECT

public:
    TCalendarItem(int day, QWidget *parent);

    int Day() const { return FDay; }
    bool Sunday() const { return FSunday; }
    bool Today() const { return FToday; }
    bool Selected() const { return FSelected; }
    bool Termin() const { return FTermin; }
    void SetState(bool sunday, bool today, bool selected);
    void SetTermin(bool value);
    void SetColors(const TMonthCalendarColors &colors);

signals:
    void DayClicked(int day);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FDay;
    bool FSunday = false;
    bool FToday = false;
    bool FSelected = false;
    bool FTermin = false;
    TMonthCalendarColors FColors;
};

/// A month navigation button: a filled triangle pointing left or right.
class TCalendarButton : public TNoxHoverWidget
{
    Q_OBJECT

public:
    TCalendarButton(bool forward, QWidget *parent);
    void SetColors(const TMonthCalendarColors &colors);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool FForward;
    TMonthCalendarColors FColors;
};

/// "Heute: 13. Dezember 2026": jumps to today. Renews its date every five
/// seconds when the day has changed.
class TCalendarTodayLink : public TNoxHoverWidget
{
    Q_OBJECT

public:
    explicit TCalendarTodayLink(QWidget *parent);
    QString Caption() const;
    void SetColors(const TMonthCalendarColors &colors);
    /// Renews the caption when today's date changed since it was set.
    void RenewDate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDate FOldLinkDate;
    TMonthCalendarColors FColors;
    QTimer *FTodayTimer;
};

/// The panel of twelve months or twelve years for a quick change.
class TCalendarQuickChange : public QWidget
{
    Q_OBJECT

public:
    TCalendarQuickChange(QWidget *parent, const TMonthCalendarColors &colors);
    /// 1 months, 2 years around shownYear; now marks the current one.
    void Fill(int mode, int shownYear);
    int Mode() const { return FMode; }
    /// The label texts in their order.
    QStringList Texts() const;
    QLabel *Label(int index) const { return FLabels.at(index); }

signals:
    /// The month (1..12) or the year clicked.
    void Chosen(int mode, int value);
    /// The panel itself was clicked.
    void Dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Hover(QLabel *label, bool on);

    int FMode = 0;
    QList<QLabel *> FLabels;
    QList<int> FValues;
    TMonthCalendarColors FColors;
};
