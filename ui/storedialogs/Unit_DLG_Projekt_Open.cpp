#include "Unit_DLG_Projekt_Open.h"

#include "Unit_DLG_Projekt_Save.h"

#include <QKeyEvent>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextProjekt = 1008;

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
    // Enter and Delete act wherever the focus is.
    SetKeyPreview(true);
    Guarded([this] { LoadList(); });
}

QString TDLG_Projekt_Open::GetProjektID() const
{
    return SelectedID(FList);
}

void TDLG_Projekt_Open::LoadList()
{
    FillList(FList, ProjektListEntries(Db(), FProjektMode));
}

void TDLG_Projekt_Open::OpenClick()
{
    accept();
}

bool TDLG_Projekt_Open::DeleteEntry(const QString &id)
{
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

bool TDLG_Projekt_Open::FormKeyDown(QKeyEvent *event)
{
    if (IsEnterKey(event)) {
        // With nothing selected the caller gets an empty identifier and opens nothing.
        OpenClick();
        return true;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        DeleteClick();
        return true;
    }
    return false;
}
