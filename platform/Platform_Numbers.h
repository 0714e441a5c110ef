#pragma once

#include <QString>

/// A number as the program's messages show it: German decimal comma, the
/// given count of decimals ("900,0"), whatever the system's language.
QString GermanNumber(double value, int decimals);
