#pragma once

#include "TStoreDialog.h"
#include "Unit_TerminImport.h"

class QLabel;
class TNoxDsgGroupBox;
class TNoxDsgStringGrid;

/// "Termine importieren": what a calendar or address book holds, entry by
/// entry, before anything is written. Each entry has a box that says whether
/// it is taken; entries that cannot be taken (already present, no date, a
/// repetition the program cannot keep) show why and keep their box empty.
/// "Übernehmen" writes the ticked entries in one transaction and closes with
/// OK; "Abbrechen" writes nothing.
class TDLG_Termin_Import : public TStoreDialog
{
    Q_OBJECT

public:
    TDLG_Termin_Import(TSQLiteDatabase &db, TImportPreview preview, QWidget *owner = nullptr);

    /// The preview with the user's ticks.
    const TImportPreview &Preview() const { return FPreview; }
    /// What the write did; only meaningful after OK.
    const TImportResult &Result() const { return FResult; }

private:
    void FillGrid();
    void ToggleTake(int row);
    void SetAllTake(bool take);
    void ShowCounts();
    void SaveImport();

    TImportPreview FPreview;
    TImportResult FResult;
    QLabel *Label_Datei;
    TNoxDsgGroupBox *GroupBox_Eintraege;
    TNoxDsgStringGrid *StringGrid_Import;
    QLabel *Label_Counts;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_All;
    TVistaQuadButton *Button_None;
    TVistaQuadButton *Button_Import;
    TVistaQuadButton *Button_Cancel;
};

/// "Importieren..." of the appointment list: asks for a calendar or address
/// book, shows what it holds, writes what the user keeps ticked and reports
/// the counts taken and skipped. Every failure is a message naming the file,
/// with nothing written. Returns the number of appointments written.
int ImportTermineFromFile(TSQLiteDatabase &db, QWidget *owner);

/// "Exportieren...": writes every appointment into one calendar file (.ics)
/// the user names, and reports how many were written.
void ExportTermineToFile(TSQLiteDatabase &db, QWidget *owner);
