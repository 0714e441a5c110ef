/*
 * Builds the settings dialog from fixed-position controls, each made by a small helper that sets
 * name, font, caption and geometry. The constructor copies the design and program values into
 * members and shows them in the controls; the controls are read back only when OK is clicked,
 * which then accepts. Cancel rejects without touching the members, so the members still hold the
 * values handed in. ApplyTo copies the members into the design and options records, so calling it
 * after a cancel writes back the starting values.
 */
#include "Unit_DLG_Config.h"

#include "Lumisto_Look.h"
#include "DrawListItem.h"
#include "TNoxDsgGroupBox.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_Holidays.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ClientSize(321, 297);
constexpr int FontPixels = 13;
constexpr int HelpContext = 1012;
constexpr int MarginChoices = 3;

// Each check box takes the program look and the dialog's 13-pixel Arial and is placed by its
// top-left corner only, keeping its own size.
TVistaQuadCheckBox *AddCheckBox(QWidget *parent, const QString &name, const QString &caption, const QPoint &at,
                                bool checked)
{
    auto *box = new TVistaQuadCheckBox(parent);
    box->SetProgramLook();
    box->setObjectName(name);
    box->setFont(Look::ArialPx(FontPixels));
    box->SetCaption(caption);
    box->SetChecked(checked);
    box->move(at);
    return box;
}

QLabel *AddLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(place);
    // White like the check boxes, not the grey the group box gives its caption.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

QComboBox *AddComboBox(QWidget *parent, const QString &name, const QStringList &items, int index,
                       const QRect &place)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    // Lets the whole list drop down without scrolling; FillRegions overrides this for the region
    // box, whose items are added later.
    combo->setMaxVisibleItems(items.size());
    SetListItemPainter(combo);
    // An index outside the list shows an empty box: a page margin of 4 gives index 3, past the
    // three choices.
    combo->setCurrentIndex(index >= 0 && index < items.size() ? index : -1);
    combo->setGeometry(place);
    return combo;
}

// The German regions keep their places 0..17 as the settings file numbers
// them; Austria's Länder and the Kantone follow, each country under a heading
// that cannot be chosen. Every entry holds its region number.
void FillRegions(QComboBox *combo, int region)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    QFont headingFont = combo->font();
    headingFont.setBold(true);
    for (int r = 0; r < HolidayRegionCount; ++r) {
        const THolidayCountry country = HolidayRegionCountry(r);
        // A heading is added only past the German regions and only where the country changes from
        // the previous region, so the German regions get none and each later country gets exactly
        // one.
        if (r >= GermanRegionCount && country != HolidayRegionCountry(r - 1)) {
            auto *heading = new QStandardItem(HolidayCountryName(country));
            // Without flags the heading can be neither selected nor highlighted.
            heading->setFlags(Qt::NoItemFlags);
            heading->setFont(headingFont);
            model->appendRow(heading);
        }
        // With headings in the list a box position no longer equals the region number, so the
        // number travels as item data.
        combo->addItem(HolidayRegionName(r), r);
    }
    // Fewer rows than regions, so the list scrolls.
    combo->setMaxVisibleItems(GermanRegionCount + 2);
    // findData gives -1 for a region not in the list, which leaves the box empty; OK then keeps
    // the given region.
    combo->setCurrentIndex(combo->findData(region));
}

TNoxDsgGroupBox *AddGroupBox(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *group = new TNoxDsgGroupBox(parent);
    group->setObjectName(name);
    group->setFont(Look::ArialPx(FontPixels));
    group->SetCaption(caption);
    group->setGeometry(place);
    return group;
}

TVistaQuadButton *AddButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *button = new TVistaQuadButton(parent);
    button->SetProgramLook();
    button->setObjectName(name);
    button->SetCaption(caption);
    button->setGeometry(place);
    return button;
}

} // namespace

// The members start from the records handed in and change only in Button_OKClick.
TDLG_Config::TDLG_Config(const TDesignData &design, const TProgramOptions &options, bool showAges,
                         QWidget *parent)
    : QDialog(parent)
    , FShowHolidays(design.ShowHolidays)
    , FHolidayRegion(options.HolidayRegion)
    , FShowTermine(design.ShowTermine)
    , FShowAges(showAges)
    , FPageMargin(options.PageMargin)
    , FOwnColorDialog(options.OwnColorDialog)
    , FUseSamplePhoto(options.UseSamplePhoto)
{
    setObjectName(u"DLG_Config"_s);
    setWindowTitle(u"Einstellungen"_s);
    Look::ApplyWindowLook(this, ClientSize, FontPixels);

    GroupBox_Sheet = AddGroupBox(this, u"GroupBox_Sheet"_s, u"Kalenderblatt"_s, QRect(8, 6, 305, 152));
    CheckBox_Holidays = AddCheckBox(GroupBox_Sheet, u"CheckBox_Holidays"_s, u"Feiertage im Kalender einfügen"_s,
                                    QPoint(12, 24), FShowHolidays);
    // The label and box sit inside the group box, so their coordinates are relative to it.
    Label_Region = AddLabel(GroupBox_Sheet, u"Label_Region"_s, u"Bundesland:"_s, QRect(31, 46, 84, 24));
    // Created empty; FillRegions adds the regions and headings and picks the entry.
    ComboBox_Region = AddComboBox(GroupBox_Sheet, u"ComboBox_Region"_s, {}, -1, QRect(116, 46, 177, 24));
    FillRegions(ComboBox_Region, FHolidayRegion);
    CheckBox_Termine = AddCheckBox(GroupBox_Sheet, u"CheckBox_Termine"_s, u"Eigene Termine im Kalender anzeigen"_s,
                                   QPoint(12, 78), FShowTermine);
    CheckBox_Alter = AddCheckBox(GroupBox_Sheet, u"CheckBox_Alter"_s, u"Alter anzeigen"_s, QPoint(31, 100),
                                 FShowAges);
    Label_Space = AddLabel(GroupBox_Sheet, u"Label_Space"_s, u"Seitenränder:"_s, QRect(12, 120, 100, 24));
    // The choices stand for 1, 2 and 3 centimetres, hence the index FPageMargin - 1.
    ComboBox_Space = AddComboBox(GroupBox_Sheet, u"ComboBox_Space"_s, {u"1,0"_s, u"2,0"_s, u"3,0"_s},
                                 FPageMargin - 1, QRect(116, 120, 64, 24));
    Label_Space2 = AddLabel(GroupBox_Sheet, u"Label_Space2"_s, u"cm"_s, QRect(186, 120, 30, 24));

    GroupBox_Program = AddGroupBox(this, u"GroupBox_Program"_s, u"Programm"_s, QRect(8, 166, 305, 76));
    CheckBox_SeparatColors = AddCheckBox(GroupBox_Program, u"CheckBox_SeparatColors"_s,
                                         u"Eigenen Dialog für die Farbwahl verwenden"_s, QPoint(12, 24),
                                         FOwnColorDialog);
    CheckBox_ShowDemoPicture = AddCheckBox(GroupBox_Program, u"CheckBox_ShowDemoPicture"_s,
                                           u"Bei fehlendem Bild Beispielfoto einfügen"_s, QPoint(12, 48),
                                           FUseSamplePhoto);

    // HelpContext selects the help page the button opens.
    Button_Help = Look::AddHelpButton(this, QRect(8, 261, 32, 24), HelpContext);

    Button_OK = AddButton(this, u"Button_OK"_s, u"OK"_s, QRect(128, 261, 89, 24));
    Button_OK->setToolTip(u"Einstellungen übernehmen"_s);
    // Marked as the default button, and Button_Cancel as the cancel button.
    Button_OK->SetDefault(true);
    connect(Button_OK, &TVistaQuadButton::OnClick, this, &TDLG_Config::Button_OKClick);

    Button_Cancel = AddButton(this, u"Button_Cancel"_s, u"Abbrechen"_s, QRect(224, 261, 89, 24));
    Button_Cancel->SetCancel(true);
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);

    Look::CentreOnScreen(this);
}

void TDLG_Config::Button_OKClick()
{
    // The controls are read only here, so the members keep their starting values unless OK is
    // clicked.
    FShowHolidays = CheckBox_Holidays->Checked();
    // A region box without a choice keeps the region it was given.
    if (ComboBox_Region->currentIndex() >= 0)
        FHolidayRegion = ComboBox_Region->currentData().toInt();
    FShowTermine = CheckBox_Termine->Checked();
    FShowAges = CheckBox_Alter->Checked();
    // A margin the list does not offer (0, 4 or 5 from a hand-edited settings
    // file) leaves the box empty; OK then keeps that margin rather than
    // turning it into 0 cm behind the user's back.
    if (ComboBox_Space->currentIndex() >= 0)
        FPageMargin = ComboBox_Space->currentIndex() + 1;
    FOwnColorDialog = CheckBox_SeparatColors->Checked();
    FUseSamplePhoto = CheckBox_ShowDemoPicture->Checked();
    // accept() comes after the members are updated, so the caller sees the new values once exec()
    // returns.
    accept();
}

void TDLG_Config::ApplyTo(TDesignData &design, TProgramOptions &options) const
{
    // Holidays and appointments go into the design record, the region, margin and program options
    // into the options record.
    design.ShowHolidays = FShowHolidays;
    options.HolidayRegion = FHolidayRegion;
    design.ShowTermine = FShowTermine;
    options.PageMargin = FPageMargin;
    options.OwnColorDialog = FOwnColorDialog;
    options.UseSamplePhoto = FUseSamplePhoto;
}
