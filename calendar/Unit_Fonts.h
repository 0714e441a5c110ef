#pragma once

#include <QFont>
#include <QString>

/// A font of the family whose cell height (ascent + descent, internal
/// leading included) is as near as possible to cellHeight pixels. The
/// program's font heights are cell heights, not em sizes.
QFont CellHeightFont(const QString &family, int cellHeight, bool bold = false, bool italic = false);

/// The cell height a font of CellHeightFont was asked for, or its measured
/// cell height for any other font.
int AskedCellHeight(const QFont &font);
