/*
 * Asks for an archive name, loads the current one when an identifier is given, and saves it
 * through SaveArchivName on "Speichern" or Ctrl+S.
 */
#include "Unit_DLG_Archiv_Name.h"

#include "Platform_Message.h"
#include "StorablePaths.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "Unit_StoreArchive.h"
#include "Unit_Var.h"


using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextArchiv = 1016;
constexpr int ButtonTop = 88;
} // namespace

TDLG_Archiv_Name::TDLG_Archiv_Name(TSQLiteDatabase &db, const QString &archivID, QWidget *owner)
    : TStoreDialog(db, owner, 345, 129)
    , FArchivID(archivID)
{
    // An empty identifier means a new archive, which also decides the window title.
    setWindowTitle(archivID.isEmpty() ? u"Neues Bildarchiv anlegen"_s : u"Bildarchiv - Name ändern"_s);
    AddLabel(u"Label_Name"_s, u"Name:"_s, 16, 19);
    Edit_Name = AddEdit(u"Edit_Name"_s, QRect(16, 38, 313, 22), 100);
    Button_Help = AddHelpButton(HelpContextArchiv, ButtonTop);
    Button_Save = AddButton(u"Button_Save"_s, u"Speichern"_s, QRect(163, ButtonTop, 80, 25));
    Button_Save->SetDefault(true);
    Button_Cancel = AddButton(u"Button_Cancel"_s, u"Abbrechen"_s, QRect(249, ButtonTop, 80, 25));
    Button_Cancel->SetCancel(true);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);
    SetSaveAction(Button_Save, [this] { Button_SaveClick(); });
    // If loading fails, the error box is shown and the dialog still opens with an empty field.
    Guarded([this] { Edit_Name->setText(LoadArchivName(Db(), FArchivID)); });
}

QString TDLG_Archiv_Name::GetArchivName() const
{
    return Edit_Name->text();
}

void TDLG_Archiv_Name::Button_SaveClick()
{
    // A name that is blank after TrimControls is refused and the dialog stays open.
    if (TrimControls(Edit_Name->text()).isEmpty()) {
        ShowMessageBox(u"Bitte geben Sie einen Namen an!"_s, TMsgDlgType::Information, SoundInformation,
                       TMsgButtons::OK);
        return;
    }
    // A false result keeps the dialog open and nothing is saved.
    if (!MakeEditsStorable({{u"Name"_s, Edit_Name}}))
        return;
    // Without an identifier to be had the message was shown; the dialog still closes.
    if (Guarded([this] { SaveArchivName(Db(), FArchivID, Edit_Name->text()); }))
        accept();
}
