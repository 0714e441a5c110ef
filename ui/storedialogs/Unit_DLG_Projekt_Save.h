#pragma once

#include "TListDialogs.h"
#include "Unit_StoreProjekte.h"

/// Asks where to save a year project (PM_CALENDAR) or a title page
/// (PM_COVER): under a new name, or over an existing entry. The dialog writes
/// nothing itself:
///
///     TDLG_Projekt_Save dialog(db, TProjektMode::PM_CALENDAR, this);
///     if (dialog.exec() == QDialog::Accepted) {
///         projekt.Projekt_ID = dialog.GetProjektID();  // empty: a new project
///         projekt.Name = dialog.GetProjektName();      // empty: overwrite
///         SaveProjekt(db, projekt);
///     }
class TDLG_Projekt_Save : public TListSaveDialog
{
    Q_OBJECT

public:
    TDLG_Projekt_Save(TSQLiteDatabase &db, TProjektMode mode, QWidget *owner = nullptr);

    /// The selected entry's Projekt_ID or Cover_ID while "Projekt speichern
    /// unter" is chosen; empty otherwise.
    QString GetProjektID() const { return ChosenID(); }
    /// The name as typed while "Als neues Projekt speichern" is chosen and
    /// the name is not blank; empty otherwise.
    QString GetProjektName() const { return ChosenName(); }
    TProjektMode ProjektMode() const { return FProjektMode; }

protected:
    void SaveClick() override;

private:
    const TProjektMode FProjektMode;
};

/// The (identifier, name) entries of the mode's list as the dialogs show them.
QList<QPair<QString, QString>> ProjektListEntries(TSQLiteDatabase &db, TProjektMode mode);
