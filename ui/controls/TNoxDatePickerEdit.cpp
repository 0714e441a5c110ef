/*
 * A masked date field with a picker button that toggles a drop-down TCalendarForm. ShowCalendar
 * builds a new form each time, positions it with DropDownGeometry and connects its signals. A day
 * or today click writes the text and calls HideCalendar, which cuts those signals and closes the
 * form. CalendarDeactivate and ButtonClick share FCloseClick, so a button click that ended the
 * drop-down does not reopen it. The picker button moves the focus into the field before its click,
 * and resizeEvent keeps it a square at the right end.
 */
#include "TNoxDatePickerEdit.h"

#include "NoxDraw.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

using namespace Qt::StringLiterals;
using NoxDraw::Rgb;

namespace {
constexpr int DropSize = 180;
constexpr int ButtonArea = 16;

struct TButtonColors
{
    QRgb Top1, Top2, Bottom1, Bottom2, Frame;
};

// Four band colours and a frame colour per state, tested in order: disabled wins over down, down
// over hover.
TButtonColors ButtonColors(bool enabled, bool down, bool over)
{
    if (!enabled)
        return {0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xADB2B5};
    if (down)
        return {0xE5F4FC, 0xC4E5F6, 0x98D1EF, 0x68B3DB, 0x2C628B};
    if (over)
        return {0xEAF6FD, 0xD9F0FC, 0xBEE6FD, 0xA7D9F5, 0x3C7FB1};
    return {0xF2F2F2, 0xEBEBEB, 0xDDDDDD, 0xCFCFCF, 0x707070};
}

QDate FieldDate(const QString &text)
{
    // Any text that is not a full date gives an invalid QDate, which makes ShowCalendar fall back
    // to today.
    return QDate::fromString(text.trimmed(), u"dd.MM.yyyy"_s);
}
} // namespace

TNoxPickerButton::TNoxPickerButton(QWidget *parent)
    : TNoxHoverWidget(parent)
{
    setObjectName(u"PickerButton"_s);
    resize(16, 16);
    setCursor(Qt::ArrowCursor);
}

void TNoxPickerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TButtonColors c = ButtonColors(isEnabled(), Down(), MouseOver());
    const QRect r = rect();
    // Flat fills one colour with a square frame. Standard splits the face into two bands at half
    // height and draws a frame with a radius of 4.
    if (FButtonStyle == bsFlat) {
        p.fillRect(r, Rgb(c.Top2));
        NoxDraw::FrameRect(p, r, Rgb(c.Frame));
    } else {
        NoxDraw::FillTwoBands(p, r, r.height() / 2, Rgb(c.Top1), Rgb(c.Top2), Rgb(c.Bottom1), Rgb(c.Bottom2));
        NoxDraw::FrameRoundRect(p, r, 4, Rgb(c.Frame));
    }
    const QPoint centre = r.center();
    const QColor ink = isEnabled() ? QColor(Qt::black) : QColor(0x83, 0x83, 0x83);
    switch (FSymbol) {
    case psyPoints:
        // Three 2 x 2 dots, 4 pixels apart, starting 5 pixels left of the centre.
        for (int i = -1; i <= 1; ++i)
            p.fillRect(centre.x() + i * 4 - 1, centre.y(), 2, 2, ink);
        break;
    case psyArrow: {
        p.setPen(ink);
        p.setBrush(ink);
        const QPolygon arrow({QPoint(centre.x() - 3, centre.y() - 1), QPoint(centre.x() + 3, centre.y() - 1),
                              QPoint(centre.x(), centre.y() + 2)});
        p.drawPolygon(arrow);
        break;
    }
    case psyNone:
        p.setPen(ink);
        p.drawText(r, int(Qt::AlignCenter), FCaption);
        break;
    }
}

void TNoxPickerButton::BeforeClick()
{
    // The focus arrives with MouseFocusReason, so the date field's focusInEvent does not select
    // all of its text.
    if (FFocusControl)
        FFocusControl->setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------------------

TNoxDatePickerEdit::TNoxDatePickerEdit(QWidget *parent)
    : TNoxDsgMaskEdit(parent)
    , FButton(new TNoxPickerButton(this))
{
    // Ten characters fit dd.MM.yyyy exactly.
    SetEditMask(u"##.##.####; "_s);
    setMaxLength(10);
    FButton->SetFocusControl(this);
    connect(FButton, &TNoxHoverWidget::Clicked, this, &TNoxDatePickerEdit::ButtonClick);
}

TNoxDatePickerEdit::~TNoxDatePickerEdit()
{
    // Closes an open drop-down and cuts its signals before the field goes away.
    HideCalendar();
}

void TNoxDatePickerEdit::SetPickerEditStyle(TPickerEditStyle style)
{
    FPickerEditStyle = style;
    // Only the flat style gives a flat button. The stored style reaches the next drop-down that
    // ShowCalendar builds, not one already open.
    FButton->SetButtonStyle(style == TCalendarForm::pesFlat ? TNoxPickerButton::bsFlat
                                                            : TNoxPickerButton::bsStandard);
}

QRect TNoxDatePickerEdit::DropDownGeometry() const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Example: at global (500, 900), 120 wide and 21 high, right alignment gives x = 500 + 120 -
    // 180 = 440 and y = 921. On a 1080 high screen, 921 + 180 > 1080, so the drop-down flips to y
    // = 720. Only the left edge is clamped.
    int x = FCalenderAlign == caLEFT ? topLeft.x() : topLeft.x() + width() - DropSize;
    x = qMax(0, x);
    int y = topLeft.y() + height();
    const QScreen *screen = this->screen();
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : y + DropSize;
    if (y + DropSize > screenBottom)
        y = topLeft.y() - DropSize;
    return QRect(x, y, DropSize, DropSize);
}

void TNoxDatePickerEdit::ShowCalendar()
{
    // Only one drop-down exists at a time; F4 while one is open builds a fresh one.
    HideCalendar();
    auto *form = new TCalendarForm(this, FPickerEditStyle);
    FCalendarForm = form;
    connect(form, &TNoxDropWindow::OnDeactivate, this, &TNoxDatePickerEdit::CalendarDeactivate);
    // A form closed after a newer one was opened must not clear the newer pointer.
    connect(form, &TNoxDropWindow::Closed, this, [this, form] {
        if (FCalendarForm == form)
            FCalendarForm = nullptr;
    });
    connect(form, &TCalendarForm::OnDayClick, this, &TNoxDatePickerEdit::DayClick);
    connect(form, &TCalendarForm::OnTodayClick, this, &TNoxDatePickerEdit::TodayClick);
    // The holidays are handed over at each opening, so a later SetHolidayNames applies from the
    // next drop-down.
    form->Calendar()->SetHolidayNames(FHolidayNames);
    const QDate date = FieldDate(text());
    form->SetCalendarDate(date.isValid() ? date : QDate::currentDate());
    form->setGeometry(DropDownGeometry());
    form->show();
    form->activateWindow();
    form->Calendar()->setFocus(Qt::PopupFocusReason);
}

void TNoxDatePickerEdit::HideCalendar()
{
    TCalendarForm *form = FCalendarForm;
    FCalendarForm = nullptr;
    if (!form)
        return;
    // The form may be inside one of its own handlers: it is freed once that is done.
    disconnect(form, nullptr, this, nullptr);
    form->close();
}

void TNoxDatePickerEdit::CalendarDeactivate(const QPoint &globalPos)
{
    // A click on the button that ended the drop-down only closes it.
    const QRect buttonArea(width() - ButtonArea, 0, ButtonArea, height());
    // The strip is 16 pixels wide at the field's right edge, in field coordinates. ButtonClick
    // reads this flag and clears it.
    FCloseClick = buttonArea.contains(mapFromGlobal(globalPos));
}

void TNoxDatePickerEdit::ButtonClick()
{
    if (FCloseClick) {
        FCloseClick = false;
        HideCalendar();
    } else if (FCalendarForm)
        HideCalendar();
    else
        ShowCalendar();
    // Sent after every branch: closing, opening or the close-only click.
    emit OnClickBtn();
}

void TNoxDatePickerEdit::DayClick(QObject *, const QString &date)
{
    setText(date);
    // The field counts as edited even when the chosen date equals the old text.
    setModified(true);
    HideCalendar();
}

void TNoxDatePickerEdit::TodayClick()
{
    // Without an open form the text stays as it is, but the field is still marked modified.
    if (FCalendarForm)
        setText(FCalendarForm->CalendarDateString());
    setModified(true);
    HideCalendar();
}

void TNoxDatePickerEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
        // Delete without modifiers clears the whole field rather than one position.
        clear();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F4) {
        ShowCalendar();
        return;
    }
    TNoxDsgMaskEdit::keyPressEvent(event);
}

void TNoxDatePickerEdit::focusInEvent(QFocusEvent *event)
{
    TNoxDsgMaskEdit::focusInEvent(event);
    // Mouse, popup and window activation focus keep the cursor where it is, so coming back from
    // the drop-down does not select the text.
    if (FAutoSelect && event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason
        && event->reason() != Qt::ActiveWindowFocusReason)
        selectAll();
}

void TNoxDatePickerEdit::resizeEvent(QResizeEvent *event)
{
    TNoxDsgMaskEdit::resizeEvent(event);
    const int own = QFontMetrics(font()).height();
    const int system = QFontMetrics(QApplication::font()).height();
    // Example: own font height 16 and system 15 give 16 + 15 / 4 = 19. A smaller field is
    // enlarged, and the new resize event places the button.
    const int minimum = own + qMin(system, own) / 4;
    if (height() < minimum) {
        resize(width(), minimum);
        return;
    }
    // Example: height 21 gives an 18 pixel button at x = width - 19, y = 2, and a right text
    // margin of 21 so the text stays clear of it.
    const int side = height() - 3;
    FButton->setGeometry(width() - side - 1, 2, side, side);
    setTextMargins(2, 1, side + 3, 1);
}
