/*
 * Keeps thirteen tab colours, four bands for each of three states plus the outline. Every setter
 * emits OnChangeColors on its own, so a bulk change such as SetDefaultColors or AssignTo sends one
 * signal per colour.
 */
#include "TNoxTabColors.h"

#include "NoxColorTables.h"

TNoxTabColors::TNoxTabColors(QObject *parent)
    : QObject(parent)
{
    SetDefaultColors();
}

void TNoxTabColors::SetTabColor(int band, const QColor &color)
{
    // Slot clamps the band, so band 0 writes band 1 and band 9 writes band 4.
    FTabColor[Slot(band)] = color;
    emit OnChangeColors();
}

void TNoxTabColors::SetTabActive(int band, const QColor &color)
{
    FTabActive[Slot(band)] = color;
    emit OnChangeColors();
}

void TNoxTabColors::SetTabOver(int band, const QColor &color)
{
    FTabOver[Slot(band)] = color;
    emit OnChangeColors();
}

void TNoxTabColors::SetLineColor(const QColor &color)
{
    FLineColor = color;
    emit OnChangeColors();
}

void TNoxTabColors::SetDefaultColors()
{
    using namespace NoxColorTables;
    for (int band = 1; band <= 4; ++band) {
        // The default tables are indexed from 0, the bands from 1.
        SetTabColor(band, QColor(TabDefaultColor[band - 1]));
        SetTabActive(band, QColor(TabDefaultActive[band - 1]));
        SetTabOver(band, QColor(TabDefaultOver[band - 1]));
    }
    SetLineColor(QColor(TabDefaultLine));
}

void TNoxTabColors::AssignTo(TNoxTabColors *target) const
{
    for (int band = 1; band <= 4; ++band) {
        target->SetTabColor(band, TabColor(band));
        target->SetTabActive(band, TabActive(band));
        target->SetTabOver(band, TabOver(band));
    }
    target->SetLineColor(FLineColor);
}
