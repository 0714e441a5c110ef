#pragma once

#include "TStoreDialog.h"

class QTimer;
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

/// A list of stored entries with "Öffnen", "Entfernen" and "Abbrechen"; a
/// timer keeps the two entry buttons enabled exactly while an entry is
/// selected.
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
    QTimer *Timer1;

private:
    void Timer1Timer();
};

/// A new name or an existing entry to save under: two options that exclude
/// each other, the name field, the list and "Speichern" / "Abbrechen". A timer
/// enables the field, the list and "Speichern" by the chosen option.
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
    QTimer *Timer1;

private:
    void Timer1Timer();
};
