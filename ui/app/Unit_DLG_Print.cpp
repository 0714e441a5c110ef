/*
 * Builds the fixed-size printer dialog: a combo box of the system's printer names and four buttons
 * at fixed positions. The constructor fills the list and preselects the given index.
 * "Einstellungen" passes the chosen name to the printer provider and opens that printer's setup.
 * "Drucken" stores the current index and accepts. Cancel rejects, and the index stays the one the
 * constructor was given.
 */
#include "Unit_DLG_Print.h"

#include "DrawListItem.h"
#include "Lumisto_Look.h"
#include "LumistoError.h"
#include "Output_Print.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Resources_Icons.h"
#include "TVistaQuadButton.h"
#include "Unit_Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {
// The highest printer index the dialog preselects.
constexpr int MaxPreselectIndex = 255;
} // namespace

TDLG_Print::TDLG_Print(int printerIndex, TPrinterProvider printer, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , FPrinter(std::move(printer))
    , FPrinterIndex(printerIndex)
{
    setObjectName(u"TDLG_Print"_s);
    setWindowTitle(u"Drucken"_s);
    setFixedSize(329, 131);
    Look::SetWindowLook(this, 12);

    Label_Info = new QLabel(u"Drucker wählen:"_s, this);
    Label_Info->setObjectName(u"Label_Info"_s);
    Label_Info->move(16, 18);
    Label_Info->adjustSize();
    ComboBox_Printer = new QComboBox(this);
    ComboBox_Printer->setObjectName(u"ComboBox_Printer"_s);
    ComboBox_Printer->setGeometry(16, 42, 297, 22);
    SetListItemPainter(ComboBox_Printer);

    // Every button sits on the row at y = 90 and is 24 high. Help spans 16..48, Setup 54..154,
    // Print 160..227 and Cancel 233..313, so the row lines up with the combo box's 16..313.
    const auto button = [this](const QString &name, const QString &caption, int x, int w) {
        auto *b = new TVistaQuadButton(this);
        b->setObjectName(name);
        b->SetCaption(caption);
        b->SetProgramLook();
        b->setGeometry(x, 90, w, 24);
        return b;
    };
    Button_Help = button(u"Button_Help"_s, {}, 16, 32);
    Button_Help->SetPicIdle(LumistoIcon(u"lumisto-help"_s).pixmap(16, 16).toImage());
    Button_Help->setToolTip(u"Hilfe"_s);
    Button_Setup = button(u"Button_Setup"_s, u"Einstellungen"_s, 54, 100);
    Button_Print = button(u"Button_Print"_s, u"Drucken"_s, 160, 67);
    Button_Cancel = button(u"Button_Cancel"_s, u"Abbrechen"_s, 233, 80);
    Button_Cancel->SetCancel(true);
    connect(Button_Help, &TVistaQuadButton::OnClick, this, [this] { ShowHelp(this, 1010); });
    connect(Button_Setup, &TVistaQuadButton::OnClick, this, &TDLG_Print::Button_SetupClick);
    connect(Button_Print, &TVistaQuadButton::OnClick, this, &TDLG_Print::Button_PrintClick);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);

    const QStringList names = PrinterNames();
    if (names.isEmpty()) {
        // With no printers the list stays empty and disabled at index -1. UpdateActions then
        // disables Setup, and a print click stores -1.
        ShowNoPrinterMessage();
    } else {
        ComboBox_Printer->addItems(names);
        // Example: index 3 with five printers is kept. Index 7 with five printers, or any index
        // above MaxPreselectIndex, falls back to the first printer.
        const bool inRange = printerIndex >= 0 && printerIndex < names.size() && printerIndex <= MaxPreselectIndex;
        ComboBox_Printer->setCurrentIndex(inRange ? printerIndex : 0);
    }
    ComboBox_Printer->setEnabled(!names.isEmpty());

    connect(ComboBox_Printer, &QComboBox::currentIndexChanged, this, &TDLG_Print::UpdateActions);
    // Called once directly, because setCurrentIndex above ran before this connection existed.
    UpdateActions();
}

void TDLG_Print::UpdateActions()
{
    const bool selected = ComboBox_Printer->currentIndex() >= 0;
    if (Button_Setup->isEnabled() != selected)
        Button_Setup->setEnabled(selected);
}

void TDLG_Print::Button_SetupClick()
{
    const int index = ComboBox_Printer->currentIndex();
    if (index < 0)
        return;
    try {
        // The choices stay in the printer for the print jobs of this run.
        PromptPrinterSetup(this, FPrinter(ComboBox_Printer->itemText(index)));
    } catch (const ELumistoError &error) {
        // A printer that went away since the list was filled: nothing to set up.
        ShowMessageBox(error.Message(), TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
}

void TDLG_Print::Button_PrintClick()
{
    // The index is read at the click, so it is the last choice made. It is -1 only when the list
    // is empty.
    FPrinterIndex = ComboBox_Printer->currentIndex();
    accept();
}
