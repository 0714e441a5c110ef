#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/// The countries whose public holidays the calendar knows.
enum class THolidayCountry { Germany, Austria, Switzerland };

/// Holiday regions, one number each, in the order of the settings dialog:
/// 0 "Kein Bundesland", 1..16 the German federal states, 17 all of them (the
/// numbers the settings file keeps under Region); then Austria's nine Länder
/// by official number (AT-1 Burgenland .. AT-9 Wien), then Switzerland's 26
/// Kantone by their German names (Aargau .. Zürich). The foreign numbers are
/// never written to a file: their ISO 3166-2 codes are.
constexpr int GermanRegionCount = 18;
constexpr int AllGermanRegions = 17;
constexpr int AustrianRegionFirst = GermanRegionCount;
constexpr int AustrianRegionCount = 9;
constexpr int SwissRegionFirst = AustrianRegionFirst + AustrianRegionCount;
constexpr int SwissRegionCount = 26;
constexpr int HolidayRegionCount = SwissRegionFirst + SwissRegionCount;

/// The region's name as the settings dialog lists it ("Kein Bundesland",
/// "Bayern", "Wien", "Luzern"); empty for other numbers.
QString HolidayRegionName(int region);

/// The country of a region number (Germany for numbers outside the list).
THolidayCountry HolidayRegionCountry(int region);

/// The German name of the country ("Deutschland", "Österreich", "Schweiz").
QString HolidayCountryName(THolidayCountry country);

/// The ISO 3166-2 code of a region ("DE-BY", "AT-9", "CH-ZH"); empty for 0,
/// 17 and numbers outside the list, which have none.
QString HolidayRegionCode(int region);

/// The region of an ISO 3166-2 code, upper or lower case; -1 for an unknown code.
int HolidayRegionOfCode(const QString &code);

/// Every code in region order: DE-BW .. DE-TH, AT-1 .. AT-9, CH-AG .. CH-ZH.
QStringList HolidayRegionCodes();

/// Easter Sunday of the year (Gregorian calendar); a null date if the date
/// cannot be formed.
QDate EasterSunday(quint16 year);

/// The public holiday (or memorial Sunday) on that date in the region, by its
/// local name, or an empty string.
QString HolidayName(const QDate &date, int region);

/// The holiday as the date picker's month calendar names it: HolidayName,
/// with 1 May called "Tag der Arbeit".
QString CalendarHolidayName(const QDate &date, int region);
