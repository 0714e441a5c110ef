/*
 * Edits one appointment. The constructor builds the controls and wires the signals, and only then
 * calls LoadTermin, so filling the fields already runs the occasion counter. "Speichern", Enter
 * and Ctrl+S lead to Button_SaveClick, which checks the input, makes the occasion storable and
 * saves, closing only when all three succeed. FTerminID is taken back from the saved record, so
 * GetTerminID afterwards reports the record's identifier.
 */
#include "Unit_DLG_Termin_Edit.h"

#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "StorablePaths.h"
#include "TColorSquare.h"
#include "TNoxDatePickerEdit.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_DbValues.h"
#include "Unit_Holidays.h"
#include "Unit_StoreTermine.h"

#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
constexpr int HelpContextTermine = 1003;
constexpr int AnlassLength = 100;
// At 15 or fewer characters left, the counter turns yellow.
constexpr int CounterWarning = 15;
constexpr int ButtonTop = 208;
const QColor CounterSilver(0xC0, 0xC0, 0xC0);

void SetTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// The box has no caption of its own; a separate label beside it carries the text and is made
// clickable by eventFilter.
TVistaQuadCheckBox *PlainCheckBox(QWidget *parent, const QString &name, int x, int y)
{
    auto *box = new TVistaQuadCheckBox(parent);
    box->setObjectName(name);
    box->SetProgramLook();
    box->SetCaption(QString());
    box->setGeometry(x, y, 15, 15);
    return box;
}
} // namespace

TDLG_Termin_Edit::TDLG_Termin_Edit(TSQLiteDatabase &db, const QString &terminID, QWidget *owner)
    : TStoreDialog(db, owner, 345, 249)
    , FTerminID(terminID)
{
    setWindowTitle(terminID.isEmpty() ? u"Neuer Termin..."_s : u"Termin bearbeiten..."_s);

    AddLabel(u"Label_Datum"_s, u"Datum:"_s, 16, 19);
    DatePickerEdit_Datum = new TNoxDatePickerEdit(this);
    DatePickerEdit_Datum->setObjectName(u"DatePickerEdit_Datum"_s);
    DatePickerEdit_Datum->setGeometry(80, 16, 112, 22);
    DatePickerEdit_Datum->SetHolidayNames([](const QDate &date) { return CalendarHolidayName(date, 0); });

    CheckBox_Einmal = PlainCheckBox(this, u"CheckBox_Einmal"_s, 80, 50);
    Label_Einmal = AddLabel(u"Label_Einmal"_s, u"Einmaliger Termin"_s, 100, 49);

    AddLabel(u"Label_Anlass"_s, u"Anlass:"_s, 16, 82);
    // Starting text for an empty field; the first change replaces it with Edit_AnlassChange's own
    // wording.
    Label_Anlass_Count = new QLabel(u"Noch 100 Zeichen"_s, this);
    Label_Anlass_Count->setObjectName(u"Label_Anlass_Count"_s);
    Label_Anlass_Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Anlass_Count->setGeometry(120, 80, 209, 18);
    SetTextColor(Label_Anlass_Count, CounterSilver);
    Edit_Anlass = AddEdit(u"Edit_Anlass"_s, QRect(16, 100, 313, 22), AnlassLength);

    AddLabel(u"Label_Farbe"_s, u"Farbe:"_s, 16, 139);
    Shape_Farbe = new TColorSquare(this);
    Shape_Farbe->setObjectName(u"Shape_Farbe"_s);
    Shape_Farbe->setToolTip(u"Farbe wählen"_s);
    Shape_Farbe->move(80, 137);
    // Set here rather than in LoadTermin, whose new-appointment branch leaves the colour alone, so
    // a new appointment keeps this default.
    Shape_Farbe->SetColor(ToQColor(DefaultTerminColor));

    CheckBox_Aktiv = PlainCheckBox(this, u"CheckBox_Aktiv"_s, 16, 172);
    Label_Aktiv = AddLabel(u"Label_Aktiv"_s, u"Diesen Termin im Kalender einfügen"_s, 36, 171);

    Button_Help = AddHelpButton(HelpContextTermine, ButtonTop);
    Button_Save = AddButton(u"Button_Save"_s, u"Speichern"_s, QRect(163, ButtonTop, 80, 25));
    Button_Save->SetDefault(true);
    Button_Cancel = AddButton(u"Button_Cancel"_s, u"Abbrechen"_s, QRect(249, ButtonTop, 80, 25));
    Button_Cancel->SetCancel(true);

    // A click on a box's label toggles the box.
    Label_Einmal->installEventFilter(this);
    Label_Aktiv->installEventFilter(this);
    // Connected before LoadTermin runs, so loading an existing occasion updates the counter;
    // clearing a field that is already empty emits nothing, and the starting text stays.
    connect(Edit_Anlass, &QLineEdit::textChanged, this, &TDLG_Termin_Edit::Edit_AnlassChange);
    connect(Shape_Farbe, &TColorSquare::Clicked, this, &TDLG_Termin_Edit::ChooseColor);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);
    SetSaveAction(Button_Save, [this] { Button_SaveClick(); });
    Guarded([this] { LoadTermin(); });
}

void TDLG_Termin_Edit::LoadTermin()
{
    TTerminData termin;
    // A false result is taken as a new appointment, also when FTerminID was given but nothing was
    // loaded.
    if (!::LoadTermin(Db(), FTerminID, termin)) {
        // A new appointment: today, shown on the sheets, in the default colour.
        DatePickerEdit_Datum->setText(QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        CheckBox_Einmal->SetChecked(false);
        CheckBox_Aktiv->SetChecked(true);
        Edit_Anlass->clear();
        return;
    }
    DatePickerEdit_Datum->setText(termin.Datum);
    CheckBox_Einmal->SetChecked(termin.Einmal);
    CheckBox_Aktiv->SetChecked(termin.Aktiv);
    Edit_Anlass->setText(termin.Anlass);
    Shape_Farbe->SetColor(ToQColor(termin.Farbe));
}

void TDLG_Termin_Edit::Edit_AnlassChange()
{
    // Example: 87 characters typed give 100 − 87 = 13 left, shown as "Noch 13 Zeichen..." in
    // yellow; at 16 left it is silver again, and at 0 the field is full and the warning text is
    // shown.
    const int left = AnlassLength - int(Edit_Anlass->text().size());
    Label_Anlass_Count->setText(left == 0 ? u"Keine Eingabe mehr möglich!"_s
                                          : u"Noch "_s + QString::number(left) + u" Zeichen..."_s);
    SetTextColor(Label_Anlass_Count, left > CounterWarning ? CounterSilver : QColor(Qt::yellow));
}

void TDLG_Termin_Edit::ChooseColor()
{
    // Cancelling the colour prompt gives no value, and the square keeps its colour.
    if (const std::optional<QColor> color = PromptColor(this, Shape_Farbe->Color()))
        Shape_Farbe->SetColor(*color);
}

bool TDLG_Termin_Edit::CheckInput()
{
    QStringList missing;
    // The date is checked by parsing the field's text, so text that TextToDate cannot read counts
    // as missing.
    if (!TextToDate(DatePickerEdit_Datum->text()).isValid())
        missing.append(u"Es wurde kein gültiges Datum angegeben!"_s);
    if (TrimControls(Edit_Anlass->text()).isEmpty())
        missing.append(u"Bitte geben Sie einen Anlass an!"_s);
    if (missing.isEmpty())
        return true;
    // All problems go into one box; with both missing, it shows the heading and two lines.
    QString text = u"Folgende Angaben fehlen oder sind unvollständig:\n\n"_s;
    for (const QString &line : std::as_const(missing))
        text += line + u"\r\n"_s;
    ShowMessageBox(text, TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
    return false;
}

bool TDLG_Termin_Edit::SaveTermin()
{
    TTerminData termin;
    termin.Termin_ID = FTerminID;
    termin.Datum = DatePickerEdit_Datum->text();
    termin.Anlass = Edit_Anlass->text();
    termin.Einmal = CheckBox_Einmal->Checked();
    termin.Aktiv = CheckBox_Aktiv->Checked();
    const QColor c = Shape_Farbe->Color();
    // Only red, green and blue are stored; any alpha of the chosen colour is dropped.
    termin.Farbe = RGBColor(c.red(), c.green(), c.blue());
    // A database error keeps the dialog open with the input as it is.
    return Guarded([&] {
        ::SaveTermin(Db(), termin);
        // Runs only when SaveTermin returned without an error, so a failed save leaves FTerminID
        // as it was.
        FTerminID = termin.Termin_ID;
    });
}

void TDLG_Termin_Edit::Button_SaveClick()
{
    // Short-circuit order matters: MakeEditsStorable runs only on valid input, and nothing is
    // written when it refuses.
    if (CheckInput() && MakeEditsStorable({{u"Anlass"_s, Edit_Anlass}}) && SaveTermin())
        accept();
}

bool TDLG_Termin_Edit::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse releases on the two labels are handled; other events and widgets go to the base
    // filter.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label_Einmal || watched == Label_Aktiv)) {
        TVistaQuadCheckBox *box = watched == Label_Einmal ? CheckBox_Einmal : CheckBox_Aktiv;
        box->Click();
        // Returning true consumes the release, so the label does nothing else with it.
        return true;
    }
    return TStoreDialog::eventFilter(watched, event);
}
