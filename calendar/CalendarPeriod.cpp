#include "CalendarPeriod.h"

#include "Unit_Var.h"

using namespace Qt::StringLiterals;

std::optional<TCalendarPeriod> TCalendarPeriod::Make(int firstMonth, int firstYear, int months)
{
    if (firstMonth < 1 || firstMonth > 12 || firstYear < 1 || firstYear > 9999 || months < MinMonths
        || months > MaxMonths)
        return std::nullopt;
    return TCalendarPeriod(firstMonth, firstYear, months);
}

int TCalendarPeriod::MonthOf(int page) const
{
    return Serial(page) % 12 + 1;
}

int TCalendarPeriod::YearOf(int page) const
{
    return Serial(page) / 12;
}

int TCalendarPeriod::PageOf(int month, int year) const
{
    const int page = year * 12 + month - 1 - Serial(0);
    return month >= 1 && month <= 12 && page >= 0 && page < FMonths ? page : -1;
}

QString TCalendarPeriod::Text() const
{
    const int last = FMonths - 1;
    return u"%1 %2 – %3 %4"_s.arg(MonthName(FFirstMonth)).arg(FFirstYear).arg(MonthName(MonthOf(last))).arg(YearOf(last));
}

QString TCalendarPeriod::YearsText(bool shortYear) const
{
    if (!SpansYears())
        return QString::number(FFirstYear);
    const int last = YearOf(FMonths - 1);
    const QString second = shortYear ? u"%1"_s.arg(last % 100, 2, 10, QChar(u'0')) : QString::number(last);
    return u"%1/%2"_s.arg(FFirstYear).arg(second);
}
