#pragma once

#include "TListDialogs.h"

struct TDesignData;

/// Lists the saved templates; opening one writes it into the design record
/// the dialog is handed and closes with OK, so the caller only brings its
/// controls in line and redraws:
///
///     TDLG_Vorlage_Open dialog(db, design, this);
///     if (dialog.exec() == QDialog::Accepted)
///         ApplyDesign(0);
class TDLG_Vorlage_Open : public TListOpenDialog
{
    Q_OBJECT

public:
    TDLG_Vorlage_Open(TSQLiteDatabase &db, TDesignData &design, QWidget *owner = nullptr);

    /// Vorlage_ID of the selected entry; empty when none is selected.
    QString GetVorlageID() const;

protected:
    void LoadList() override;
    void OpenClick() override;
    bool DeleteEntry(const QString &id) override;
    QString DeleteQuestion() const override;
    QString DeleteFailedText() const override;

private:
    TDesignData &FDesign;
};

/// The (identifier, name) entries of the template list, in row order.
QList<QPair<QString, QString>> VorlagenListEntries(TSQLiteDatabase &db);
