#pragma once

#include "TStoreDialog.h"

/// Creates a new, empty picture archive (no identifier given) or renames one.
/// Closes with OK after the name was saved; GetArchivID then gives the new
/// archive's identifier.
class TDLG_Archiv_Name : public TStoreDialog
{
    Q_OBJECT

public:
    TDLG_Archiv_Name(TSQLiteDatabase &db, const QString &archivID, QWidget *owner = nullptr);

    QString GetArchivID() const { return FArchivID; }
    /// The name field's text as typed.
    QString GetArchivName() const;

private:
    void Button_SaveClick();

    QString FArchivID;
    TNoxDsgEdit *Edit_Name;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Save;
    TVistaQuadButton *Button_Cancel;
};
