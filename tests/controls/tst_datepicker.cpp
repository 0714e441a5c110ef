#include "ControlTestUtils.h"
#include "TNoxDatePickerEdit.h"
#include "Unit_Holidays.h"
#include "Unit_Var.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
void ClickDay(TNoxMonthCalendar *calendar, int day)
{
    TCalendarItem *item = calendar->Item(day);
    QVERIFY(item->isVisible());
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, 10));
}

/// A window holding one date picker at a place on the screen.
struct TPickerWindow
{
    QWidget Window;
    TNoxDatePickerEdit *Edit = new TNoxDatePickerEdit(&Window);
    QWidget *Other = new QLineEdit(&Window);

    explicit TPickerWindow(const QPoint &at = QPoint(100, 100))
    {
        Window.setGeometry(QRect(at, QSize(240, 60)));
        Edit->setGeometry(10, 10, 121, 22);
        Other->setGeometry(10, 34, 121, 22);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
    }
};
} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT

private slots:
    void dayPlaces_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QPoint>("firstDay");
        QTest::addColumn<QPoint>("lastDay");
        QTest::addColumn<QList<int>>("weeks");
        // 1 September 2025 is a Monday; 30 November 2025 a Sunday.
        QTest::newRow("September 2025") << QDate(2025, 9, 10) << QPoint(26, 40) << QPoint(46, 120)
                                        << QList<int>{36, 37, 38, 39, 40};
        QTest::newRow("November 2025") << QDate(2025, 11, 1) << QPoint(126, 40) << QPoint(146, 120)
                                       << QList<int>{44, 45, 46, 47, 48};
        QTest::newRow("December 2025") << QDate(2025, 12, 24) << QPoint(26, 40) << QPoint(66, 120)
                                       << QList<int>{49, 50, 51, 52, 1};
        QTest::newRow("January 2027") << QDate(2027, 1, 1) << QPoint(106, 40) << QPoint(146, 120)
                                      << QList<int>{53, 1, 2, 3, 4};
    }

    void dayPlaces()
    {
        QFETCH(QDate, date);
        QFETCH(QPoint, firstDay);
        QFETCH(QPoint, lastDay);
        QFETCH(QList<int>, weeks);
        TNoxMonthCalendar calendar;
        calendar.SetCalDate(date);
        QCOMPARE(calendar.size(), QSize(180, 180));
        QCOMPARE(calendar.Caption(), u"%1 %2"_s.arg(MonthName(date.month())).arg(date.year()));
        QCOMPARE(calendar.Item(1)->pos(), firstDay);
        QCOMPARE(calendar.Item(date.daysInMonth())->pos(), lastDay);
        for (int d = date.daysInMonth() + 1; d <= 31; ++d)
            QVERIFY(calendar.Item(d)->isHidden());
        QCOMPARE(calendar.WeekNumbers(), weeks);
        QVERIFY(calendar.Item(date.day())->Selected());
        // Every day in the Sunday column is marked.
        for (int d = 1; d <= date.daysInMonth(); ++d)
            if (QDate(date.year(), date.month(), d).dayOfWeek() == 7)
                QVERIFY(calendar.Item(d)->Sunday());
    }

    void holidays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("name");
        QTest::newRow("1 May") << QDate(2026, 5, 1) << 0 << u"Tag der Arbeit"_s;
        QTest::newRow("Ascension on 1 May") << QDate(2008, 5, 1) << 0 << u"Christi Himmelfahrt"_s;
        QTest::newRow("Frauentag in Berlin") << QDate(2024, 3, 8) << 3 << u"Internationaler Frauentag"_s;
        QTest::newRow("Frauentag, all regions") << QDate(2019, 3, 8) << 17 << u"Internationaler Frauentag"_s;
        QTest::newRow("Frauentag before 2019") << QDate(2018, 3, 8) << 3 << QString();
        QTest::newRow("Frauentag in MV from 2023") << QDate(2023, 3, 8) << 8 << u"Internationaler Frauentag"_s;
        QTest::newRow("Frauentag, no region") << QDate(2024, 3, 8) << 0 << QString();
        QTest::newRow("Epiphany, no region") << QDate(2026, 1, 6) << 0 << QString();
        QTest::newRow("Christmas") << QDate(2026, 12, 25) << 0 << u"1. Weihnachtsfeiertag"_s;
    }

    void holidays()
    {
        QFETCH(QDate, date);
        QFETCH(int, region);
        QFETCH(QString, name);
        QCOMPARE(CalendarHolidayName(date, region), name);
        TNoxMonthCalendar calendar;
        calendar.SetHolidayNames([region](const QDate &day) { return CalendarHolidayName(day, region); });
        calendar.SetCalDate(date.addDays(date.day() == 1 ? 1 : -1));
        TCalendarItem *item = calendar.Item(date.day());
        const QString longDate = CalendarLongDate(date);
        QCOMPARE(item->toolTip(), name.isEmpty() ? longDate : longDate + u'\n' + name);
        QCOMPARE(item->Sunday(), !name.isEmpty() || date.dayOfWeek() == 7);
    }

    void longDate()
    {
        QCOMPARE(CalendarLongDate(QDate(2026, 1, 31)), u"Samstag, 31. Januar 2026"_s);
        QCOMPARE(CalendarLongDate(QDate(2026, 3, 2)), u"Montag, 02. März 2026"_s);
    }

    void monthSteps_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("result");
        QTest::newRow("31 January 2024 plus one month") << QDate(2024, 1, 31) << true << QDate(2024, 2, 29);
        QTest::newRow("31 January 2025 plus one month") << QDate(2025, 1, 31) << true << QDate(2025, 2, 28);
        QTest::newRow("31 March back") << QDate(2025, 3, 31) << false << QDate(2025, 2, 28);
        QTest::newRow("December forward") << QDate(2025, 12, 15) << true << QDate(2026, 1, 15);
        QTest::newRow("January back") << QDate(2026, 1, 15) << false << QDate(2025, 12, 15);
    }

    void monthSteps()
    {
        QFETCH(QDate, start);
        QFETCH(bool, forward);
        QFETCH(QDate, result);
        TNoxMonthCalendar calendar;
        calendar.SetCalDate(start);
        int monthChanges = 0;
        connect(&calendar, &TNoxMonthCalendar::OnMonthChange, this, [&] { ++monthChanges; });
        auto *button = calendar.findChild<TCalendarButton *>(forward ? u"NextButton"_s : u"BackButton"_s);
        QCOMPARE(button->pos(), forward ? QPoint(162, 4) : QPoint(2, 4));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(calendar.CalDate(), result);
        QCOMPARE(monthChanges, 1);
        QVERIFY(calendar.Item(result.day())->Selected());
        // The keys step the same way.
        QTest::keyClick(&calendar, forward ? Qt::Key_PageUp : Qt::Key_PageDown);
        QCOMPARE(QDate(calendar.Year(), calendar.Month(), 1), QDate(start.year(), start.month(), 1));
    }

    void quickChange()
    {
        TNoxMonthCalendar calendar;
        calendar.SetCalDate(QDate(2024, 1, 31));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(90, 10));
        QCOMPARE(calendar.QuickChangeMode(), 1);
        QCOMPARE(calendar.QuickChange()->Texts().at(2), u"Mär"_s);
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(90, 10));
        QCOMPARE(calendar.QuickChangeMode(), 2);
        QCOMPARE(calendar.QuickChange()->Texts().first(), u"2018"_s);
        QCOMPARE(calendar.QuickChange()->Texts().last(), u"2029"_s);
        // Back turns years into months.
        QTest::mouseClick(calendar.findChild<TCalendarButton *>(u"BackButton"_s), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(calendar.QuickChangeMode(), 1);
        QCOMPARE(calendar.CalDate(), QDate(2024, 1, 31));
        QTest::mouseClick(calendar.QuickChange()->Label(1), Qt::LeftButton);
        QCOMPARE(calendar.QuickChangeMode(), 0);
        QCOMPARE(calendar.CalDate(), QDate(2024, 2, 29));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(90, 10));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(90, 10));
        QTest::mouseClick(calendar.QuickChange()->Label(11), Qt::LeftButton);
        QCOMPARE(calendar.CalDate(), QDate(2029, 2, 28));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(90, 10));
        QTest::keyClick(&calendar, Qt::Key_Escape);
        QCOMPARE(calendar.QuickChangeMode(), 0);
    }

    void todayFrameAndLink()
    {
        TNoxMonthCalendar calendar;
        const QDate today = QDate::currentDate();
        QVERIFY(calendar.Item(today.day())->Today());
        QCOMPARE(calendar.TodayLink()->geometry(), QRect(4, 158, 172, 18));
        QCOMPARE(calendar.TodayLink()->Caption(),
                 u"Heute: %1. %2 %3"_s.arg(today.day(), 2, 10, QChar(u'0')).arg(MonthName(today.month())).arg(today.year()));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        const QImage image = GrabImage(&calendar);
        // The caption band of the current month and the frame around today.
        COMPARE_PIXEL(image, 90, 3, CalColor(calendar.CalendarColors().CaptionTodayColor[0]).rgb(), 8);
        const QPoint todayAt = calendar.Item(today.day())->pos();
        COMPARE_PIXEL(image, todayAt.x(), todayAt.y() + 10, CalColor(7686703).rgb(), 0);
    }

    void pickerOpensOnFieldDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("a date") << u"15.03.2024"_s << QDate(2024, 3, 15);
        QTest::newRow("the empty mask") << QString() << QDate::currentDate();
        QTest::newRow("31 February") << u"31.02.2024"_s << QDate::currentDate();
    }

    void pickerOpensOnFieldDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, shown);
        TPickerWindow w;
        w.Edit->setText(text);
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        TCalendarForm *form = w.Edit->CalendarForm();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), QSize(180, 180));
        QCOMPARE(form->Calendar()->CalDate(), shown);
        ClickDay(form->Calendar(), 20);
        QCOMPARE(w.Edit->text(), QDate(shown.year(), shown.month(), 20).toString(u"dd.MM.yyyy"_s));
        QVERIFY(!w.Edit->CalendarForm());
        QTRY_VERIFY(w.Window.findChildren<TCalendarForm *>().isEmpty());
    }

    void pickerTodayLink()
    {
        TPickerWindow w;
        w.Edit->setText(u"01.01.2001"_s);
        QTest::keyClick(w.Edit, Qt::Key_F4);
        QVERIFY(w.Edit->CalendarForm());
        QCOMPARE(w.Edit->CalendarForm()->Calendar()->CalDate(), QDate(2001, 1, 1));
        QTest::mouseClick(w.Edit->CalendarForm()->Calendar()->TodayLink(), Qt::LeftButton, {}, QPoint(80, 9));
        QCOMPARE(w.Edit->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        QVERIFY(!w.Edit->CalendarForm());
    }

    void pickerPlacement_data()
    {
        QTest::addColumn<bool>("nearBottom");
        QTest::addColumn<bool>("alignLeft");
        QTest::newRow("below, right-aligned") << false << false;
        QTest::newRow("below, left-aligned") << false << true;
        QTest::newRow("above near the bottom") << true << false;
    }

    void pickerPlacement()
    {
        QFETCH(bool, nearBottom);
        QFETCH(bool, alignLeft);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        TPickerWindow w(QPoint(200, nearBottom ? screen.bottom() - 80 : 100));
        if (alignLeft)
            w.Edit->SetCalenderAlign(TNoxDatePickerEdit::caLEFT);
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Edit->CalendarForm());
        const QPoint edit = w.Edit->mapToGlobal(QPoint(0, 0));
        const int x = alignLeft ? edit.x() : edit.x() + w.Edit->width() - 180;
        const int y = nearBottom ? edit.y() - 180 : edit.y() + w.Edit->height();
        QCOMPARE(w.Edit->CalendarForm()->geometry(), QRect(x, y, 180, 180));
        QVERIFY(w.Edit->CalendarForm()->geometry().bottom() <= screen.bottom());
    }

    void pickerButtonToggles()
    {
        TPickerWindow w;
        int clicks = 0;
        connect(w.Edit, &TNoxDatePickerEdit::OnClickBtn, this, [&] { ++clicks; });
        TNoxPickerButton *button = w.Edit->Button();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(form);
        // The press on the button ends the drop-down; the click then does not open it again.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w.Edit->CalendarForm());
        QTRY_VERIFY(!form);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Edit->CalendarForm());
        QCOMPARE(clicks, 3);
    }

    void pickerButtonTakesActivation()
    {
        TPickerWindow w;
        TNoxPickerButton *button = w.Edit->Button();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // A window manager activates the picker's window when its button is clicked ...
        QCursor::setPos(button->mapToGlobal(QPoint(5, 5)));
        w.Window.activateWindow();
        QTRY_VERIFY(!form);
        QVERIFY(!w.Edit->CalendarForm());
        // ... and the click that follows only ends the drop-down.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w.Edit->CalendarForm());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Edit->CalendarForm());
    }

    void pickerPressElsewhere()
    {
        TPickerWindow w;
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(form);
        QTest::mouseClick(w.Other, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!form);
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Edit->CalendarForm());
    }

    void pickerLosingActivationElsewhere()
    {
        TPickerWindow w;
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCursor::setPos(w.Other->mapToGlobal(QPoint(5, 5)));
        w.Window.activateWindow();
        QTRY_VERIFY(!form);
        // The next click on the button opens again.
        QTest::mouseClick(w.Edit->Button(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Edit->CalendarForm());
    }

    void pickerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("F4") << int(Qt::Key_F4);
    }

    void pickerKeys()
    {
        QFETCH(int, key);
        TPickerWindow w;
        w.Edit->setText(u"05.06.2025"_s);
        QTest::keyClick(w.Edit, Qt::Key_F4);
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(form);
        QTest::keyClick(form->Calendar(), Qt::Key(key));
        QTRY_VERIFY(!form);
        QCOMPARE(w.Edit->text(), u"05.06.2025"_s);
    }

    void pickerEscapeEndsQuickChangeFirst()
    {
        TPickerWindow w;
        w.Edit->setText(u"05.06.2025"_s);
        QTest::keyClick(w.Edit, Qt::Key_F4);
        QPointer<TCalendarForm> form = w.Edit->CalendarForm();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(form->Calendar(), Qt::LeftButton, {}, QPoint(90, 10));
        QCOMPARE(form->Calendar()->QuickChangeMode(), 1);
        QTest::keyClick(form->Calendar(), Qt::Key_Escape);
        QCOMPARE(form->Calendar()->QuickChangeMode(), 0);
        QCoreApplication::processEvents();
        QVERIFY(form);
        QTest::keyClick(form->Calendar(), Qt::Key_Escape);
        QTRY_VERIFY(!form);
        QCOMPARE(w.Edit->text(), u"05.06.2025"_s);
    }

    void pickerDeleteClearsAndLayout()
    {
        TPickerWindow w;
        w.Edit->setText(u"05.06.2025"_s);
        w.Edit->setFocus();
        w.Edit->setCursorPosition(3);
        QTest::keyClick(w.Edit, Qt::Key_Delete);
        QVERIFY(w.Edit->text().trimmed() == u".."_s || w.Edit->text().trimmed().isEmpty());
        QCOMPARE(w.Edit->displayText(), u"  .  .    "_s);
        QCOMPARE(w.Edit->inputMask(), u"##.##.####"_s);
        // The button fills the right end: one pixel from the edge, 2 from the top.
        const int side = w.Edit->height() - 3;
        QCOMPARE(w.Edit->Button()->geometry(), QRect(w.Edit->width() - side - 1, 2, side, side));
        QCOMPARE(w.Edit->textMargins().right(), side + 3);
    }

    void screenshot()
    {
        TPickerWindow w;
        w.Edit->setText(u"24.12.2025"_s);
        QTest::keyClick(w.Edit, Qt::Key_F4);
        TCalendarForm *form = w.Edit->CalendarForm();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->grab().save(u"/tmp/lumisto_datepicker_dropdown.png"_s);
        QTest::mouseClick(form->Calendar(), Qt::LeftButton, {}, QPoint(90, 10));
        form->grab().save(u"/tmp/lumisto_datepicker_quick.png"_s);
    }
};

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
