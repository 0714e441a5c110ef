/*
 * Builds two list dialogs on TStoreDialog that share one 369 x 282 layout. The open dialog opens
 * or removes the selected entry, and the save dialog saves under a new name or over a selected
 * entry. Both keep their buttons in step with the selection and the options through UpdateActions,
 * connected to the signals that change them. The open dialog routes its buttons through window
 * actions, so a button click and the action's trigger run the same handler.
 */
#include "TListDialogs.h"

#include "Platform_Message.h"
#include "StorablePaths.h"
#include "TNoxDsgEdit.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_Var.h"
#include "WindowActions.h"

#include <QAction>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {
constexpr int ClientWidth = 369;
constexpr int ClientHeight = 282;
constexpr int ButtonTop = 243;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;

QRect ButtonSlot(int fromRight)
{
    // Buttons stand right-aligned, 6 pixels apart, 16 from the right edge.
    const int right = ClientWidth - 16 - fromRight * (ButtonWidth + 6);
    // Worked example: slot 0 ends at 369 - 16 = 353 and starts at 273; slot 1 starts 86 pixels
    // further left, at 187; slot 2 starts at 101.
    return QRect(right - ButtonWidth, ButtonTop, ButtonWidth, ButtonHeight);
}
} // namespace

TListOpenDialog::TListOpenDialog(TSQLiteDatabase &db, QWidget *owner, const TListDialogTexts &texts)
    : TStoreDialog(db, owner, ClientWidth, ClientHeight)
{
    setWindowTitle(texts.Caption);
    FList = AddListBox(texts.ListName, QRect(16, 16, 337, 209));
    Button_Help = AddHelpButton(texts.HelpContext, ButtonTop);
    Button_Open = AddButton(u"Button_Open"_s, u"Öffnen"_s, ButtonSlot(2));
    Button_Delete = AddButton(u"Button_Delete"_s, u"Entfernen"_s, ButtonSlot(1));
    Button_Delete->setToolTip(texts.DeleteHint);
    Button_Cancel = AddButton(u"Button_Cancel"_s, u"Abbrechen"_s, ButtonSlot(0));
    Button_Cancel->SetCancel(true);
    // The commands act on no selection too: their keys decide (Enter may close with nothing chosen).
    Action_Open = AddWindowAction(this, u"Action_Open"_s, {}, Qt::WindowShortcut, [this] { OpenClick(); });
    Action_Delete = AddWindowAction(this, u"Action_Delete"_s, {}, Qt::WindowShortcut, [this] { DeleteClick(); });
    TriggerOnClick(Button_Open, Action_Open);
    TriggerOnClick(Button_Delete, Action_Delete);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click opens only with a selection, and it goes through the action, the same
        // path as the button.
        if (!SelectedID(FList).isEmpty())
            Action_Open->trigger();
    });
    connect(FList, &QListWidget::itemSelectionChanged, this, &TListOpenDialog::UpdateActions);
    // The first call disables Open and Delete while nothing is selected.
    UpdateActions();
}

void TListOpenDialog::UpdateActions()
{
    const bool selected = !SelectedID(FList).isEmpty();
    Button_Open->setEnabled(selected);
    Button_Delete->setEnabled(selected);
}

void TListOpenDialog::DeleteClick()
{
    const QString id = SelectedID(FList);
    if (id.isEmpty())
        return;
    // Any answer but Yes leaves the entry in place.
    if (ShowMessageBox(DeleteQuestion(), TMsgDlgType::Confirmation, SoundQuestion, TMsgButtons::YesNo)
        != TModalResult::Yes)
        return;
    if (DeleteEntry(id)) {
        // After a removal the list is reloaded, and the buttons follow the new selection, which
        // may be empty.
        Guarded([this] { LoadList(); });
        UpdateActions();
    } else
        ShowMessageBox(DeleteFailedText(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
}

TListSaveDialog::TListSaveDialog(TSQLiteDatabase &db, QWidget *owner, const TListDialogTexts &texts)
    : TStoreDialog(db, owner, ClientWidth, ClientHeight)
{
    setWindowTitle(texts.Caption);
    const auto option = [this](const QString &name, const QString &caption, int y) {
        auto *box = new TVistaQuadCheckBox(this);
        box->setObjectName(name);
        box->SetProgramLook();
        box->SetRadioCheck(true);
        box->setFont(font());
        box->SetCaption(caption);
        box->move(16, y);
        return box;
    };
    CheckBox_New = option(u"CheckBox_New"_s, texts.NewCaption, 16);
    AddLabel(u"Label_Name"_s, u"Name:"_s, 34, 45);
    Edit_Name = AddEdit(u"Edit_Name"_s, QRect(80, 42, 273, 22), 50);
    CheckBox_Save = option(u"CheckBox_Save"_s, texts.SaveCaption, 80);
    FList = AddListBox(texts.ListName, QRect(16, 104, 337, 121));
    Button_Help = AddHelpButton(texts.HelpContext, ButtonTop);
    Button_Save = AddButton(u"Button_Save"_s, u"Speichern"_s, ButtonSlot(1));
    Button_Save->SetDefault(true);
    Button_Cancel = AddButton(u"Button_Cancel"_s, u"Abbrechen"_s, ButtonSlot(0));
    Button_Cancel->SetCancel(true);
    // The new-name option starts chosen, so the first UpdateActions disables the list.
    CheckBox_New->SetRadioChecked();
    // The name is what the user came to type.
    Edit_Name->setFocus();
    connect(Button_Save, &TVistaQuadButton::OnClick, this, [this] {
        // An existing entry saves without checks. A new name must be non-blank and storable, and
        // MakeEditsStorable may rewrite the field before SaveClick runs.
        if (!ChosenID().isEmpty() || (!ChosenName().isEmpty() && MakeEditsStorable({{u"Name"_s, Edit_Name}})))
            SaveClick();
    });
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);
    // Return right after the last keystroke saves: the button follows the name at once.
    connect(Edit_Name, &QLineEdit::textChanged, this, &TListSaveDialog::UpdateActions);
    connect(FList, &QListWidget::itemSelectionChanged, this, &TListSaveDialog::UpdateActions);
    for (TVistaQuadCheckBox *box : {CheckBox_New, CheckBox_Save})
        connect(box, &TVistaQuadCheckBox::OnChangeCheck, this, &TListSaveDialog::UpdateActions);
    UpdateActions();
}

QString TListSaveDialog::ChosenID() const
{
    // Empty while the overwrite option is off, whatever the list selection.
    return CheckBox_Save->Checked() ? SelectedID(FList) : QString();
}

QString TListSaveDialog::ChosenName() const
{
    // The name counts only with the new-name option on and when it is not blank after
    // TrimControls; the untrimmed text is returned.
    return CheckBox_New->Checked() && !TrimControls(Edit_Name->text()).isEmpty() ? Edit_Name->text() : QString();
}

void TListSaveDialog::UpdateActions()
{
    const bool named = CheckBox_New->Checked();
    // The palette is rebuilt only when the enabled state flips, not on every keystroke.
    if (Edit_Name->isEnabled() != named) {
        // A field that takes no input looks like the window's disabled fields.
        QPalette pal = Edit_Name->palette();
        pal.setColor(QPalette::Base, named ? QColor(Qt::white) : QColor(0xE4, 0xE6, 0xE8));
        Edit_Name->setPalette(pal);
    }
    Edit_Name->setEnabled(named);
    FList->setEnabled(CheckBox_Save->Checked());
    // Save is enabled when either option has something to act on; the storable check waits for the
    // click.
    Button_Save->setEnabled(!ChosenName().isEmpty() || !ChosenID().isEmpty());
}
