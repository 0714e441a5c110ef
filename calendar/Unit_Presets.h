#pragma once

#include "Unit_Var.h"

#include <QImage>
#include <QSize>

/// Number of built-in presets (1..PresetCount).
constexpr int PresetCount = 10;

/// Overwrites the design record with preset 1..10; any other number changes
/// nothing. Returns whether a preset was applied.
bool ApplyPreset(TDesignData &design, int preset);

/// The preset's name ("Standard", "Sandy", ...), empty for other numbers.
QString PresetName(int preset);

/// The preset shown by the swatch with this tag 0..9, or 0.
int PresetForSwatchTag(int tag);

/// A small picture of the preset: a whole month sheet in the preset's design,
/// drawn by the month renderer at the given size (the designer panel's
/// swatches), so a swatch always shows what the preset gives.
QImage PresetTile(int preset, const QSize &size, const TProgramOptions &options);
