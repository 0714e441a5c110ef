#pragma once

#include <QString>

#include <optional>

/// The months a calendar covers: a first month and year and a length of 12
/// to 18 months. Page i (0-based) is the i-th month from the first one; every
/// place that needs a page's month or year asks the period instead of
/// counting months itself.
class TCalendarPeriod
{
public:
    static constexpr int MinMonths = 12;
    static constexpr int MaxMonths = 18;

    /// January to December of year.
    static TCalendarPeriod WholeYear(int year) { return TCalendarPeriod(1, year, MinMonths); }
    /// Nothing when the month is outside 1..12, the year outside 1..9999 or
    /// the length outside 12..18.
    static std::optional<TCalendarPeriod> Make(int firstMonth, int firstYear, int months);

    int FirstMonth() const { return FFirstMonth; }
    int FirstYear() const { return FFirstYear; }
    int Months() const { return FMonths; }

    /// Month 1..12 and year of page 0..Months()-1.
    int MonthOf(int page) const;
    int YearOf(int page) const;
    /// The page showing month/year, or -1 when the period does not hold it.
    int PageOf(int month, int year) const;

    /// January to December of one year: the calendar every earlier version made.
    bool IsWholeYear() const { return FFirstMonth == 1 && FMonths == MinMonths; }
    bool SpansYears() const { return YearOf(FMonths - 1) != FFirstYear; }

    /// "September 2027 – August 2028".
    QString Text() const;
    /// "2027/2028" (shortYear: "2027/28") when the period reaches into a
    /// later year, else the one year "2027". An 18-month period from July
    /// 2027 runs into 2028 only, so the pair is always of neighbouring years.
    QString YearsText(bool shortYear) const;

    friend bool operator==(const TCalendarPeriod &a, const TCalendarPeriod &b)
    {
        return a.FFirstMonth == b.FFirstMonth && a.FFirstYear == b.FFirstYear && a.FMonths == b.FMonths;
    }
    friend bool operator!=(const TCalendarPeriod &a, const TCalendarPeriod &b) { return !(a == b); }

private:
    TCalendarPeriod(int firstMonth, int firstYear, int months)
        : FFirstMonth(firstMonth), FFirstYear(firstYear), FMonths(months)
    {
    }
    int Serial(int page) const { return FFirstYear * 12 + FFirstMonth - 1 + page; }

    int FFirstMonth;
    int FFirstYear;
    int FMonths;
};
