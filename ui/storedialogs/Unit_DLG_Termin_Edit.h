#pragma once

#include "TStoreDialog.h"
#include "Unit_Var.h"

class QLabel;
class TColorSquare;
class TNoxDatePickerEdit;
class TVistaQuadCheckBox;

/// Edits one appointment, or a new one when no identifier is given: date,
/// one-off flag, occasion (with a counter of the characters left), colour and
/// whether the sheets show it. Closes with OK after the appointment was saved.
class TDLG_Termin_Edit : public TStoreDialog
{
    Q_OBJECT

public:
    TDLG_Termin_Edit(TSQLiteDatabase &db, const QString &terminID, QWidget *owner = nullptr);

    /// The appointment's identifier; after saving a new one, its new identifier.
    QString GetTerminID() const { return FTerminID; }

    /// Collects what is missing; shows it and returns false, or returns true.
    bool CheckInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadTermin();
    bool SaveTermin();
    void ChooseColor();
    void Button_SaveClick();
    void Edit_AnlassChange();

    QString FTerminID;
    TNoxDatePickerEdit *DatePickerEdit_Datum;
    TVistaQuadCheckBox *CheckBox_Einmal;
    QLabel *Label_Einmal;
    TNoxDsgEdit *Edit_Anlass;
    QLabel *Label_Anlass_Count;
    TColorSquare *Shape_Farbe;
    TVistaQuadCheckBox *CheckBox_Aktiv;
    QLabel *Label_Aktiv;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Save;
    TVistaQuadButton *Button_Cancel;
};
