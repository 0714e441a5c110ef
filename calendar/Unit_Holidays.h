#pragma once

#include <QDate>
#include <QString>

/// Number of holiday regions: 0 none, 1..16 the federal states, 17 all.
constexpr int HolidayRegionCount = 18;

/// The region's name as the settings dialog lists it ("Kein Bundesland" ..
/// "Alle Bundesländer"); empty for other numbers.
QString HolidayRegionName(int region);

/// Easter Sunday of the year (Gregorian calendar); a null date if the date
/// cannot be formed.
QDate EasterSunday(quint16 year);

/// The German public holiday (or memorial Sunday) on that date in the region,
/// or an empty string.
QString HolidayName(const QDate &date, int region);
