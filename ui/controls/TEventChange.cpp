/*
 * Keeps one control registered with at most one menu designer and calls OnChange whenever it
 * attaches, so the control takes the designer's colours at once.
 */
#include "TEventChange.h"

#include "TNoxMenuDesigner.h"

TEventChange::TEventChange(std::function<void(TNoxMenuDesigner *)> onChange)
    : OnChange(std::move(onChange))
{
}

TEventChange::~TEventChange()
{
    Detach();
}

void TEventChange::Attach(TNoxMenuDesigner *designer)
{
    // Attaching the same designer again skips Detach, but still registers and calls OnChange. A
    // null designer only detaches.
    if (FDesigner != designer)
        Detach();
    FDesigner = designer;
    if (!designer)
        return;
    designer->AddChangeEvent(this);
    if (OnChange)
        OnChange(designer);
}

void TEventChange::Detach()
{
    // FDesigner is a QPointer, so a destroyed designer reads as null here and is not called.
    if (FDesigner)
        FDesigner->DeleteChangeEvent(this);
    FDesigner = nullptr;
}

TNoxMenuDesigner *TEventChange::Designer() const
{
    return FDesigner;
}
