#pragma once

// The regions of the holiday calculator, for its own sources: the part of each
// ISO 3166-2 code after the country and the name the settings dialog shows.

#include "Unit_Holidays.h"

#include <array>

namespace HolidayRegions {

struct TRegion
{
    const char *Code;     ///< after "DE-", "AT-" or "CH-"
    const char16_t *Name;
};

/// Regions 1..16, in the order of the settings dialog.
constexpr std::array<TRegion, 16> GermanStates = {{
    {"BW", u"Baden-Württemberg"}, {"BY", u"Bayern"}, {"BE", u"Berlin"}, {"BB", u"Brandenburg"},
    {"HB", u"Bremen"}, {"HH", u"Hamburg"}, {"HE", u"Hessen"}, {"MV", u"Mecklenburg-Vorpommern"},
    {"NI", u"Niedersachsen"}, {"NW", u"Nordrhein-Westfalen"}, {"RP", u"Rheinland-Pfalz"},
    {"SL", u"Saarland"}, {"SN", u"Sachsen"}, {"ST", u"Sachsen-Anhalt"}, {"SH", u"Schleswig-Holstein"},
    {"TH", u"Thüringen"},
}};

/// Austria's Länder by their official numbers.
constexpr std::array<TRegion, AustrianRegionCount> AustrianStates = {{
    {"1", u"Burgenland"}, {"2", u"Kärnten"}, {"3", u"Niederösterreich"}, {"4", u"Oberösterreich"},
    {"5", u"Salzburg"}, {"6", u"Steiermark"}, {"7", u"Tirol"}, {"8", u"Vorarlberg"}, {"9", u"Wien"},
}};

/// Switzerland's Kantone, alphabetical by German name as a user looks for them.
constexpr std::array<TRegion, SwissRegionCount> SwissCantons = {{
    {"AG", u"Aargau"}, {"AR", u"Appenzell Ausserrhoden"}, {"AI", u"Appenzell Innerrhoden"},
    {"BL", u"Basel-Landschaft"}, {"BS", u"Basel-Stadt"}, {"BE", u"Bern"}, {"FR", u"Freiburg"},
    {"GE", u"Genf"}, {"GL", u"Glarus"}, {"GR", u"Graubünden"}, {"JU", u"Jura"}, {"LU", u"Luzern"},
    {"NE", u"Neuenburg"}, {"NW", u"Nidwalden"}, {"OW", u"Obwalden"}, {"SH", u"Schaffhausen"},
    {"SZ", u"Schwyz"}, {"SO", u"Solothurn"}, {"SG", u"St. Gallen"}, {"TI", u"Tessin"},
    {"TG", u"Thurgau"}, {"UR", u"Uri"}, {"VD", u"Waadt"}, {"VS", u"Wallis"}, {"ZG", u"Zug"},
    {"ZH", u"Zürich"},
}};

} // namespace HolidayRegions

/// The holiday of an Austrian or Swiss region on that date, or an empty string.
QString AlpineHolidayName(const QDate &date, int region);
