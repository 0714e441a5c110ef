/*
 * Saves the caller's design as a template through the shared list-save dialog, either as a new
 * entry under a typed name or over a chosen entry. The background picture path and clashes between
 * names are checked before anything is written.
 */
#include "Unit_DLG_Vorlage_Save.h"

#include "Platform_Message.h"
#include "StorablePaths.h"
#include "Unit_DLG_Vorlage_Open.h"
#include "Unit_StoreVorlagen.h"
#include "Unit_Var.h"

#include <QDir>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextVorlage = 1004;

TListDialogTexts SaveTexts()
{
    TListDialogTexts texts;
    texts.Caption = u"Vorlage speichern"_s;
    texts.ListName = u"ListBox_Vorlagen"_s;
    texts.NewCaption = u"Als neue Vorlage speichern"_s;
    texts.SaveCaption = u"Vorlage speichern unter"_s;
    texts.HelpContext = HelpContextVorlage;
    return texts;
}
} // namespace

TDLG_Vorlage_Save::TDLG_Vorlage_Save(TSQLiteDatabase &db, const TDesignData &design, QWidget *owner)
    : TListSaveDialog(db, owner, SaveTexts())
    , FDesign(design)
{
    Guarded([this] { FillList(FList, VorlagenListEntries(Db())); });
}

void TDLG_Vorlage_Save::SaveClick()
{
    // A copy, so dropping the picture path below never alters the caller's design record.
    TDesignData design = FDesign;
    if (!PathStorable(design.BackPicture)) {
        // Stored, the path would come back with "?" in it and name no file.
        ShowMessageBox(u"Der Pfad des Hintergrundbilds \"%1\" enthält Zeichen, die Nox Lumisto in seiner "
                       "Datenbank nicht speichern kann. Die Vorlage wird ohne Hintergrundbild gespeichert."_s
                           .arg(QDir::toNativeSeparators(design.BackPicture)),
                       TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
        design.BackPicture.clear();
    }
    // A new name that a template already has would make two of one name:
    // the user says whether the new design replaces that template.
    QString id = GetVorlageID();
    const QString name = GetVorlageName();
    if (!name.isEmpty()) {
        const QString typed = TrimControls(name);
        // Compares the trimmed typed name with each listed name. On a match, Yes switches the save
        // to that entry's identifier, and No returns with nothing written and the dialog still
        // open.
        for (int row = 0; row < FList->count(); ++row) {
            const QListWidgetItem *entry = FList->item(row);
            if (TrimControls(entry->text()) != typed)
                continue;
            if (ShowMessageBox(u"Eine Vorlage mit dem Namen \"%1\" gibt es bereits.\n\nMöchten Sie sie ersetzen?"_s
                                   .arg(typed),
                               TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNo)
                != TModalResult::Yes)
                return;
            id = entry->data(Qt::UserRole).toString();
            break;
        }
    }
    bool saved = false;
    // The name is passed only for a new template; when an identifier is set, an empty name goes
    // along.
    if (!Guarded([&] { saved = SaveVorlage(Db(), id, id.isEmpty() ? name : QString(), design); }))
        return;
    // A save that returns false shows an error and keeps the dialog open.
    if (saved)
        accept();
    else
        ShowMessageBox(u"Die Vorlage konnte nicht gespeichert werden!"_s, TMsgDlgType::Error, SoundError,
                       TMsgButtons::OK);
}
