#pragma once

#include "TStoreDialog.h"

class QAction;
class TVistaQuadCheckBox;

/// Texts and names that tell the template and the project dialogs apart.
struct TListDialogTexts
{
    QString Caption;
    QString ListName;       ///< objectName of the list box
    QString DeleteHint;     ///< open dialog: hint of "Entfernen"
    QString NewCaption;     ///< save dialog: "Als neue ... speichern"
    QString SaveCaption;    ///< save dialog: "... speichern unter"
    int HelpContext = 0;
};

/// A list of stored entries with "Öffnen", "Entfernen" and "Abbrechen"; the
/// two entry buttons are enabled exactly while an entry is selected. The
/// subclasses give Action_Open and Action_Delete their keys.
class TListOpenDialog : public TStoreDialog
{
    Q_OBJECT

protected:
    TListOpenDialog(TSQLiteDatabase &db, QWidget *owner, const TListDialogTexts &texts);

    /// Refills the list from the database.
    virtual void LoadList() = 0;
    /// "Öffnen" (and the dialog's own keys and double click).
    virtual void OpenClick() = 0;
    /// "Entfernen": asks, deletes and refills.
    void DeleteClick();
    virtual bool DeleteEntry(const QString &id) = 0;
    virtual QString DeleteQuestion() const = 0;
    virtual QString DeleteFailedText() const = 0;

    QListWidget *FList;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Open;
    TVistaQuadButton *Button_Delete;
    TVistaQuadButton *Button_Cancel;
    QAction *Action_Open;
    QAction *Action_Delete;

private:
    /// Enables the entry buttons by the selection.
    void UpdateActions();
};

/// A new name or an existing entry to save under: two options that exclude
/// each other, the name field, the list and "Speichern" / "Abbrechen". The
/// field, the list and "Speichern" follow the chosen option, the typed name
/// and the selection at once.
class TListSaveDialog : public TStoreDialog
{
    Q_OBJECT

protected:
    TListSaveDialog(TSQLiteDatabase &db, QWidget *owner, const TListDialogTexts &texts);

    /// The selected entry's identifier while "... speichern unter" is chosen.
    QString ChosenID() const;
    /// The typed name while "Als neue ... speichern" is chosen and not blank.
    QString ChosenName() const;
    /// "Speichern" (also Enter, as the default button).
    virtual void SaveClick() = 0;

    TVistaQuadCheckBox *CheckBox_New;
    TNoxDsgEdit *Edit_Name;
    TVistaQuadCheckBox *CheckBox_Save;
    QListWidget *FList;
    TVistaQuadButton *Button_Help;
    TVistaQuadButton *Button_Save;
    TVistaQuadButton *Button_Cancel;

private:
    /// Enables the field, the list and "Speichern" by the option, name and selection.
    void UpdateActions();
};
