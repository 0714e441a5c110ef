#pragma once

#include "TMenuColors.h"

#include <QList>
#include <QObject>

class TEventChange;

/// Holds the colour scheme of a window's popup menus and tool bars and tells
/// every linked control when it changes.
class TNoxMenuDesigner : public QObject
{
    Q_OBJECT

public:
    enum TMenuDesign { mdBLUE, mdSILVER, mdSAND, mdFLAT, mdMODERN, mdOFFICE, mdWINDOWS10 };
    Q_ENUM(TMenuDesign)

    explicit TNoxMenuDesigner(QObject *parent = nullptr);

    TMenuDesign MenuDesign() const { return FMenuDesign; }
    /// Loads the scheme of that name and notifies.
    void SetMenuDesign(TMenuDesign design);
    const TMenuColors &MenuColors() const { return FMenuColors; }
    /// Copies all 28 colours and notifies.
    void SetMenuColors(const TMenuColors &colors);

    void SetBlueColors() { LoadScheme(mdBLUE); }
    void SetSilverColors() { LoadScheme(mdSILVER); }
    void SetSandColors() { LoadScheme(mdSAND); }
    void SetFlatColors() { LoadScheme(mdFLAT); }
    void SetModernColors() { LoadScheme(mdMODERN); }
    void SetOfficeColors() { LoadScheme(mdOFFICE); }
    void SetWindows10Colors() { LoadScheme(mdWINDOWS10); }

    /// Links are called in registration order; the designer does not own them.
    void AddChangeEvent(TEventChange *link);
    void DeleteChangeEvent(TEventChange *link);

    /// The colours of one built-in scheme.
    static TMenuColors SchemeColors(TMenuDesign design);

signals:
    void OnChange(TNoxMenuDesigner *sender);

private:
    void LoadScheme(TMenuDesign design);
    void Notify();

    TMenuDesign FMenuDesign = mdBLUE;
    TMenuColors FMenuColors;
    QList<TEventChange *> FChangeEventList;
};
