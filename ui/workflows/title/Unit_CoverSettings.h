#pragma once

#include "Unit_StoreCover.h"

#include <QString>

class TIniFile;

/// The title page dialog's state in the settings file (section COVER), kept
/// from one opening to the next.

/// The state of a first opening: "Lumisto " and the year as title, Arial,
/// black, size "150", layout 1, no photos, no credit line.
TCoverRecord DefaultCoverSettings(int year);

/// Reads the section: missing keys take the defaults of DefaultCoverSettings,
/// a font that is not installed becomes "Arial", a size outside 0..2 becomes
/// 1, a layout outside 1..4 becomes 1, an unreadable colour black.
TCoverRecord LoadCoverSettings(const TIniFile &ini, int year);

/// Writes every key of the section, in the order Title, SubTitle, FontName,
/// FontColor, FontSize, Picture1, Picture2, Layout, Copyright.
void SaveCoverSettings(TIniFile &ini, const TCoverRecord &cover);
