#include "Unit_DLG_Vorlage_Save.h"

#include "Platform_Message.h"
#include "Unit_DLG_Vorlage_Open.h"
#include "Unit_StoreVorlagen.h"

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
    bool saved = false;
    if (!Guarded([this, &saved] { saved = SaveVorlage(Db(), GetVorlageID(), GetVorlageName(), FDesign); }))
        return;
    if (saved)
        accept();
    else
        ShowMessageBox(u"Die Vorlage konnte nicht gespeichert werden!"_s, TMsgDlgType::Error, SoundError,
                       TMsgButtons::OK);
}
