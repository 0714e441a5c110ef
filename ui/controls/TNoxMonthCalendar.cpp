/*
 * Draws a one-month calendar widget from 31 day child widgets set in a seven-column grid, back and
 * next buttons, a today link and an optional quick-change panel for month or year. Every change of
 * date, month, options or colours runs LayoutDays, which places and marks the days, collects the
 * week numbers and calls DrawBackground. DrawBackground paints the caption, weekday heads and week
 * column into an image that paintEvent only copies. Navigation runs StepMonth, then ShowMonth,
 * then SetCalDate, keeping the day where the target month has it.
 */
#include "TNoxMonthCalendar.h"

#include "NoxDraw.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int CellSize = 20;
constexpr int FirstRowY = 40;
// The widget has a fixed size: full, or 14 pixels narrower without the week column and 6 pixels
// lower without the today link; UpdateSize picks one of each.
constexpr int FullWidth = 180;
constexpr int FullHeight = 180;
constexpr int WidthWithoutKW = 166;
constexpr int HeightWithoutLink = 174;
// Weekday heads start on Monday, matching QDate::dayOfWeek 1..7; index 6 is drawn in the Sunday
// colour.
const QStringList ShortDays = {u"Mo"_s, u"Di"_s, u"Mi"_s, u"Do"_s, u"Fr"_s, u"Sa"_s, u"So"_s};

QFont Arial10()
{
    return QFont(u"Arial"_s, 10);
}

// Builds a date with the day cut to the month's length, e.g. (2023, 2, 31) gives 28 Feb 2023.
QDate ClampedDate(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(day, first.daysInMonth()));
}
} // namespace

TNoxMonthCalendar::TNoxMonthCalendar(QWidget *parent)
    : QWidget(parent)
    , FToday(QDate::currentDate().day())
    , FBackButton(new TCalendarButton(false, this))
    , FNextButton(new TCalendarButton(true, this))
    , FTodayLink(new TCalendarTodayLink(this))
{
    setObjectName(u"NoxMonthCalendar"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(Arial10());
    // One item per possible day is made once; LayoutDays shows only the days the current month
    // has.
    for (int day = 1; day <= 31; ++day) {
        auto *item = new TCalendarItem(day, this);
        connect(item, &TCalendarItem::DayClicked, this, &TNoxMonthCalendar::ItemClick);
        CalendarItems.append(item);
    }
    connect(FBackButton, &TNoxHoverWidget::Clicked, this, &TNoxMonthCalendar::MonthBack);
    connect(FNextButton, &TNoxHoverWidget::Clicked, this, &TNoxMonthCalendar::MonthForward);
    connect(FTodayLink, &TNoxHoverWidget::Clicked, this, &TNoxMonthCalendar::TodayClick);
    const QDate today = QDate::currentDate();
    FCalDate = today;
    FIndex = today.day();
    FMonth = today.month();
    FYear = today.year();
    // SetCalendarColors already lays out once; UpdateSize repeats the layout after the fixed size
    // is set, so the background image matches the widget.
    SetCalendarColors(TMonthCalendarColors::Standard());
    UpdateSize();
}

void TNoxMonthCalendar::UpdateSize()
{
    const int w = FShowKW ? FullWidth : WidthWithoutKW;
    const int h = FShowTodayLink ? FullHeight : HeightWithoutLink;
    setFixedSize(w, h);
    FBackButton->move(2, 4);
    // The next button sits 18 pixels from the right edge, e.g. at x 162 when the width is 180.
    FNextButton->move(w - 18, 4);
    FBackButton->setVisible(FShowNaviButtons);
    FNextButton->setVisible(FShowNaviButtons);
    // The today link takes the bottom strip: y 158 at full height 180.
    FTodayLink->setGeometry(4, h - 22, w - 8, 18);
    FTodayLink->setVisible(FShowTodayLink);
    LayoutDays();
}

void TNoxMonthCalendar::SetCalDate(const QDate &date)
{
    // Invalid dates are ignored: nothing changes and OnChange is not emitted.
    if (!date.isValid())
        return;
    FCalDate = date;
    FIndex = date.day();
    FMonth = date.month();
    FYear = date.year();
    LayoutDays();
    emit OnChange();
}

void TNoxMonthCalendar::SetItemIndex(int day)
{
    // Any negative day clears the selection but keeps the shown month, and emits no OnChange.
    if (day < 0) {
        FIndex = -1;
        LayoutDays();
        return;
    }
    // Days beyond the month's end are cut to its last day, e.g. 31 in April selects the 30th.
    SetCalDate(ClampedDate(FYear, FMonth, day));
}

void TNoxMonthCalendar::SetFrame(bool value)
{
    FFrame = value;
    DrawBackground();
}

void TNoxMonthCalendar::SetShowKW(bool value)
{
    FShowKW = value;
    UpdateSize();
}

void TNoxMonthCalendar::SetShowNaviButtons(bool value)
{
    FShowNaviButtons = value;
    UpdateSize();
}

void TNoxMonthCalendar::SetShowTodayLink(bool value)
{
    FShowTodayLink = value;
    UpdateSize();
}

void TNoxMonthCalendar::SetHolidayNames(THolidayNames names)
{
    FHolidayNames = std::move(names);
    LayoutDays();
}

void TNoxMonthCalendar::SetCalendarStyle(TMonthCalendarStyle style)
{
    FCalendarStyle = style;
    SetCalendarColors(style == csFlat ? TMonthCalendarColors::Flat() : TMonthCalendarColors::Standard());
}

void TNoxMonthCalendar::SetCalendarColors(const TMonthCalendarColors &colors)
{
    FCalendarColors = colors;
    for (TCalendarItem *item : std::as_const(CalendarItems))
        item->SetColors(colors);
    FBackButton->SetColors(colors);
    FNextButton->SetColors(colors);
    FTodayLink->SetColors(colors);
    LayoutDays();
}

void TNoxMonthCalendar::LayoutDays()
{
    // Closes any open quick-change panel, since the grid is rebuilt.
    SetQuickChangeMode(0);
    const QDate first(FYear, FMonth, 1);
    FCaption = CalendarMonthName(FMonth) + u' ' + QString::number(FYear);
    // With week numbers the grid moves 20 pixels right: rows start at 26 instead of 6, and a cell
    // whose x passes 126 (106 without the column) is the Sunday column.
    const int rowStart = FShowKW ? 26 : 6;
    const int sundayX = FShowKW ? 126 : 106;
    // Example: a month whose first day is a Wednesday (dayOfWeek 3) starts at x 66 with the week
    // column and at x 46 without it.
    int x = (FShowKW ? first.dayOfWeek() : first.dayOfWeek() - 1) * CellSize + 6;
    int y = FirstRowY;
    const QDate today = QDate::currentDate();
    FWeekNumbers.clear();
    for (int d = 1; d <= 31; ++d) {
        TCalendarItem *item = CalendarItems.at(d - 1);
        item->SetState(false, false, false);
        item->hide();
        if (d > first.daysInMonth())
            continue;
        const QDate date(FYear, FMonth, d);
        // A week number is taken for day 1 and for each day that opens a new row, so FWeekNumbers
        // holds one number per row, top first.
        if (d == 1 || x == rowStart)
            FWeekNumbers.append(date.weekNumber());
        // Without a holiday callback, no day counts as a holiday.
        const QString holiday = FHolidayNames ? FHolidayNames(date) : QString();
        item->move(x, y);
        QString hint = CalendarLongDate(date);
        if (!holiday.isEmpty())
            hint += u'\n' + holiday;
        item->setToolTip(hint);
        // Sunday is told by the cell's position, not by the date; after it the next row begins.
        const bool sunday = x > sundayX;
        // The three marks are Sunday or holiday, today, and selected; selected holds only while
        // FIndex is not negative.
        item->SetState(sunday || !holiday.isEmpty(), date == today, date == FCalDate && FIndex >= 0);
        item->show();
        if (sunday) {
            y += CellSize;
            x = rowStart;
        } else {
            x += CellSize;
        }
    }
    DrawBackground();
}

QList<int> TNoxMonthCalendar::WeekNumbers() const
{
    return FWeekNumbers;
}

// Rebuilds the whole image at the current widget size. It must run after any change to caption,
// weeks, colours, frame, focus or hover, because paintEvent only copies the image.
void TNoxMonthCalendar::DrawBackground()
{
    const int w = width();
    const int h = height();
    FBackgroundBitmap = QImage(w, h, QImage::Format_RGB32);
    QPainter p(&FBackgroundBitmap);
    const TMonthCalendarColors &c = FCalendarColors;
    p.fillRect(0, 0, w, h, CalColor(c.BackColor));
    if (FFrame)
        NoxDraw::FrameRect(p, QRect(0, 0, w, h), CalColor(c.FrameColor));
    const QDate today = QDate::currentDate();
    const bool current = FMonth == today.month() && FYear == today.year();
    // The caption uses the today gradient pair only while the shown month is the current one; band
    // gives four colours, two for each gradient band.
    const quint32 *band = current ? c.CaptionTodayColor : c.CaptionColor;
    NoxDraw::FillGradientV(p, NoxDraw::RectLTRB(2, 2, w - 2, 8), CalColor(band[0]), CalColor(band[1]));
    NoxDraw::FillGradientV(p, NoxDraw::RectLTRB(2, 8, w - 2, 22), CalColor(band[2]), CalColor(band[3]));
    p.setFont(Arial10());
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font());
    p.drawText(QRect(0, 11 - fm.height() / 2, w, fm.height()), int(Qt::AlignHCenter | Qt::AlignTop), FCaption);

    const int headX = FShowKW ? 30 : 8;
    for (int i = 0; i < 7; ++i) {
        p.setPen(i == 6 ? CalColor(c.SundayColor) : QColor(Qt::black));
        p.drawText(QRect(headX + i * CellSize, 22, CellSize, CellSize), int(Qt::AlignCenter), ShortDays.at(i));
    }
    p.fillRect(4, 38, w - 8, 1, CalColor(c.WeekTextColor));

    // The dotted focus frame needs all three: the option on, keyboard focus, and the mouse inside.
    if (FShowFocusFrame && FFocused && FEnter) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(2, 2, w - 5, h - 5);
    }
    if (FShowKW) {
        p.setPen(CalColor(c.WeekTextColor));
        p.drawText(QPoint(6, 22 + fm.ascent()), u"Kw"_s);
        // One week number per layout row, at y 42 + row * 20; e.g. the third row is at y 82.
        for (int row = 0; row < FWeekNumbers.size(); ++row)
            p.drawText(QRect(0, 42 + row * CellSize, 22, CellSize - 2), int(Qt::AlignRight | Qt::AlignTop),
                       QString::number(FWeekNumbers.at(row)));
    }
    update();
}

void TNoxMonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // WA_OpaquePaintEvent is set, so the whole image is drawn each time with no erase first.
    p.drawImage(0, 0, FBackgroundBitmap);
}

void TNoxMonthCalendar::enterEvent(QEnterEvent *)
{
    FEnter = true;
    DrawBackground();
    emit OnMouseEnter();
}

void TNoxMonthCalendar::leaveEvent(QEvent *)
{
    FEnter = false;
    DrawBackground();
    emit OnMouseLeave();
}

void TNoxMonthCalendar::focusInEvent(QFocusEvent *event)
{
    FFocused = true;
    DrawBackground();
    QWidget::focusInEvent(event);
}

void TNoxMonthCalendar::focusOutEvent(QFocusEvent *event)
{
    FFocused = false;
    DrawBackground();
    QWidget::focusOutEvent(event);
}

void TNoxMonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A left click in the caption strip between the buttons (x 18 to width - 18, y 0 to 18) cycles
    // quick change through 0, 1, 2 and back to 0.
    if (event->button() == Qt::LeftButton && pos.x() >= 18 && pos.x() <= width() - 18 && pos.y() >= 0
        && pos.y() <= 18)
        SetQuickChangeMode((FQuickChangeMode + 1) % 3);
}

void TNoxMonthCalendar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        MonthBack();
        return;
    case Qt::Key_PageDown:
        MonthForward();
        return;
    case Qt::Key_Escape:
        // Escape closes an open quick-change panel; otherwise it goes on to QWidget like other
        // keys.
        if (FQuickChangeMode != 0) {
            SetQuickChangeMode(0);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TNoxMonthCalendar::StepMonth(int delta)
{
    // While the quick change is open the buttons step through its modes.
    if (FQuickChangeMode != 0) {
        // Back steps down (2 to 1; from 1 to 0, which closes the panel), while forward cycles 1 to
        // 2 to 0.
        SetQuickChangeMode(delta < 0 ? FQuickChangeMode - 1 : (FQuickChangeMode + 1) % 3);
        return;
    }
    // Steps from the first of the month so addMonths cannot clamp; ShowMonth then restores the
    // selected day, cut to the new month, e.g. 31 Jan 2024 forward gives 29 Feb 2024.
    const QDate first = QDate(FYear, FMonth, 1).addMonths(delta);
    ShowMonth(first.year(), first.month(), FCalDate.isValid() ? FCalDate.day() : 1);
}

void TNoxMonthCalendar::ShowMonth(int year, int month, int day)
{
    // SetCalDate emits OnChange first, and OnMonthChange follows even when the month stayed the
    // same.
    SetCalDate(ClampedDate(year, month, day));
    emit OnMonthChange();
}

void TNoxMonthCalendar::MonthBack()
{
    StepMonth(-1);
}

void TNoxMonthCalendar::MonthForward()
{
    StepMonth(1);
}

void TNoxMonthCalendar::SetQuickChangeMode(int mode)
{
    if (mode == FQuickChangeMode)
        return;
    FQuickChangeMode = mode;
    if (mode == 0) {
        if (FQuickChange)
            FQuickChange->deleteLater();
        FQuickChange = nullptr;
        return;
    }
    if (!FQuickChange) {
        // The panel is made once per opening and is refilled when switching between months and
        // years.
        FQuickChange = new TCalendarQuickChange(this, FCalendarColors);
        // The panel covers the area under the caption: its height is the widget height minus 40
        // with the today link shown, or minus 22 without it.
        FQuickChange->setGeometry(3, 20, width() - 6, height() - (FShowTodayLink ? 40 : 22));
        connect(FQuickChange, &TCalendarQuickChange::Chosen, this, &TNoxMonthCalendar::QuickChosen);
        connect(FQuickChange, &TCalendarQuickChange::Dismissed, this, [this] { SetQuickChangeMode(0); });
    }
    FQuickChange->Fill(mode, FYear);
    FQuickChange->show();
    FQuickChange->raise();
}

void TNoxMonthCalendar::QuickChosen(int mode, int value)
{
    SetQuickChangeMode(0);
    const int day = FCalDate.isValid() ? FCalDate.day() : 1;
    // Mode 1 picked a month of the shown year; any other mode picked a year for the shown month.
    // The day is kept as far as the target month has it.
    if (mode == 1)
        ShowMonth(FYear, value, day);
    else
        ShowMonth(value, FMonth, day);
}

void TNoxMonthCalendar::ItemClick(int day)
{
    // Takes focus so the dotted frame and PageUp/PageDown paging work after a click.
    setFocus(Qt::MouseFocusReason);
    SetItemIndex(day);
    // The date goes out as text, e.g. 05.03.2024.
    emit OnItemClick(FCalDate.toString(u"dd.MM.yyyy"_s));
}

void TNoxMonthCalendar::TodayClick()
{
    SetCalDate(QDate::currentDate());
    emit OnTodayClicked();
}
