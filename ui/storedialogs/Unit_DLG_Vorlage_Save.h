#pragma once

#include "TListDialogs.h"

struct TDesignData;

/// Saves the design record as a new template or over a chosen one; closes
/// with OK after the save. The caller ignores the result.
class TDLG_Vorlage_Save : public TListSaveDialog
{
    Q_OBJECT

public:
    TDLG_Vorlage_Save(TSQLiteDatabase &db, const TDesignData &design, QWidget *owner = nullptr);

    /// Vorlage_ID of the selected entry while "Vorlage speichern unter" is
    /// chosen; empty otherwise.
    QString GetVorlageID() const { return ChosenID(); }
    /// The name as typed while "Als neue Vorlage speichern" is chosen and the
    /// name is not blank; empty otherwise.
    QString GetVorlageName() const { return ChosenName(); }

protected:
    void SaveClick() override;

private:
    const TDesignData &FDesign;
};
