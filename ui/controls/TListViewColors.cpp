/*
 * Holds the fourteen colours of the designer string grid, filled one by one or all at once from a
 * built-in style table, and sends OnChangeColors after every change.
 */
#include "TListViewColors.h"

#include "NoxColorTables.h"

TListViewColors::TListViewColors(QObject *parent)
    : QObject(parent)
{
    // A new set is all black until SetColor or SetStyle fills it.
    for (QColor &c : FColors)
        c = QColor(0, 0, 0);
}

void TListViewColors::SetColor(TRole role, const QColor &color)
{
    FColors[role] = color;
    emit OnChangeColors();
}

void TListViewColors::SetStyle(TDSGStyle style)
{
    FStyle = style;
    const NoxColorTables::TListViewStyleColors &s = NoxColorTables::ListViewStyles[style];
    // The order here must match TRole: four header colours, bar, selected bar and focused bar
    // pairs, line, focused line and the two mods colours, fourteen in all.
    const QRgb values[RoleCount] = {s.Header[0], s.Header[1], s.Header[2], s.Header[3],
                                    s.Bar[0], s.Bar[1], s.BarSelected[0], s.BarSelected[1],
                                    s.BarFocused[0], s.BarFocused[1], s.Line, s.LineFocused,
                                    s.Mods[0], s.Mods[1]};
    for (int i = 0; i < RoleCount; ++i)
        FColors[i] = QColor(values[i]);
    // All roles change first, so listeners get one signal for the whole style.
    emit OnChangeColors();
}
