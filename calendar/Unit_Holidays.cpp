#include "Unit_Holidays.h"

#include "HolidayRegionTable.h"

#include <array>
#include <initializer_list>

namespace {
using namespace HolidayRegions;

constexpr int AllRegions = AllGermanRegions;

const QString &CountryPrefix(THolidayCountry country)
{
    static const QString prefixes[] = {QStringLiteral("DE-"), QStringLiteral("AT-"), QStringLiteral("CH-")};
    return prefixes[int(country)];
}

// The region's entry in its country's list; nothing for 0, 17 and numbers outside.
const TRegion *RegionEntry(int region)
{
    if (region >= 1 && region <= int(GermanStates.size()))
        return &GermanStates[size_t(region - 1)];
    if (region >= AustrianRegionFirst && region < SwissRegionFirst)
        return &AustrianStates[size_t(region - AustrianRegionFirst)];
    if (region >= SwissRegionFirst && region < HolidayRegionCount)
        return &SwissCantons[size_t(region - SwissRegionFirst)];
    return nullptr;
}

bool In(int region, std::initializer_list<int> regions)
{
    for (int r : regions)
        if (r == region)
            return true;
    return false;
}

// One holiday of the year's table. Entries of every region come first; the
// table order decides which name a date gets when two holidays meet.
struct THoliday
{
    QDate Date;
    const char16_t *Name;
};

// Whether a regional holiday (table index 13 and later) is kept in the region
// in that year. Law changes are by year.
bool RegionKeeps(int index, int region, int year)
{
    switch (index) {
    case 13: // Allerheiligen
        return In(region, {1, 2, 10, 11, 12, AllRegions});
    case 14: // Buß- und Bettag: a holiday everywhere until 1994
        return year < 1995 || In(region, {13, AllRegions});
    case 15: // Fronleichnam
        return In(region, {1, 2, 7, 10, 11, 12, AllRegions});
    case 16: // Heilige 3 Könige
        return In(region, {1, 2, 14, AllRegions});
    case 17: // Mariä Himmelfahrt
        return In(region, {2, 12, AllRegions});
    case 18: // Reformationstag: nationwide in 2017, four northern states from 2018
        return year == 2017 || In(region, {4, 8, 13, 14, 16, AllRegions})
            || (year >= 2018 && In(region, {5, 6, 9, 15}));
    case 19: // Internationaler Frauentag
        return (year >= 2019 && In(region, {3, AllRegions})) || (year >= 2023 && region == 8);
    case 20: // Weltkindertag
        return year >= 2019 && In(region, {16, AllRegions});
    case 21: // Tag der Befreiung, a one-time holiday in Berlin in 2020 and 2025
        return (year == 2020 || year == 2025) && In(region, {3, AllRegions});
    default:
        return false;
    }
}

constexpr int FirstRegional = 13;
constexpr int HolidayCount = 22;
constexpr int GermanUnity = 8;

// Whether a nationwide holiday (table index below 13) existed in that year.
bool NationwideKeeps(int index, int year)
{
    // Tag der Deutschen Einheit: 3 October from reunification in 1990.
    return index != GermanUnity || year >= 1990;
}

std::array<THoliday, HolidayCount> HolidayTable(int year)
{
    const QDate e = EasterSunday(quint16(year));
    const QDate christmas(year, 12, 25);
    const QDate a4 = christmas.dayOfWeek() == 7 ? QDate(year, 12, 18)
                                                : christmas.addDays(-christmas.dayOfWeek());
    return {{
        {e.addDays(-2), u"Karfreitag"},
        {e, u"Ostersonntag"},
        {e.addDays(1), u"Ostermontag"},
        {e.addDays(39), u"Christi Himmelfahrt"},
        {e.addDays(49), u"Pfingstsonntag"},
        {e.addDays(50), u"Pfingstmontag"},
        {QDate(year, 1, 1), u"Neujahr"},
        {QDate(year, 5, 1), u"Maifeiertag"},
        {QDate(year, 10, 3), u"Tag der Deutschen Einheit"},
        {christmas, u"1. Weihnachtsfeiertag"},
        {QDate(year, 12, 26), u"2. Weihnachtsfeiertag"},
        {a4.addDays(-28), u"Totensonntag"},
        {a4.addDays(-35), u"Volkstrauertag"},
        {QDate(year, 11, 1), u"Allerheiligen"},
        {a4.addDays(-32), u"Buß- und Bettag"},
        {e.addDays(60), u"Fronleichnam"},
        {QDate(year, 1, 6), u"Heilige 3 Könige"},
        {QDate(year, 8, 15), u"Mariä Himmelfahrt"},
        {QDate(year, 10, 31), u"Reformationstag"},
        {QDate(year, 3, 8), u"Internationaler Frauentag"},
        {QDate(year, 9, 20), u"Weltkindertag"},
        {QDate(year, 5, 8), u"Tag der Befreiung"},
    }};
}
} // namespace

QString HolidayRegionName(int region)
{
    if (region == 0)
        return QStringLiteral("Kein Bundesland");
    if (region == AllRegions)
        return QStringLiteral("Alle Bundesländer");
    const TRegion *entry = RegionEntry(region);
    return entry ? QString::fromUtf16(entry->Name) : QString();
}

THolidayCountry HolidayRegionCountry(int region)
{
    if (region >= AustrianRegionFirst && region < SwissRegionFirst)
        return THolidayCountry::Austria;
    if (region >= SwissRegionFirst && region < HolidayRegionCount)
        return THolidayCountry::Switzerland;
    return THolidayCountry::Germany;
}

QString HolidayCountryName(THolidayCountry country)
{
    switch (country) {
    case THolidayCountry::Austria:
        return QStringLiteral("Österreich");
    case THolidayCountry::Switzerland:
        return QStringLiteral("Schweiz");
    case THolidayCountry::Germany:
        break;
    }
    return QStringLiteral("Deutschland");
}

QString HolidayRegionCode(int region)
{
    const TRegion *entry = RegionEntry(region);
    return entry ? CountryPrefix(HolidayRegionCountry(region)) + QLatin1String(entry->Code) : QString();
}

int HolidayRegionOfCode(const QString &code)
{
    const QString wanted = code.trimmed().toUpper();
    for (int region = 0; region < HolidayRegionCount; ++region)
        if (RegionEntry(region) && HolidayRegionCode(region) == wanted)
            return region;
    return -1;
}

QStringList HolidayRegionCodes()
{
    QStringList codes;
    for (int region = 0; region < HolidayRegionCount; ++region)
        if (RegionEntry(region))
            codes << HolidayRegionCode(region);
    return codes;
}

QDate EasterSunday(quint16 year)
{
    // The general Gregorian computus (valid for every Gregorian year).
    const int y = year;
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day); // null for year 0, which has no date
}

QString HolidayName(const QDate &date, int region)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 0xFFFF)
        return {};
    if (HolidayRegionCountry(region) != THolidayCountry::Germany)
        return AlpineHolidayName(date, region);
    const auto table = HolidayTable(date.year());
    for (int index = 0; index < HolidayCount; ++index) {
        const THoliday &holiday = table[size_t(index)];
        if (holiday.Date != date)
            continue;
        // The first entry on the date decides, even when its region does not keep it.
        if (index < FirstRegional ? NationwideKeeps(index, date.year()) : RegionKeeps(index, region, date.year()))
            return QString::fromUtf16(holiday.Name);
        return {};
    }
    return {};
}

QString CalendarHolidayName(const QDate &date, int region)
{
    const QString name = HolidayName(date, region);
    return name == QLatin1String("Maifeiertag") ? QStringLiteral("Tag der Arbeit") : name;
}
