#pragma once

#include "Output_PrintCheck.h"

#include <QList>
#include <QString>

class QWidget;

/// The name of the mark a tile gets when the check before printing found
/// something on its page.
inline constexpr const char *CheckMarkName = "Label_CheckMark";

/// Shows the findings on the tiles (in page order): a mark in the corner of
/// each tile with findings, its lines as the mark's tool tip. Tiles without
/// findings lose an earlier mark.
void ShowCheckMarks(const QList<QWidget *> &tiles, const QList<TPrintFinding> &findings);

/// What the window says after the check: the findings one per line, or
/// that there is nothing to mend.
QString CheckReport(const QList<TPrintFinding> &findings);
