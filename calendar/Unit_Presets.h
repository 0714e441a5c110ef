#pragma once

#include "Unit_Var.h"

/// Number of built-in presets (1..PresetCount).
constexpr int PresetCount = 10;

/// Overwrites the design record with preset 1..10; any other number changes
/// nothing. Returns whether a preset was applied.
bool ApplyPreset(TDesignData &design, int preset);

/// The preset's name ("Standard", "Sandy", ...), empty for other numbers.
QString PresetName(int preset);

/// The preset shown by the swatch with this tag 0..9, or 0.
int PresetForSwatchTag(int tag);
