/*
 * Keeps one set of menu colours, filled from a built-in scheme or copied whole. After each change
 * it calls every linked TEventChange in list order and then emits OnChange. Links join through
 * AddChangeEvent and leave through DeleteChangeEvent; the designer keeps only their pointers.
 */
#include "TNoxMenuDesigner.h"

#include "NoxColorTables.h"
#include "TEventChange.h"

TNoxMenuDesigner::TNoxMenuDesigner(QObject *parent)
    : QObject(parent)
    , FMenuColors(SchemeColors(mdBLUE))
{
}

// Reads MenuSchemes role by role, with one row per role and one column per design, so the enum
// value picks the column.
TMenuColors TNoxMenuDesigner::SchemeColors(TMenuDesign design)
{
    TMenuColors colors;
    for (int role = 0; role < TMenuColors::RoleCount; ++role)
        colors.SetColor(TMenuColors::TRole(role), QColor(NoxColorTables::MenuSchemes[role][design]));
    return colors;
}

void TNoxMenuDesigner::SetMenuDesign(TMenuDesign design)
{
    FMenuDesign = design;
    LoadScheme(design);
}

void TNoxMenuDesigner::SetMenuColors(const TMenuColors &colors)
{
    FMenuColors = colors;
    Notify();
}

// Unlike SetMenuDesign, this leaves FMenuDesign as it was, so the Set...Colors helpers change the
// colours without changing MenuDesign().
void TNoxMenuDesigner::LoadScheme(TMenuDesign design)
{
    FMenuColors = SchemeColors(design);
    Notify();
}

void TNoxMenuDesigner::AddChangeEvent(TEventChange *link)
{
    // Null and duplicate links are ignored, so each link is called once per change.
    if (link && !FChangeEventList.contains(link))
        FChangeEventList.append(link);
}

void TNoxMenuDesigner::DeleteChangeEvent(TEventChange *link)
{
    FChangeEventList.removeAll(link);
}

void TNoxMenuDesigner::Notify()
{
    // A handler may unlink itself, so walk a copy.
    const QList<TEventChange *> links = FChangeEventList;
    // Links removed during the walk are skipped by the contains check; links added during it are
    // first called on the next change.
    for (TEventChange *link : links)
        if (FChangeEventList.contains(link) && link->OnChange)
            link->OnChange(this);
    emit OnChange(this);
}
