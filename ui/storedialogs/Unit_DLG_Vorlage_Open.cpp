/*
 * Opens a saved template. The shared list-dialog base supplies the list, the buttons and the
 * delete flow. This class fills the list from the template store, loads the chosen entry into the
 * caller's design record and deletes entries on request.
 */
#include "Unit_DLG_Vorlage_Open.h"

#include "Platform_Message.h"
#include "Unit_StoreVorlagen.h"
#include "WindowActions.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextVorlage = 1004;

TListDialogTexts OpenTexts()
{
    TListDialogTexts texts;
    texts.Caption = u"Vorlage öffnen"_s;
    texts.ListName = u"ListBox_Vorlagen"_s;
    texts.DeleteHint = u"Gewählte Vorlage löschen"_s;
    texts.HelpContext = HelpContextVorlage;
    return texts;
}
} // namespace

// Pairs of identifier and name, in the order LoadVorlagenList returns them; the save dialog fills
// its list from this as well.
QList<QPair<QString, QString>> VorlagenListEntries(TSQLiteDatabase &db)
{
    QList<QPair<QString, QString>> entries;
    for (const TVorlageData &entry : LoadVorlagenList(db))
        entries.append({entry.Vorlage_ID, entry.Name});
    return entries;
}

TDLG_Vorlage_Open::TDLG_Vorlage_Open(TSQLiteDatabase &db, TDesignData &design, QWidget *owner)
    : TListOpenDialog(db, owner, OpenTexts())
    , FDesign(design)
{
    // Enter and Delete belong to the list only.
    SetActionKeys(Action_Open, FList, EnterKeys(), Qt::WidgetShortcut);
    SetActionKeys(Action_Delete, FList, {QKeySequence(Qt::Key_Delete)}, Qt::WidgetShortcut);
    Guarded([this] { LoadList(); });
}

QString TDLG_Vorlage_Open::GetVorlageID() const
{
    return SelectedID(FList);
}

void TDLG_Vorlage_Open::LoadList()
{
    FillList(FList, VorlagenListEntries(Db()));
}

void TDLG_Vorlage_Open::OpenClick()
{
    bool loaded = false;
    // When Guarded reports a failure, the dialog stays open. A load that returns false shows a
    // message and also keeps the dialog open for another choice.
    if (!Guarded([this, &loaded] { loaded = LoadVorlage(Db(), GetVorlageID(), FDesign); }))
        return;
    if (loaded)
        accept();
    else
        ShowMessageBox(u"Die Vorlage konnte nicht geöffnet werden!"_s, TMsgDlgType::Error, SoundError,
                       TMsgButtons::OK);
}

bool TDLG_Vorlage_Open::DeleteEntry(const QString &id)
{
    return DeleteVorlage(Db(), id);
}

QString TDLG_Vorlage_Open::DeleteQuestion() const
{
    return u"Sind Sie sicher, dass die gewählte Vorlage gelöscht werden soll?"_s;
}

QString TDLG_Vorlage_Open::DeleteFailedText() const
{
    return u"Die gewählte Vorlage konnte nicht gelöscht werden!"_s;
}
