#pragma once

#include "TListDialogs.h"
#include "Unit_StoreProjekte.h"

/// Picks a year project (PM_CALENDAR, tab_projekte) or a title page
/// (PM_COVER, tab_cover) to open, and deletes entries on request. The dialog
/// opens nothing itself:
///
///     TDLG_Projekt_Open dialog(db, TProjektMode::PM_COVER, this);
///     if (dialog.exec() == QDialog::Accepted && !dialog.GetProjektID().isEmpty())
///         LoadCover(db, dialog.GetProjektID());
///
/// Accepted after "Öffnen", a double click on an entry, or Enter anywhere in
/// the dialog (then possibly with nothing selected: an empty identifier).
class TDLG_Projekt_Open : public TListOpenDialog
{
    Q_OBJECT

public:
    TDLG_Projekt_Open(TSQLiteDatabase &db, TProjektMode mode, QWidget *owner = nullptr);

    /// Projekt_ID or Cover_ID of the selected entry; empty when none is.
    QString GetProjektID() const;
    TProjektMode ProjektMode() const { return FProjektMode; }

protected:
    void LoadList() override;
    void OpenClick() override;
    bool DeleteEntry(const QString &id) override;
    QString DeleteQuestion() const override;
    QString DeleteFailedText() const override;

private:
    const TProjektMode FProjektMode;
};
