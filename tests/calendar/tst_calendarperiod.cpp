#include "CalendarPeriod.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCalendarPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pages_data();
    void pages();
    void refused_data();
    void refused();
    void texts_data();
    void texts();
};

void TestCalendarPeriod::pages_data()
{
    QTest::addColumn<int>("firstMonth");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("whole year, first page") << 1 << 2027 << 12 << 0 << 1 << 2027;
    QTest::newRow("whole year, last page") << 1 << 2027 << 12 << 11 << 12 << 2027;
    QTest::newRow("school year, December") << 9 << 2027 << 12 << 3 << 12 << 2027;
    QTest::newRow("school year, January of the next year") << 9 << 2027 << 12 << 4 << 1 << 2028;
    QTest::newRow("school year, last page") << 9 << 2027 << 12 << 11 << 8 << 2028;
    QTest::newRow("13 months from January") << 1 << 2027 << 13 << 12 << 1 << 2028;
    QTest::newRow("18 months from July, last page") << 7 << 2027 << 18 << 17 << 12 << 2028;
    QTest::newRow("18 months from December reach two years on") << 12 << 2027 << 18 << 17 << 5 << 2029;
}

void TestCalendarPeriod::pages()
{
    QFETCH(int, firstMonth);
    QFETCH(int, firstYear);
    QFETCH(int, months);
    QFETCH(int, page);
    QFETCH(int, month);
    QFETCH(int, year);
    const std::optional<TCalendarPeriod> period = TCalendarPeriod::Make(firstMonth, firstYear, months);
    QVERIFY(period);
    QCOMPARE(period->MonthOf(page), month);
    QCOMPARE(period->YearOf(page), year);
    QCOMPARE(period->PageOf(month, year), page);
    // The months just outside the period belong to no page.
    QCOMPARE(period->PageOf(period->MonthOf(0), period->YearOf(0) - 1), -1);
    QCOMPARE(period->PageOf(period->MonthOf(months - 1), period->YearOf(months - 1) + 1), -1);
}

void TestCalendarPeriod::refused_data()
{
    QTest::addColumn<int>("firstMonth");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("months");
    QTest::newRow("month 0") << 0 << 2027 << 12;
    QTest::newRow("month 13") << 13 << 2027 << 12;
    QTest::newRow("11 months") << 1 << 2027 << 11;
    QTest::newRow("19 months") << 1 << 2027 << 19;
    QTest::newRow("year 0") << 1 << 0 << 12;
    QTest::newRow("year 10000") << 1 << 10000 << 12;
}

void TestCalendarPeriod::refused()
{
    QFETCH(int, firstMonth);
    QFETCH(int, firstYear);
    QFETCH(int, months);
    QVERIFY(!TCalendarPeriod::Make(firstMonth, firstYear, months));
}

void TestCalendarPeriod::texts_data()
{
    QTest::addColumn<int>("firstMonth");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("shortYears");
    QTest::addColumn<bool>("wholeYear");
    QTest::newRow("whole year") << 1 << 2027 << 12 << u"Januar 2027 – Dezember 2027"_s << u"2027"_s << u"2027"_s
                                << true;
    QTest::newRow("school year") << 9 << 2027 << 12 << u"September 2027 – August 2028"_s << u"2027/2028"_s
                                 << u"2027/28"_s << false;
    QTest::newRow("13 months") << 1 << 2027 << 13 << u"Januar 2027 – Januar 2028"_s << u"2027/2028"_s
                               << u"2027/28"_s << false;
    QTest::newRow("turn of the century") << 7 << 2099 << 18 << u"Juli 2099 – Dezember 2100"_s << u"2099/2100"_s
                                         << u"2099/00"_s << false;
}

void TestCalendarPeriod::texts()
{
    QFETCH(int, firstMonth);
    QFETCH(int, firstYear);
    QFETCH(int, months);
    QFETCH(QString, text);
    QFETCH(QString, years);
    QFETCH(QString, shortYears);
    QFETCH(bool, wholeYear);
    const TCalendarPeriod period = *TCalendarPeriod::Make(firstMonth, firstYear, months);
    QCOMPARE(period.Text(), text);
    QCOMPARE(period.YearsText(false), years);
    QCOMPARE(period.YearsText(true), shortYears);
    QCOMPARE(period.IsWholeYear(), wholeYear);
    QCOMPARE(period == TCalendarPeriod::WholeYear(firstYear), wholeYear);
}

QTEST_GUILESS_MAIN(TestCalendarPeriod)
#include "tst_calendarperiod.moc"
