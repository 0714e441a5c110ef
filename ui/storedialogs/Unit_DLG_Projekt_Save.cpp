/*
 * Offers the mode's entries to save over, or a new name; the dialog writes nothing, and the caller
 * reads the choice after exec.
 */
#include "Unit_DLG_Projekt_Save.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextProjekt = 1008;

// DeleteHint stays empty: the save dialog has no delete button.
TListDialogTexts SaveTexts()
{
    TListDialogTexts texts;
    texts.Caption = u"Projekt speichern"_s;
    texts.ListName = u"ListBox_Projekte"_s;
    texts.NewCaption = u"Als neues Projekt speichern"_s;
    texts.SaveCaption = u"Projekt speichern unter"_s;
    texts.HelpContext = HelpContextProjekt;
    return texts;
}
} // namespace

QList<QPair<QString, QString>> ProjektListEntries(TSQLiteDatabase &db, TProjektMode mode)
{
    QList<QPair<QString, QString>> entries;
    // Keeps only each loaded entry's identifier and name, in the order LoadProjektList gives them.
    for (const TProjektListEntry &entry : LoadProjektList(db, mode))
        entries.append({entry.ID, entry.Name});
    return entries;
}

TDLG_Projekt_Save::TDLG_Projekt_Save(TSQLiteDatabase &db, TProjektMode mode, QWidget *owner)
    : TListSaveDialog(db, owner, SaveTexts())
    , FProjektMode(mode)
{
    Guarded([this] { FillList(FList, ProjektListEntries(Db(), FProjektMode)); });
}

void TDLG_Projekt_Save::SaveClick()
{
    accept();
}
