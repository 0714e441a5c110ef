/*
 * Supplies the German names, the colour conversion and the painted pieces of the month calendar:
 * day cells, month arrows, the today link and the quick month or year chooser. Colours are kept as
 * quint32 values in TMonthCalendarColors and are turned into QColor by CalColor only at paint
 * time. Day cells forward their base Clicked as DayClicked with their day number. The quick
 * chooser reports a picked value through Chosen with its mode, or Dismissed for a left click
 * beside its labels.
 */
#include "TCalendarParts.h"

#include "NoxDraw.h"

#include <QEnterEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Monday comes first to match QDate::dayOfWeek, which runs from 1 for Monday to 7 for Sunday;
// CalendarLongDate subtracts 1 to index this list.
const QStringList LongDayNames = {u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s, u"Donnerstag"_s,
                                  u"Freitag"_s, u"Samstag"_s, u"Sonntag"_s};
// Indexed 0 to 11 by label position when the quick chooser shows months.
const QStringList ShortMonthNames = {u"Jan"_s, u"Feb"_s, u"Mär"_s, u"Apr"_s, u"Mai"_s, u"Jun"_s,
                                     u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Dez"_s};
constexpr int TodayTimerInterval = 5000;
constexpr int QuickLabelCount = 12;

QFont Arial(int points, bool bold = false)
{
    QFont font(u"Arial"_s, points);
    font.setBold(bold);
    return font;
}

/// "13. Dezember 2026"
QString DayMonthYear(const QDate &date)
{
    // The day is padded to two digits with a zero, so day 3 gives "03".
    return u"%1. %2 %3"_s.arg(date.day(), 2, 10, QChar(u'0')).arg(CalendarMonthName(date.month())).arg(date.year());
}
} // namespace

QString CalendarMonthName(int month)
{
    // Uses a fixed German locale, independent of the system's; month runs from 1 to 12.
    return QLocale(QLocale::German, QLocale::Germany).monthName(month, QLocale::LongFormat);
}

QString CalendarLongDate(const QDate &date)
{
    return LongDayNames.at(date.dayOfWeek() - 1) + u", "_s + DayMonthYear(date);
}

QColor CalColor(quint32 value)
{
    // The lowest byte is red, the next green, then blue. For example, 0x0000FF gives pure red and
    // 0xFF0000 gives pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TMonthCalendarColors TMonthCalendarColors::Flat()
{
    TMonthCalendarColors colors;
    // Only the four caption entries of each array change; every other colour keeps its default.
    for (int i = 0; i < 4; ++i) {
        colors.CaptionColor[i] = 14473939;
        colors.CaptionTodayColor[i] = 13557435;
    }
    return colors;
}

bool TMonthCalendarColors::operator==(const TMonthCalendarColors &other) const
{
    for (int i = 0; i < 4; ++i)
        if (CaptionColor[i] != other.CaptionColor[i] || CaptionTodayColor[i] != other.CaptionTodayColor[i])
            return false;
    // Equal only when both caption arrays and every colour named here match.
    return BackColor == other.BackColor && TextColor == other.TextColor && FrameColor == other.FrameColor
        && WeekTextColor == other.WeekTextColor && DateBackColor == other.DateBackColor
        && DateTextColor == other.DateTextColor && SundayColor == other.SundayColor
        && TerminColor == other.TerminColor && NowFrameColor == other.NowFrameColor
        && ButtonColor == other.ButtonColor && ButtonSelColor == other.ButtonSelColor
        && LinkBackColor == other.LinkBackColor && LinkColor == other.LinkColor
        && LinkSelColor == other.LinkSelColor && QuickNowColor == other.QuickNowColor;
}

// ---------------------------------------------------------------------------

TCalendarItem::TCalendarItem(int day, QWidget *parent)
    : TNoxHoverWidget(parent)
    , FDay(day)
{
    // The click is reported with the cell's own day number.
    connect(this, &TNoxHoverWidget::Clicked, this, [this] { emit DayClicked(FDay); });
    setObjectName(u"CalendarItem%1"_s.arg(day));
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    setFont(Arial(10));
    // Cells start hidden until they are shown.
    hide();
}

void TCalendarItem::SetState(bool sunday, bool today, bool selected)
{
    FSunday = sunday;
    FToday = today;
    FSelected = selected;
    update();
}

void TCalendarItem::SetTermin(bool value)
{
    FTermin = value;
    update();
}

void TCalendarItem::SetColors(const TMonthCalendarColors &colors)
{
    FColors = colors;
    update();
}

void TCalendarItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Background priority is the selection first, then a cell marked by SetTermin, then the plain
    // back colour.
    const quint32 back = FSelected ? FColors.DateBackColor : FTermin ? FColors.TerminColor : FColors.BackColor;
    p.fillRect(rect(), CalColor(back));
    if (FToday)
        NoxDraw::FrameRect(p, QRect(0, 1, 20, 19), CalColor(FColors.NowFrameColor));
    QFont f = font();
    // Bold marks the hovered or the selected day.
    f.setBold(MouseOver() || FSelected);
    p.setFont(f);
    p.setPen(CalColor(FSelected ? FColors.DateTextColor : FSunday ? FColors.SundayColor : FColors.TextColor));
    // The number is right aligned with 2 pixels kept free on the right.
    p.drawText(rect().adjusted(0, 0, -2, 0), int(Qt::AlignRight | Qt::AlignVCenter), QString::number(FDay));
}

// ---------------------------------------------------------------------------

TCalendarButton::TCalendarButton(bool forward, QWidget *parent)
    : TNoxHoverWidget(parent)
    , FForward(forward)
{
    setObjectName(forward ? u"NextButton"_s : u"BackButton"_s);
    setFixedSize(20, 20);
    setToolTip(forward ? u"Einen Monat vor"_s : u"Einen Monat zurück"_s);
}

void TCalendarButton::SetColors(const TMonthCalendarColors &colors)
{
    FColors = colors;
    update();
}

void TCalendarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Pressing drops the hover colour, so the arrow shows the plain colour while the button is
    // held.
    const QColor color = CalColor(MouseOver() && !Down() ? FColors.ButtonSelColor : FColors.ButtonColor);
    // The forward arrow points right and the back arrow points left, both within 4 to 12 pixels.
    const QPolygon triangle = FForward ? QPolygon({QPoint(4, 4), QPoint(4, 12), QPoint(12, 8)})
                                       : QPolygon({QPoint(12, 4), QPoint(4, 8), QPoint(12, 12)});
    p.setPen(color);
    p.setBrush(color);
    p.drawPolygon(triangle);
}

// ---------------------------------------------------------------------------

TCalendarTodayLink::TCalendarTodayLink(QWidget *parent)
    : TNoxHoverWidget(parent)
    , FOldLinkDate(QDate::currentDate())
    , FTodayTimer(new QTimer(this))
{
    setObjectName(u"TodayLink"_s);
    setCursor(Qt::PointingHandCursor);
    setFont(Arial(10));
    setToolTip(u"Zum aktuellen Datum wechseln"_s);
    // Every 5 seconds the link checks the date, so a calendar left open past midnight shows the
    // new day.
    FTodayTimer->setInterval(TodayTimerInterval);
    connect(FTodayTimer, &QTimer::timeout, this, &TCalendarTodayLink::RenewDate);
    FTodayTimer->start();
}

QString TCalendarTodayLink::Caption() const
{
    // The caption uses the date last taken by RenewDate, not the current date at paint time.
    return u"Heute: "_s + DayMonthYear(FOldLinkDate);
}

void TCalendarTodayLink::SetColors(const TMonthCalendarColors &colors)
{
    FColors = colors;
    update();
}

void TCalendarTodayLink::RenewDate()
{
    // Repaints only when the day has changed.
    if (FOldLinkDate == QDate::currentDate())
        return;
    FOldLinkDate = QDate::currentDate();
    update();
}

void TCalendarTodayLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), CalColor(FColors.LinkBackColor));
    QFont f = font();
    f.setUnderline(MouseOver());
    p.setFont(f);
    p.setPen(CalColor(MouseOver() ? FColors.LinkSelColor : FColors.LinkColor));
    p.drawText(rect(), int(Qt::AlignCenter), Caption());
}

// ---------------------------------------------------------------------------

TCalendarQuickChange::TCalendarQuickChange(QWidget *parent, const TMonthCalendarColors &colors)
    : QWidget(parent)
    , FColors(colors)
{
    setObjectName(u"QuickChange"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CalColor(colors.BackColor));
    setPalette(pal);
    // Twelve labels in three columns and four rows: label i sits at x 15 + (i % 3) × 60 and y 12 +
    // (i / 3) × 30. Label 4, for example, lands at 75, 42.
    for (int i = 0; i < QuickLabelCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(u"QuickLabel%1"_s.arg(i));
        label->setFont(Arial(10));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        label->setGeometry(15 + (i % 3) * 60, 12 + (i / 3) * 30, 45, 20);
        // The panel filters each label's events to show hover and to take clicks.
        label->installEventFilter(this);
        FLabels.append(label);
    }
}

void TCalendarQuickChange::Fill(int mode, int shownYear)
{
    FMode = mode;
    FValues.clear();
    const QDate today = QDate::currentDate();
    for (int i = 0; i < QuickLabelCount; ++i) {
        // Mode 1 lists months 1 to 12; any other mode lists twelve years, from shownYear − 6 to
        // shownYear + 5.
        const int value = mode == 1 ? i + 1 : shownYear - 6 + i;
        // The current month or year gets QuickNowColor as its background.
        const bool now = mode == 1 ? value == today.month() : value == today.year();
        FValues.append(value);
        QLabel *label = FLabels.at(i);
        label->setText(mode == 1 ? ShortMonthNames.at(i) : QString::number(value));
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, CalColor(now ? FColors.QuickNowColor : FColors.BackColor));
        pal.setColor(QPalette::WindowText, CalColor(FColors.TextColor));
        label->setPalette(pal);
    }
}

QStringList TCalendarQuickChange::Texts() const
{
    QStringList texts;
    for (const QLabel *label : FLabels)
        texts.append(label->text());
    return texts;
}

void TCalendarQuickChange::Hover(QLabel *label, bool on)
{
    // The label under the mouse stands out: 3 pixels to the left, 12 pt bold.
    const int i = int(FLabels.indexOf(label));
    // Only x changes; y stays at the row's place.
    label->move(15 + (i % 3) * 60 - (on ? 3 : 0), label->y());
    label->setFont(on ? Arial(12, true) : Arial(10));
}

bool TCalendarQuickChange::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // Events of any other object pass on unchanged.
    if (!label || !FLabels.contains(label))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Enter)
        Hover(label, true);
    else if (event->type() == QEvent::Leave)
        Hover(label, false);
    else if (event->type() == QEvent::MouseButtonRelease
             && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Emits the value at the label's position in FValues, as set by the last Fill, and
        // consumes the release.
        emit Chosen(FMode, FValues.at(FLabels.indexOf(label)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCalendarQuickChange::mouseReleaseEvent(QMouseEvent *event)
{
    // Labels consume their own releases, so this fires only for a left click on the panel beside
    // them.
    if (event->button() == Qt::LeftButton)
        emit Dismissed();
}
