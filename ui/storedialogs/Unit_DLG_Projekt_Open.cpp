/*
 * Lists the projects or title pages of one mode and closes with the selection left for the caller
 * to read. Deleting goes through the base dialog's DeleteClick, which uses DeleteQuestion,
 * DeleteEntry and DeleteFailedText from here.
 */
#include "Unit_DLG_Projekt_Open.h"

#include "TVistaQuadButton.h"
#include "Unit_DLG_Projekt_Save.h"
#include "WindowActions.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextProjekt = 1008;

// NewCaption and SaveCaption stay empty: they belong to the save dialog only.
TListDialogTexts OpenTexts()
{
    TListDialogTexts texts;
    texts.Caption = u"Projekt öffnen"_s;
    texts.ListName = u"ListBox_Projekte"_s;
    texts.DeleteHint = u"Gewähltes Projekt löschen"_s;
    texts.HelpContext = HelpContextProjekt;
    return texts;
}
} // namespace

TDLG_Projekt_Open::TDLG_Projekt_Open(TSQLiteDatabase &db, TProjektMode mode, QWidget *owner)
    : TListOpenDialog(db, owner, OpenTexts())
    , FProjektMode(mode)
{
    // Enter and Delete act wherever the focus is; Enter with nothing selected
    // closes too, and the caller then opens nothing.
    SetActionKeys(Action_Open, this, EnterKeys(), Qt::WindowShortcut);
    SetActionKeys(Action_Delete, this, {QKeySequence(Qt::Key_Delete)}, Qt::WindowShortcut);
    // A focused button would take Enter as its own click.
    for (TVistaQuadButton *button : findChildren<TVistaQuadButton *>())
        KeepWindowKeys(button);
    // The list is filled after the keys are set; a database error leaves it empty, but the dialog
    // still opens.
    Guarded([this] { LoadList(); });
}

QString TDLG_Projekt_Open::GetProjektID() const
{
    return SelectedID(FList);
}

void TDLG_Projekt_Open::LoadList()
{
    // ProjektListEntries comes from the save dialog's unit, so both dialogs show the same entries
    // in the same form.
    FillList(FList, ProjektListEntries(Db(), FProjektMode));
}

void TDLG_Projekt_Open::OpenClick()
{
    // Only closes; the caller reads GetProjektID afterwards, which reads the list's selection.
    accept();
}

bool TDLG_Projekt_Open::DeleteEntry(const QString &id)
{
    // Deletes with the same mode the list was loaded with, so the identifier belongs to the list
    // it was picked from.
    return DeleteProjekt(Db(), FProjektMode, id);
}

QString TDLG_Projekt_Open::DeleteQuestion() const
{
    return u"Sind Sie sicher, dass das gewählte Projekt gelöscht werden soll?"_s;
}

QString TDLG_Projekt_Open::DeleteFailedText() const
{
    return u"Das gewählte Projekt konnte nicht gelöscht werden!"_s;
}
