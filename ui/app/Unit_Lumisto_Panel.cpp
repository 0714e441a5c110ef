// Building the main window's tool bar, menus, preview and designer panel.
#include "Unit_Lumisto.h"

#include "DrawListItem.h"
#include "NoxFontList.h"
#include "Lumisto_Shapes.h"
#include "Platform_Cursors.h"
#include "Resources_Icons.h"
#include "TNoxDsgGroupBox.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxTabsControl.h"
#include "TNoxToolBar.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"
#include "Unit_Presets.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Every group box sits at this x and is this wide; BuildPropertyGroups sizes its content from
// both, as 12 + 209 + 12 = 233 pixels.
constexpr int GroupLeft = 12;
constexpr int GroupWidth = 209;
// Left edge of the colour shapes inside a group. The first gradient shape sits 24 to its left, at
// 154, so the two gradient colours stand side by side.
constexpr int ShapeX = 178;

// The size is set in pixels, not points, so the text height stays fixed in pixels whatever the
// screen's DPI, and the hand-placed coordinates below keep fitting.
QFont ArialPx(int px, bool bold = false)
{
    QFont font(u"Arial"_s);
    font.setPixelSize(px);
    font.setBold(bold);
    return font;
}

// A label gets no fixed geometry: adjustSize makes it just large enough for its text at the
// position given.
QLabel *AddLabel(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The height of 22 matches AddButton and the line edit, so controls placed on the same y line up.
QComboBox *AddComboBox(QWidget *parent, const QString &name, int x, int y, int w)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, 22);
    box->setFont(ArialPx(12));
    return box;
}

// top is both input and output. The group is placed at top, then top moves down by height + 10.
// For example, the first group at 12 with height 58 leaves top at 80 for the next one.
TNoxDsgGroupBox *AddGroup(QWidget *parent, const QString &caption, int &top, int height)
{
    auto *group = new TNoxDsgGroupBox(parent);
    group->SetCaption(caption);
    group->SetBorderColor(FrameGrey);
    group->SetBorderFocusColor(QColor(143, 195, 233));
    group->setGeometry(GroupLeft, top, GroupWidth, height);
    // Only the group's WindowText role is changed to white; the other palette roles stay as the
    // group had them.
    QPalette pal = group->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    group->setPalette(pal);
    top += height + 10;
    return group;
}
} // namespace

// Records the shape together with a pointer to the TDesignData member it edits, so FColorShapes
// can pair each shape with its colour field. On mouse-up, ChooseColor receives the same member
// pointer, which the lambda captures by value.
TColorShape *TForm_Lumisto::AddColorShape(QWidget *parent, const QString &name, TColor TDesignData::*field, int x,
                                          int y)
{
    auto *shape = new TColorShape(parent);
    shape->setObjectName(name);
    shape->move(x, y);
    FColorShapes.append({shape, field});
    connect(shape, &TColorShape::OnMouseUp, this, [this, field] { ChooseColor(field); });
    return shape;
}

// Only the position is set; the check box keeps whatever size it gives itself.
TVistaQuadCheckBox *TForm_Lumisto::AddCheckBox(QWidget *parent, const QString &name, const QString &caption, int x,
                                               int y)
{
    auto *box = new TVistaQuadCheckBox(parent);
    box->setObjectName(name);
    box->SetCaption(caption);
    box->SetProgramLook();
    box->setFont(ArialPx(12));
    box->move(x, y);
    return box;
}

// Buttons get an 11-pixel font, one pixel smaller than check boxes and combo boxes, and a fixed
// height of 22.
TVistaQuadButton *TForm_Lumisto::AddButton(QWidget *parent, const QString &name, const QString &caption, int x,
                                           int y, int w)
{
    auto *button = new TVistaQuadButton(parent);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->SetProgramLook();
    button->setFont(ArialPx(11));
    button->setGeometry(x, y, w, 22);
    return button;
}

// FMenuDesigner is handed to the tool bar as it is at this call, so it must already be set up
// before BuildToolBar runs.
void TForm_Lumisto::BuildToolBar()
{
    NoxToolBar_Menu = new TNoxToolBar(this);
    NoxToolBar_Menu->setObjectName(u"NoxToolBar_Menu"_s);
    NoxToolBar_Menu->SetMenuDesigner(FMenuDesigner);
    NoxToolBar_Menu->setFixedHeight(38);
    NoxToolBar_Menu->setIconSize(QSize(24, 24));
    NoxToolBar_Menu->setMovable(false);
    // The hint is used as both tooltip and status tip, and the shortcut appears only in that text;
    // this lambda binds no key.
    const auto add = [this](const QString &name, const QString &icon, const QString &caption, const QString &hint) {
        QAction *action = NoxToolBar_Menu->addAction(LumistoIcon(icon), caption);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        return action;
    };
    TB_Picture = add(u"TB_Picture"_s, u"insert-image"_s, u"Bild"_s, u"Bild (Strg+B)"_s);
    TB_Termine = add(u"TB_Termine"_s, u"x-office-calendar"_s, u"Termine"_s, u"Eigene Termine (Strg+T)"_s);
    TB_Vorlagen = add(u"TB_Vorlagen"_s, u"lumisto-templates"_s, u"Vorlagen"_s, u"Eigene Vorlagen (Strg+D)"_s);
    // Separators split the actions into groups: picture/dates/templates, save/print,
    // assistant/fit, settings/help/info, and exit.
    NoxToolBar_Menu->addSeparator();
    TB_Save = add(u"TB_Save"_s, u"document-save"_s, u"Speichern"_s, u"Speichern (Strg+S)"_s);
    TB_Print = add(u"TB_Print"_s, u"document-print"_s, u"Drucken"_s, u"Drucken (Strg+P)"_s);
    NoxToolBar_Menu->addSeparator();
    TB_Assistent = add(u"TB_Assistent"_s, u"lumisto-assistant"_s, u"Assistent"_s, u"Kalender-Assistent (F2)"_s);
    TB_Fit = add(u"TB_Fit"_s, u"zoom-fit-best"_s, u"Anpassen"_s, u"Vorschau anpassen (Strg+F)"_s);
    NoxToolBar_Menu->addSeparator();
    TB_Config = add(u"TB_Config"_s, u"preferences-system"_s, u"Einstellungen"_s, u"Einstellungen (F3)"_s);
    TB_Help = add(u"TB_Help"_s, u"lumisto-help"_s, u"Hilfe"_s, u"Hilfe (F1)"_s);
    TB_Info = add(u"TB_Info"_s, u"help-about"_s, u"Information"_s, u"Information (Strg+I)"_s);
    NoxToolBar_Menu->addSeparator();
    TB_Close = add(u"TB_Close"_s, u"application-exit"_s, u"Beenden"_s, u"Beenden"_s);
    // Copies each action's objectName onto the tool-bar widget that shows it, so the buttons can
    // be found by name with findChild. Actions without a widget are skipped by the null check.
    for (QAction *action : NoxToolBar_Menu->actions())
        if (QWidget *button = NoxToolBar_Menu->widgetForAction(action))
            button->setObjectName(action->objectName());
}

void TForm_Lumisto::BuildMenus()
{
    // Each popup is parented to the form, so the form owns it and deletes it with itself.
    const auto menu = [this](const QString &name) {
        auto *m = new TNoxPopupMenu(this);
        m->setObjectName(name);
        m->SetMenuDesigner(FMenuDesigner);
        return m;
    };
    // The ampersand in a caption marks the menu's keyboard letter; when no hint is given, the
    // status tip is empty.
    const auto item = [](QMenu *m, const QString &name, const QString &caption, const QString &hint = {}) {
        QAction *action = m->addAction(caption);
        action->setObjectName(name);
        action->setStatusTip(hint);
        return action;
    };
    PopupMenu_Picture = menu(u"PopupMenu_Picture"_s);
    PM_Picture_Open = item(PopupMenu_Picture, u"PM_Picture_Open"_s, u"&Bild einfügen"_s,
                           u"Ein Bild für das Kalenderblatt wählen"_s);
    PM_Picture_Clear = item(PopupMenu_Picture, u"PM_Picture_Clear"_s, u"Bild &entfernen"_s,
                            u"Das Bild aus dem Kalenderblatt entfernen"_s);
    PM_Picture_Archiv = item(PopupMenu_Picture, u"PM_Picture_Archiv"_s, u"Ins Bild&archiv aufnehmen"_s);

    PopupMenu_Vorlagen = menu(u"PopupMenu_Vorlagen"_s);
    PM_Vorlage_Save = item(PopupMenu_Vorlagen, u"PM_Vorlage_Save"_s, u"Als eigene Vorlage &speichern"_s,
                           u"Eigenschaften des Kalenderblattes speichern"_s);
    PM_Vorlage_Open = item(PopupMenu_Vorlagen, u"PM_Vorlage_Open"_s, u"Gespeicherte &Vorlage öffnen"_s,
                           u"Eigenschaften aus einer Vorlage übernehmen"_s);

    PopupMenu_Assistent = menu(u"PopupMenu_Assistent"_s);
    PM_Assistent_Jahr = item(PopupMenu_Assistent, u"PM_Assistent_Jahr"_s, u"&Jahreskalender erstellen"_s,
                             u"Kompletter Kalender für das ganze Jahr"_s);
    PM_Assistent_Titel = item(PopupMenu_Assistent, u"PM_Assistent_Titel"_s, u"&Titelseite gestalten"_s,
                              u"Das passende Cover zu Ihrem Kalender"_s);

    PopupMenu_Fit = menu(u"PopupMenu_Fit"_s);
    // A QActionGroup is exclusive by default, so checking one fit action unchecks the other two.
    // None of them starts checked here.
    auto *fitGroup = new QActionGroup(PopupMenu_Fit);
    PM_Fit_Wide = item(PopupMenu_Fit, u"PM_Fit_Wide"_s, u"&Breite anpassen"_s);
    PM_Fit_High = item(PopupMenu_Fit, u"PM_Fit_High"_s, u"&Höhe anpassen"_s);
    PopupMenu_Fit->addSeparator();
    PM_Fit_None = item(PopupMenu_Fit, u"PM_Fit_None"_s, u"&Keine Anpassung"_s);
    // The separator is not an action of the group; only the three fit choices are made checkable
    // and grouped.
    for (QAction *action : {PM_Fit_Wide, PM_Fit_High, PM_Fit_None}) {
        action->setCheckable(true);
        fitGroup->addAction(action);
    }

    PopupMenu_BackAlign = menu(u"PopupMenu_BackAlign"_s);
    // aligns and captions are parallel lists. The index becomes the action's tag, so "Links" is
    // tag 1 and "Unten" is tag 4, and reordering either list changes what PM_PictureAlignClick
    // receives.
    const QStringList aligns = {u"PM_PictureAlign_Center"_s, u"PM_PictureAlign_Left"_s, u"PM_PictureAlign_Right"_s,
                                u"PM_PictureAlign_Top"_s, u"PM_PictureAlign_Bottom"_s};
    const QStringList captions = {u"Mitte"_s, u"Links"_s, u"Rechts"_s, u"Oben"_s, u"Unten"_s};
    auto *alignGroup = new QActionGroup(PopupMenu_BackAlign);
    for (int tag = 0; tag < aligns.size(); ++tag) {
        QAction *action = item(PopupMenu_BackAlign, aligns[tag], captions[tag]);
        action->setData(tag);
        action->setCheckable(true);
        alignGroup->addAction(action);
        // The tag is read from the action's data when it is triggered, not copied into the lambda.
        connect(action, &QAction::triggered, this, [this, action] { PM_PictureAlignClick(action->data().toInt()); });
    }
}

void TForm_Lumisto::BuildPreview()
{
    ScrollBox_Preview = new QScrollArea(this);
    ScrollBox_Preview->setObjectName(u"ScrollBox_Preview"_s);
    ScrollBox_Preview->setFrameShape(QFrame::NoFrame);
    // The preview area keeps its own size instead of being stretched to the viewport, so scroll
    // bars appear once the picture is larger than the visible area.
    ScrollBox_Preview->setWidgetResizable(false);
    // One arrow step of the horizontal bar scrolls 27 pixels.
    ScrollBox_Preview->horizontalScrollBar()->setSingleStep(27);
    ScrollBox_Preview->setBackgroundRole(QPalette::Window);
    // Created without a parent; setWidget below makes the scroll area its owner.
    FPreviewArea = new QWidget;
    // Shape_Dummy and Image_Preview share the origin (10, 10). Image_Preview is created later and
    // so stacks above it.
    Shape_Dummy = new QWidget(FPreviewArea);
    Shape_Dummy->setObjectName(u"Shape_Dummy"_s);
    Shape_Dummy->move(10, 10);
    Image_Preview = new TPreviewImage(FPreviewArea);
    Image_Preview->setObjectName(u"Image_Preview"_s);
    Image_Preview->move(10, 10);
    Image_Preview->setCursor(ProgramCursors::Cursor(ProgramCursors::crHandGrab));
    // Filtering both the image and the viewport lets the form's eventFilter see mouse events on
    // the picture and on the empty space around it.
    Image_Preview->installEventFilter(this);
    ScrollBox_Preview->setWidget(FPreviewArea);
    ScrollBox_Preview->viewport()->installEventFilter(this);
}

void TForm_Lumisto::BuildPanel()
{
    Panel_Designer = new QWidget(this);
    Panel_Designer->setObjectName(u"Panel_Designer"_s);
    Panel_Designer->setFixedWidth(260);
    auto *layout = new QVBoxLayout(Panel_Designer);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    TabsControl_Designer = new TNoxTabsControl(Panel_Designer);
    TabsControl_Designer->setObjectName(u"TabsControl_Designer"_s);
    // The three captions are in the same order as the three pages added to the stack below:
    // properties, templates, picture archive.
    TabsControl_Designer->SetTabItems({u"Eigenschaften"_s, u"Vorlagen"_s, u"Bildarchiv"_s});
    TabsControl_Designer->SetActiveBold(true);
    TabsControl_Designer->setFixedHeight(24);
    layout->addWidget(TabsControl_Designer);

    auto *pages = new QWidget(Panel_Designer);
    auto *stack = new QStackedLayout(pages);
    // Horizontal scrolling is switched off, and widgetResizable is left at its default, so each
    // page scrolls vertically over content that keeps the size its builder gave it.
    const auto scrollBox = [pages](const QString &name, QWidget *content) {
        auto *box = new QScrollArea(pages);
        box->setObjectName(name);
        box->setFrameShape(QFrame::NoFrame);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setWidget(content);
        return box;
    };
    // Both builders return widgets without a parent; setWidget gives them to the scroll areas.
    ScrollBox_Property = scrollBox(u"ScrollBox_Property"_s, BuildPropertyGroups());
    ScrollBox_Designs = scrollBox(u"ScrollBox_Designs"_s, BuildDesignTiles());
    FPanelArchiv = new QWidget(pages);
    FPanelArchiv->setObjectName(u"TabSheet_Archiv"_s);
    auto *archiveLayout = new QVBoxLayout(FPanelArchiv);
    archiveLayout->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(ScrollBox_Property);
    stack->addWidget(ScrollBox_Designs);
    stack->addWidget(FPanelArchiv);
    // A stretch of 1 lets the pages take all the height left below the fixed 24-pixel tab row.
    layout->addWidget(pages, 1);
}

// top starts at 12 and AddGroup advances it for each group. With heights 58, 124, 58, 240, 58, 84,
// 104 and 52, it ends at 870, so the content becomes 233 by 872.
QWidget *TForm_Lumisto::BuildPropertyGroups()
{
    auto *content = new QWidget;
    content->setFont(ArialPx(12));
    int top = 12;

    QWidget *g = AddGroup(content, u" Kalender "_s, top, 58);
    ComboBox_Month = AddComboBox(g, u"ComboBox_Month"_s, 10, 24, 112);
    // Only the month box is filled here; the year box is left empty.
    ComboBox_Month->addItems(MonthNames);
    ComboBox_Year = AddComboBox(g, u"ComboBox_Year"_s, 128, 24, 71);

    g = AddGroup(content, u" Hintergrund "_s, top, 124);
    CheckBox_Back = AddCheckBox(g, u"CheckBox_Back"_s, u"Farbe"_s, 10, 26);
    AddColorShape(g, u"Shape_Back"_s, &TDesignData::ColorBack, ShapeX, 24);
    CheckBox_Grad = AddCheckBox(g, u"CheckBox_Grad"_s, u"Farbverlauf"_s, 10, 50);
    // The two gradient colour shapes sit at x 154 and x 178 on the "Farbverlauf" row.
    AddColorShape(g, u"Shape_Gra1"_s, &TDesignData::ColorGra1, ShapeX - 24, 48);
    AddColorShape(g, u"Shape_Gra2"_s, &TDesignData::ColorGra2, ShapeX, 48);
    CheckBox_Textur = AddCheckBox(g, u"CheckBox_Textur"_s, u"Muster"_s, 10, 74);
    Button_Textur_Change = AddButton(g, u"Button_Textur_Change"_s, u"Muster wählen"_s, 106, 71, 90);
    CheckBox_None = AddCheckBox(g, u"CheckBox_None"_s, u"Kein Hintergrund"_s, 10, 98);
    // Only the three fill choices get the radio-style check; CheckBox_None is not in this list.
    for (TVistaQuadCheckBox *box : {CheckBox_Back, CheckBox_Grad, CheckBox_Textur})
        box->SetRadioCheck(true);

    g = AddGroup(content, u" Hintergrundbild "_s, top, 58);
    Button_BackPicture_Change = AddButton(g, u"Button_BackPicture_Change"_s, u"Wählen"_s, 10, 24, 60);
    Button_BackAlign = AddButton(g, u"Button_BackAlign"_s, u"Ausrichten"_s, 74, 24, 66);
    Button_BackClear = AddButton(g, u"Button_BackClear"_s, u"Entfernen"_s, 144, 24, 56);
    Button_BackPicture_Change->setToolTip(u"Hintergrundbild wählen"_s);
    Button_BackAlign->setToolTip(u"Hintergrundbild ausrichten"_s);
    Button_BackClear->setToolTip(u"Hintergrundbild entfernen"_s);

    g = AddGroup(content, u" Farben "_s, top, 240);
    int y = 24;
    // The lambda captures g and y by reference, so it always adds to the current group and moves y
    // down by 24 per row. With a box pointer, it creates a check box named boxName and stores it
    // there; with nullptr, it creates a plain label. Nine rows run from y 24 to 216, inside the
    // group's height of 240.
    const auto row = [&](const QString &shape, TColor TDesignData::*field, const QString &label,
                         TVistaQuadCheckBox **box, const QString &boxName) {
        // The check box is offset by 2 and the label by 1 so their text lines up with the colour
        // shape on the same y.
        if (box)
            *box = AddCheckBox(g, boxName, label, 10, y + 2);
        else
            AddLabel(g, label, 10, y + 1);
        AddColorShape(g, shape, field, ShapeX, y);
        y += 24;
    };
    row(u"Shape_Name"_s, &TDesignData::ColorName, u"Monatsname Text"_s, nullptr, {});
    row(u"Shape_Head"_s, &TDesignData::ColorHead, u"Wochentage Leiste"_s, &CheckBox_Head, u"CheckBox_Head"_s);
    row(u"Shape_Days"_s, &TDesignData::ColorDays, u"Kalendertage Leiste"_s, &CheckBox_DaysBack,
        u"CheckBox_DaysBack"_s);
    row(u"Shape_Hext"_s, &TDesignData::ColorHext, u"Wochentage Text"_s, nullptr, {});
    row(u"Shape_Text"_s, &TDesignData::ColorText, u"Normaler Text"_s, nullptr, {});
    row(u"Shape_Holi"_s, &TDesignData::ColorHoli, u"Sonn- und Feiertage"_s, nullptr, {});
    row(u"Shape_Week"_s, &TDesignData::ColorWeek, u"Kalenderwochen"_s, nullptr, {});
    row(u"Shape_Line"_s, &TDesignData::ColorLine, u"Linienfarbe"_s, nullptr, {});
    row(u"Shape_Fram"_s, &TDesignData::ColorFram, u"Bildrahmen"_s, &CheckBox_Frame, u"CheckBox_Frame"_s);

    g = AddGroup(content, u" Schriftart "_s, top, 58);
    ComboBox_Font = AddComboBox(g, u"ComboBox_Font"_s, 10, 24, 189);
    ComboBox_Font->setItemDelegate(new TFontItemDelegate(ComboBox_Font));
    ComboBox_Font->addItems(InstalledFontFamilies());
    // The drop-down shows at most 16 font names before it scrolls.
    ComboBox_Font->setMaxVisibleItems(16);

    g = AddGroup(content, u" Bildtext "_s, top, 84);
    Edit_Text = new QLineEdit(g);
    Edit_Text->setObjectName(u"Edit_Text"_s);
    // The picture text is limited to 100 characters.
    Edit_Text->setMaxLength(100);
    Edit_Text->setGeometry(10, 24, 189, 22);
    Button_Text = AddButton(g, u"Button_Text"_s, u"Übernehmen"_s, 119, 52, 80);
    Button_Text->setToolTip(u"Bildtext im Kalender aktualisieren"_s);

    g = AddGroup(content, u" Bildrand "_s, top, 104);
    CheckBox_Smooth = AddCheckBox(g, u"CheckBox_Smooth"_s, u"Bildränder mit Verlauf"_s, 10, 26);
    AddLabel(g, u"Randbreite:"_s, 10, 52);
    ComboBox_SmoothWidth = AddComboBox(g, u"ComboBox_SmoothWidth"_s, 128, 48, 71);
    // The border widths are offered as text, from 25 to 150 in steps of 25.
    ComboBox_SmoothWidth->addItems({u"25"_s, u"50"_s, u"75"_s, u"100"_s, u"125"_s, u"150"_s});
    AddLabel(g, u"Verlaufsfarbe"_s, 10, 78);
    AddColorShape(g, u"Shape_SmoothColor"_s, &TDesignData::SmoothColor, ShapeX, 76);

    g = AddGroup(content, u" Gitterlinien "_s, top, 52);
    CheckBox_Horlin = AddCheckBox(g, u"CheckBox_Horlin"_s, u"Horizontal"_s, 10, 26);
    CheckBox_Verlin = AddCheckBox(g, u"CheckBox_Verlin"_s, u"Vertikal"_s, 110, 26);

    // ComboBox_Font is left out of this list; it already has its TFontItemDelegate from above.
    for (QComboBox *box : {ComboBox_Month, ComboBox_Year, ComboBox_SmoothWidth})
        SetListItemPainter(box);
    content->resize(GroupLeft + GroupWidth + 12, top + 2);
    return content;
}

// Ten tiles are laid out in two columns 118 pixels apart and rows 162 pixels apart. For example,
// tag 5 is column 1, row 2, at (130, 336).
QWidget *TForm_Lumisto::BuildDesignTiles()
{
    auto *content = new QWidget;
    const QStringList names = {u"Shape_Standard"_s, u"Shape_Sandy"_s, u"Shape_Blue"_s, u"Shape_Lemon"_s,
                               u"Shape_Black"_s, u"Shape_Exot"_s, u"Shape_Dream"_s, u"Shape_Wave"_s,
                               u"Shape_Muse"_s, u"Shape_Antique"_s};
    const QCursor link = ProgramCursors::Cursor(ProgramCursors::crLink);
    for (int tag = 0; tag < names.size(); ++tag) {
        auto *tile = new TPresetTile(content);
        tile->setObjectName(names[tag]);
        // The index is stored as the "Tag" property. The preset is looked up from it through
        // PresetForSwatchTag, so a tile's position and its preset number are kept separate.
        tile->setProperty("Tag", tag);
        const int preset = PresetForSwatchTag(tag);
        tile->setToolTip(PresetName(preset));
        tile->setCursor(link);
        tile->move(12 + (tag % 2) * 118, 12 + (tag / 2) * 162);
        // preset is worked out once, when the tile is built, and captured by value, so each tile
        // always applies the same design.
        connect(tile, &TPresetTile::OnMouseUp, this, [this, preset] { ApplyDesign(preset); });
        FPresetTiles.append(tile);
    }
    // The size covers exactly five rows of two tiles: 12 + 2 × 118 = 248 wide and 12 + 5 × 162 =
    // 822 high.
    content->resize(12 + 2 * 118, 12 + 5 * 162);
    return content;
}
