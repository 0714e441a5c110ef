#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

/// A font of the family whose cell height (ascent + descent, internal
/// leading included) is as near as possible to cellHeight pixels. The
/// program's font heights are cell heights, not em sizes. Every renderer
/// takes its fonts from here, so the one font rule holds for all of them:
/// a family that is empty, blank or names no installed face (see
/// InstalledFontOrArial) draws in "Arial".
QFont CellHeightFont(const QString &family, int cellHeight, bool bold = false, bool italic = false);

/// The cell height a font of CellHeightFont was asked for, or its measured
/// cell height for any other font.
int AskedCellHeight(const QFont &font);

/// Whether a face of that name is installed. "Arial", "Times New Roman" and
/// "Courier New" count as installed: the system maps them to faces of the
/// same metrics.
bool IsFontInstalled(const QString &family);

/// The family when it is installed, otherwise "Arial" (also for an empty
/// or blank name, control characters or any name no face carries).
QString InstalledFontOrArial(const QString &family);

/// The installed font families for the font lists of the windows, sorted,
/// without the system's private ones, with "Arial", "Times New Roman" and
/// "Courier New" when the system maps them to faces of the same metrics.
QStringList InstalledFontFamilies();
