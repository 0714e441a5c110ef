// Public holidays of Austria's Länder and Switzerland's Kantone.
//
// Austria: the days of rest of the Arbeitsruhegesetz (§ 7), the same in every
// Land. The Landespatrone (Josef, Florian, Rupert, Martin, Leopold) and
// 10 October in Kärnten are school holidays only, Karfreitag was a day off only
// for members of some churches (until 2018); none of them is shown.
//
// Switzerland: the 1 August of the Federal Constitution (a day off since 1994)
// and the days each Kanton's law makes public holidays or days of rest for the
// whole Kanton. Days kept only in some districts or parishes (the Catholic days
// of Aargau, Freiburg and Solothurn, Mauritius in Appenzell Innerrhoden),
// half days and days off by custom only (Berchtoldstag in Zürich) are left out.

#include "HolidayRegionTable.h"

#include <stdexcept>

namespace {
using namespace HolidayRegions;

constexpr bool SameCode(const char *a, const char *b)
{
    return a[0] == b[0] && a[1] == b[1];
}

// The Kantone named in a list such as "BE BL ZH" as one bit each; a name that
// is no Kanton stops the build.
constexpr quint32 Kantone(const char *codes)
{
    quint32 mask = 0;
    for (int i = 0;; i += 3) {
        bool found = false;
        for (size_t c = 0; c < SwissCantons.size(); ++c)
            if (SameCode(SwissCantons[c].Code, codes + i)) {
                mask |= 1u << c;
                found = true;
            }
        if (!found)
            throw std::logic_error("no such Kanton");
        if (codes[i + 2] == '\0')
            return mask;
    }
}

constexpr quint32 AllKantone = (1u << SwissRegionCount) - 1;

// How the date of a holiday is found in a year.
enum class TDay {
    Fixed,          ///< Month, Day
    Easter,         ///< Day days after Easter Sunday (negative: before)
    NaefelserFahrt, ///< first Thursday of April, a week later when that is Holy Thursday
    GenevaFast,     ///< Thursday after the first Sunday of September
    FederalFast,    ///< third Sunday of September
    FastMonday,     ///< the Monday after it
};

// Years in which a day is not kept although its date comes round.
enum class TOnly {
    Always,
    Monday,                ///< only when the date is a Monday (Neuenburg)
    NotTuesdayOrSaturday,  ///< not when Christmas is a Monday or a Friday
};

struct THoliday
{
    const char16_t *Name;
    TDay Day;
    int Month;
    int Offset;          ///< day of the month, or days after Easter
    quint32 Cantons;     ///< the Kantone that keep it; unused for Austria
    int FromYear;
    TOnly Only;
};

// Moving feasts first: where two holidays meet, the earlier entry names the day.
constexpr THoliday AustrianHolidays[] = {
    {u"Ostersonntag", TDay::Easter, 0, 0, 0, 1, TOnly::Always},
    {u"Ostermontag", TDay::Easter, 0, 1, 0, 1, TOnly::Always},
    {u"Christi Himmelfahrt", TDay::Easter, 0, 39, 0, 1, TOnly::Always},
    {u"Pfingstsonntag", TDay::Easter, 0, 49, 0, 1, TOnly::Always},
    {u"Pfingstmontag", TDay::Easter, 0, 50, 0, 1, TOnly::Always},
    {u"Fronleichnam", TDay::Easter, 0, 60, 0, 1, TOnly::Always},
    {u"Neujahr", TDay::Fixed, 1, 1, 0, 1, TOnly::Always},
    {u"Heilige Drei Könige", TDay::Fixed, 1, 6, 0, 1, TOnly::Always},
    {u"Staatsfeiertag", TDay::Fixed, 5, 1, 0, 1, TOnly::Always},
    {u"Mariä Himmelfahrt", TDay::Fixed, 8, 15, 0, 1, TOnly::Always},
    // A day of rest since the amendment of 1967.
    {u"Nationalfeiertag", TDay::Fixed, 10, 26, 0, 1967, TOnly::Always},
    {u"Allerheiligen", TDay::Fixed, 11, 1, 0, 1, TOnly::Always},
    // Restored as a holiday in 1955.
    {u"Mariä Empfängnis", TDay::Fixed, 12, 8, 0, 1955, TOnly::Always},
    {u"Christtag", TDay::Fixed, 12, 25, 0, 1, TOnly::Always},
    {u"Stefanitag", TDay::Fixed, 12, 26, 0, 1, TOnly::Always},
};

constexpr THoliday SwissHolidays[] = {
    {u"Karfreitag", TDay::Easter, 0, -2,
     Kantone("AG AR AI BL BS BE FR GE GL JU LU NE NW OW SH SZ SO SG TG UR VD ZG ZH"), 1, TOnly::Always},
    {u"Ostersonntag", TDay::Easter, 0, 0, AllKantone, 1, TOnly::Always},
    {u"Ostermontag", TDay::Easter, 0, 1, Kantone("AR AI BL BS BE GE GL GR JU LU SH SZ SG TI TG UR VD ZH"), 1,
     TOnly::Always},
    {u"Auffahrt", TDay::Easter, 0, 39, AllKantone, 1, TOnly::Always},
    {u"Pfingstsonntag", TDay::Easter, 0, 49, AllKantone, 1, TOnly::Always},
    {u"Pfingstmontag", TDay::Easter, 0, 50, Kantone("AR AI BL BS BE GE GL GR JU LU SH SZ SG TI TG UR VD ZH"), 1,
     TOnly::Always},
    {u"Fronleichnam", TDay::Easter, 0, 60, Kantone("AI JU LU NE NW OW SZ TI UR VS ZG"), 1, TOnly::Always},
    {u"Neujahr", TDay::Fixed, 1, 1, AllKantone, 1, TOnly::Always},
    {u"Berchtoldstag", TDay::Fixed, 1, 2, Kantone("BE JU LU TG VD"), 1, TOnly::Always},
    {u"Berchtoldstag", TDay::Fixed, 1, 2, Kantone("NE"), 1, TOnly::Monday},
    {u"Heilige Drei Könige", TDay::Fixed, 1, 6, Kantone("SZ TI UR"), 1, TOnly::Always},
    {u"Jahrestag der Republik", TDay::Fixed, 3, 1, Kantone("NE"), 1, TOnly::Always},
    {u"Josefstag", TDay::Fixed, 3, 19, Kantone("NW SZ TI UR VS"), 1, TOnly::Always},
    {u"Näfelser Fahrt", TDay::NaefelserFahrt, 4, 0, Kantone("GL"), 1, TOnly::Always},
    {u"Tag der Arbeit", TDay::Fixed, 5, 1, Kantone("BL BS JU NE SH TI TG ZH"), 1, TOnly::Always},
    // The Kanton Jura exists since 1979.
    {u"Fest der Unabhängigkeit", TDay::Fixed, 6, 23, Kantone("JU"), 1979, TOnly::Always},
    {u"Peter und Paul", TDay::Fixed, 6, 29, Kantone("TI"), 1, TOnly::Always},
    {u"Bundesfeier", TDay::Fixed, 8, 1, AllKantone, 1994, TOnly::Always},
    {u"Mariä Himmelfahrt", TDay::Fixed, 8, 15, Kantone("AI JU LU NW OW SZ TI UR VS ZG"), 1, TOnly::Always},
    {u"Genfer Bettag", TDay::GenevaFast, 9, 0, Kantone("GE"), 1, TOnly::Always},
    {u"Eidgenössischer Bettag", TDay::FederalFast, 9, 0, AllKantone & ~Kantone("GE"), 1, TOnly::Always},
    {u"Bettagsmontag", TDay::FastMonday, 9, 0, Kantone("VD"), 1, TOnly::Always},
    {u"Bruder Klaus", TDay::Fixed, 9, 25, Kantone("OW"), 1, TOnly::Always},
    {u"Allerheiligen", TDay::Fixed, 11, 1, Kantone("AI GL JU LU NW OW SZ SG TI UR VS ZG"), 1, TOnly::Always},
    {u"Mariä Empfängnis", TDay::Fixed, 12, 8, Kantone("AI LU NW OW SZ TI UR VS ZG"), 1, TOnly::Always},
    {u"Weihnachtstag", TDay::Fixed, 12, 25, AllKantone, 1, TOnly::Always},
    {u"Stephanstag", TDay::Fixed, 12, 26, Kantone("BL BS BE GL GR LU SH SZ SG TI TG ZH"), 1, TOnly::Always},
    {u"Stephanstag", TDay::Fixed, 12, 26, Kantone("AR AI UR"), 1, TOnly::NotTuesdayOrSaturday},
    {u"Stephanstag", TDay::Fixed, 12, 26, Kantone("NE"), 1, TOnly::Monday},
    {u"Wiederherstellung der Republik", TDay::Fixed, 12, 31, Kantone("GE"), 1, TOnly::Always},
};

// The n-th (1-based) weekday of a month.
QDate NthWeekday(int year, int month, int weekday, int n)
{
    const QDate first(year, month, 1);
    return first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (n - 1));
}

QDate DateIn(const THoliday &holiday, int year, const QDate &easter)
{
    switch (holiday.Day) {
    case TDay::Fixed:
        return QDate(year, holiday.Month, holiday.Offset);
    case TDay::Easter:
        return easter.isValid() ? easter.addDays(holiday.Offset) : QDate();
    case TDay::NaefelserFahrt: {
        const QDate thursday = NthWeekday(year, 4, Qt::Thursday, 1);
        return easter.isValid() && thursday == easter.addDays(-3) ? thursday.addDays(7) : thursday;
    }
    case TDay::GenevaFast:
        return NthWeekday(year, 9, Qt::Sunday, 1).addDays(4);
    case TDay::FederalFast:
        return NthWeekday(year, 9, Qt::Sunday, 3);
    case TDay::FastMonday:
        return NthWeekday(year, 9, Qt::Sunday, 3).addDays(1);
    }
    return {};
}

bool KeptOn(TOnly only, const QDate &date)
{
    switch (only) {
    case TOnly::Always:
        return true;
    case TOnly::Monday:
        return date.dayOfWeek() == Qt::Monday;
    case TOnly::NotTuesdayOrSaturday:
        return date.dayOfWeek() != Qt::Tuesday && date.dayOfWeek() != Qt::Saturday;
    }
    return false;
}

template <size_t N>
QString FirstKept(const THoliday (&table)[N], const QDate &date, quint32 canton)
{
    const QDate easter = EasterSunday(quint16(date.year()));
    for (const THoliday &holiday : table) {
        if (date.year() < holiday.FromYear || (canton && !(holiday.Cantons & canton)))
            continue;
        if (DateIn(holiday, date.year(), easter) == date && KeptOn(holiday.Only, date))
            return QString::fromUtf16(holiday.Name);
    }
    return {};
}
} // namespace

QString AlpineHolidayName(const QDate &date, int region)
{
    if (!date.isValid())
        return {};
    switch (HolidayRegionCountry(region)) {
    case THolidayCountry::Austria:
        return FirstKept(AustrianHolidays, date, 0);
    case THolidayCountry::Switzerland:
        return FirstKept(SwissHolidays, date, 1u << (region - SwissRegionFirst));
    case THolidayCountry::Germany:
        break;
    }
    return {};
}
