#pragma once

#include "TStoreDialog.h"

class TNoxDsgStringGrid;

/// "Eigene Termine": every appointment in date order, with its one-off and
/// active flags toggled by a click on their boxes; new, edit and delete.
/// Closes with OK when anything changed (the caller redraws), else Cancel.
///
/// The button row keeps room on its left, after the help button, for more
/// buttons: AddBarButton puts one there (the window widens when needed, the
/// occasion column with it). "Importieren..." and "Exportieren..." sit there.
class TDLG_Termine : public TStoreDialog
{
    Q_OBJECT

public:
    explicit TDLG_Termine(TSQLiteDatabase &db, QWidget *owner = nullptr);

    /// Whether an appointment was added, changed, toggled or deleted.
    bool ChangeTermine() const { return FChangeTermine; }
    /// A further button left in the button row, after the help button and
    /// those added before.
    TVistaQuadButton *AddBarButton(const QString &name, const QString &caption);
    /// Refills the grid from the database (also for callers that changed
    /// the table, e.g. by an import); marks nothing as changed.
    void LoadTermine();
    /// Marks the appointments as changed, so the dialog closes with OK.
    void SetChangeTermine() { FChangeTermine = true; }

    void reject() override;

private:
    QString GetSelectedTerminID() const;
    QString TerminID(int row) const;
    void SelectTermin(const QString &terminID);
    void EditTermin(const QString &terminID);
    void EditSelected();
    void DeleteSelected();
    void ImportTermine();
    void ToggleFlag(int row, int col);
    /// Enables "Bearbeiten" and "Löschen" by the selected row.
    void UpdateActions();
    void LayoutButtonBar();

    bool FChangeTermine = false;
    TNoxDsgStringGrid *StringGrid_Termine;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Termin_New;
    TVistaQuadButton *Button_Termin_Edit;
    TVistaQuadButton *Button_Termin_Delete;
    TVistaQuadButton *Button_Close;
    TVistaQuadButton *Button_Termin_Import;
    TVistaQuadButton *Button_Termin_Export;
    QList<TVistaQuadButton *> FExtraButtons;
};
