/*
 * Builds the title page dialog in code: a toolbar, a scrolling preview on the left, and a designer
 * panel on the right with a properties tab and a layouts tab. The page state sits in the widgets
 * themselves (texts, font, size, and the colour held as the colour shape's fill) plus FPicture1,
 * FPicture2 and FLayoutIndex. PageData gathers that state for the preview, export and print, and
 * CoverState does the same for the settings file and the database. FChangeLocked holds back
 * preview redraws while many values change at once. The constructor loads the settings file and
 * the destructor writes it back.
 */
#include "Unit_DLG_Titel.h"
#include "Platform_Guards.h"
#include "Lumisto_Look.h"
#include "NoxFontList.h"

#include "DrawListItem.h"
#include "LumistoError.h"
#include "Output_Export.h"
#include "Output_Print.h"
#include "Platform_IniFile.h"
#include "Platform_Message.h"
#include "Platform_Cursors.h"
#include "Resources_Icons.h"
#include "StorablePaths.h"
#include "TNoxDsgEdit.h"
#include "TNoxDsgGroupBox.h"
#include "TNoxMenuDesigner.h"
#include "TNoxTabsControl.h"
#include "TNoxToolBar.h"
#include "TTitelShape.h"
#include "TVistaQuadButton.h"
#include "Unit_CoverSettings.h"
#include "Unit_DLG_Projekt_Open.h"
#include "Unit_DLG_Projekt_Save.h"
#include "Unit_DbFunc.h"
#include "Unit_Fonts.h"
#include "Unit_Picture.h"
#include "WindowActions.h"
#include "Workflow_PageExport.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor WindowBack(Look::WindowBack);
const QColor FrameGrey(Look::FrameGrey);
const QColor ColorShapeHover(Look::ShapeHover);
// Frame colour that marks the layout currently chosen; hover and leave keep it on that shape.
const QColor LayoutSelected(192, 118, 69);  // 4552384

// Size of the preview image; the rendered page is stretched to exactly this size, so the page's
// own aspect does not matter.
constexpr int PreviewWidth = 350;
constexpr int PreviewHeight = 495;
// Target size for the photo thumbnails in the two picture frames.
constexpr int ThumbWidth = 100;
constexpr int ThumbHeight = 75;
constexpr int HelpContext = 1007;

/// A 16 x 16 button glyph. The button leaves out the ground colour; a ground
/// near the silver face keeps the smoothed edges from showing a fringe.
QImage GlyphCanvas()
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(QColor(229, 231, 233));
    return glyph;
}

QImage IconGlyph(const QString &name)
{
    QImage glyph = GlyphCanvas();
    QPainter painter(&glyph);
    // The icon is drawn over the opaque ground, so its transparent pixels take the ground colour
    // and not black.
    painter.drawPixmap(0, 0, OwnIcon(name).pixmap(16, 16));
    return glyph;
}

QImage CrossGlyph()
{
    QImage glyph = GlyphCanvas();
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    // A red X, drawn with a round-capped 2.5 px pen between points 4 and 12 on both diagonals.
    painter.setPen(QPen(QColor(190, 40, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    return glyph;
}

QImage SwapGlyph()
{
    QImage glyph = GlyphCanvas();
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 60, 120), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Two arrows, one pointing right on row 5 and one pointing left on row 11, each a line with a
    // polyline head.
    painter.drawLine(QPointF(2, 5), QPointF(13, 5));
    painter.drawPolyline(QPolygonF({QPointF(10, 2), QPointF(13, 5), QPointF(10, 8)}));
    painter.drawLine(QPointF(14, 11), QPointF(3, 11));
    painter.drawPolyline(QPolygonF({QPointF(6, 8), QPointF(3, 11), QPointF(6, 14)}));
    return glyph;
}

TVistaQuadButton *SilverButton(QWidget *parent, const QString &name, const QString &hint, const QImage &glyph,
                               const QRect &geometry)
{
    // Silver buttons show only their glyph, with an empty caption and square corners.
    auto *button = new TVistaQuadButton(parent);
    button->setObjectName(name);
    button->SetStyle(TVistaQuadButton::sSILVER);
    button->SetRoundEdge(false);
    button->SetCaption(QString());
    button->SetPicIdle(glyph);
    button->setToolTip(hint);
    button->setGeometry(geometry);
    return button;
}

QLineEdit *WhiteEdit(QWidget *parent, const QString &name, int maxLength, const QRect &geometry)
{
    // maxLength caps what can be typed in the field; the callers pass 100, 150 and 255.
    auto *edit = new TNoxDsgEdit(parent);
    edit->setObjectName(name);
    edit->setFont(Look::ArialPx(13));
    edit->setMaxLength(maxLength);
    edit->setGeometry(geometry);
    return edit;
}

QLabel *WhiteLabel(QWidget *parent, const QString &text, const QPoint &at)
{
    // Text is white through the palette so it shows on the dark group boxes; adjustSize after move
    // sizes the label to its text.
    auto *label = new QLabel(text, parent);
    label->setFont(Look::ArialPx(12));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->move(at);
    label->adjustSize();
    return label;
}

TNoxDsgGroupBox *Group(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *group = new TNoxDsgGroupBox(parent);
    group->setObjectName(name);
    group->SetCaption(caption);
    group->setGeometry(geometry);
    return group;
}

TTitelShape *FrameShape(QWidget *parent, const QString &name, int tag, const QString &hint, const QRect &geometry)
{
    // The frame starts in the window colour, so it cannot be seen until hover or selection
    // recolours it. The tag carries the picture slot or layout number that the click handlers
    // read.
    auto *shape = new TTitelShape(parent);
    shape->setObjectName(name);
    shape->SetTag(tag);
    shape->setToolTip(hint);
    shape->SetPenWidth(2);
    shape->SetPenColor(WindowBack);
    shape->setGeometry(geometry);
    return shape;
}

/// A picture inside a frame shape; clicks go through to the shape.
QLabel *FramedImage(TTitelShape *shape, const QString &name)
{
    auto *image = new QLabel(shape);
    image->setObjectName(name);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setAlignment(Qt::AlignCenter);
    // Inset by 2 px on each side, the width of the frame's pen, so the picture never covers the
    // outline.
    image->setGeometry(shape->rect().adjusted(2, 2, -2, -2));
    return image;
}


} // namespace

// The widgets must all exist before FormCreate, because it fills them from the settings file.
TDLG_Titel::TDLG_Titel(QWidget *parent, const TDesignData &design, const TProgramOptions &options,
                       TSQLiteDatabase &database, const QString &settingsFile)
    : QDialog(parent)
    , FDesign(design)
    , FOptions(options)
    , FDatabase(database)
    , FSettingsFile(settingsFile)
{
    setObjectName(u"DLG_Titel"_s);
    setWindowTitle(u"Titelseite gestalten"_s);
    setFixedSize(658, 561);
    Look::SetWindowLook(this, 12);

    BuildToolBar();
    BuildPreview();
    BuildDesigner();

    // The window's keys act also from inside the text fields.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        KeepWindowKeys(field);

    // Centred on the primary screen; without a screen the dialog stays where Qt put it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TDLG_Titel::~TDLG_Titel()
{
    FormDestroy();
}

void TDLG_Titel::BuildToolBar()
{
    // The menu designer gives the toolbar its silver look.
    NoxMenuDesigner1 = new TNoxMenuDesigner(this);
    NoxMenuDesigner1->setObjectName(u"NoxMenuDesigner1"_s);
    NoxMenuDesigner1->SetMenuDesign(TNoxMenuDesigner::mdSILVER);

    NoxToolBar_Menu = new TNoxToolBar(this);
    NoxToolBar_Menu->setObjectName(u"NoxToolBar_Menu"_s);
    NoxToolBar_Menu->SetMenuDesigner(NoxMenuDesigner1);
    NoxToolBar_Menu->setMovable(false);
    NoxToolBar_Menu->setFloatable(false);
    NoxToolBar_Menu->setIconSize(QSize(24, 24));
    NoxToolBar_Menu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar spans the dialog's width at 38 px high; the preview and designer both start at y
    // = 38 below it.
    NoxToolBar_Menu->setGeometry(0, 0, width(), 38);

    // Creates an action and routes its trigger to a dialog slot, then names and sizes the tool
    // button made for it. widgetForAction can return null, so the button is only touched when one
    // exists.
    const auto add = [this](const QString &name, const QString &icon, const QString &caption, const QString &hint,
                            void (TDLG_Titel::*handler)()) {
        QAction *action = NoxToolBar_Menu->addAction(OwnIcon(icon), caption);
        action->setObjectName(name);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, handler);
        if (QWidget *button = NoxToolBar_Menu->widgetForAction(action)) {
            button->setObjectName(name + u"_Button"_s);
            button->setFixedSize(39, 34);
        }
        return action;
    };
    TB_Projekt_Open = add(u"TB_Projekt_Open"_s, u"document-open"_s, u"Öffnen"_s, u"Projekt öffnen (Strg+O)"_s,
                          &TDLG_Titel::TB_Projekt_OpenClick);
    TB_Projekt_Save = add(u"TB_Projekt_Save"_s, u"document-save"_s, u"Speichern"_s, u"Projekt speichern (Strg+S)"_s,
                          &TDLG_Titel::TB_Projekt_SaveClick);
    NoxToolBar_Menu->addSeparator();
    TB_Export = add(u"TB_Export"_s, u"document-export"_s, u"Exportieren"_s, u"Titelseite exportieren (Strg+E)"_s,
                    &TDLG_Titel::TB_ExportClick);
    TB_Print = add(u"TB_Print"_s, u"document-print"_s, u"Drucken"_s, u"Drucken (Strg+P)"_s, &TDLG_Titel::TB_PrintClick);
    NoxToolBar_Menu->addSeparator();
    TB_Help = add(u"TB_Help"_s, u"lumisto-help"_s, u"Hilfe"_s, u"Hilfe (F1)"_s, &TDLG_Titel::TB_HelpClick);
    TB_Close = add(u"TB_Close"_s, u"application-exit"_s, u"Beenden"_s, u"Assistent schließen"_s,
                   &TDLG_Titel::TB_CloseClick);

    // Ctrl with a letter acts whatever else is held; Escape and F1 only without Ctrl.
    const Qt::KeyboardModifiers others = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    const auto keys = [&](QAction *action, QKeyCombination key) {
        SetActionKeys(action, this, KeyWithAnyOf(key, others), Qt::WindowShortcut);
    };
    keys(TB_Export, Qt::CTRL | Qt::Key_E);
    keys(TB_Projekt_Open, Qt::CTRL | Qt::Key_O);
    keys(TB_Print, Qt::CTRL | Qt::Key_P);
    keys(TB_Projekt_Save, Qt::CTRL | Qt::Key_S);
    keys(TB_Close, QKeyCombination(Qt::Key_Escape));
    keys(TB_Help, QKeyCombination(Qt::Key_F1));
}

void TDLG_Titel::BuildPreview()
{
    ScrollBox_Preview = new QScrollArea(this);
    ScrollBox_Preview->setObjectName(u"ScrollBox_Preview"_s);
    ScrollBox_Preview->setFrameShape(QFrame::NoFrame);
    // The preview gets whatever the 284 px designer panel leaves: 658 - 284 = 374 px wide.
    ScrollBox_Preview->setGeometry(0, 38, width() - 284, height() - 38);
    auto *area = new QWidget;
    // 20 px larger than the preview, giving a 10 px margin on each side, matching Image_Preview's
    // position at (10, 10).
    area->setFixedSize(PreviewWidth + 20, PreviewHeight + 20);
    Image_Preview = new QLabel(area);
    Image_Preview->setObjectName(u"Image_Preview"_s);
    Image_Preview->setGeometry(10, 10, PreviewWidth, PreviewHeight);
    ScrollBox_Preview->setWidget(area);
    // Neither the viewport nor the area paints its own background, so the dialog's colour shows
    // around the page.
    ScrollBox_Preview->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
}

namespace {
/// The designer panel's two-pixel line along its left edge.
class TDesignerPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, 2, height()), FrameGrey);
    }
};
} // namespace

void TDLG_Titel::BuildDesigner()
{
    Panel_Designer = new TDesignerPanel(this);
    Panel_Designer->setObjectName(u"Panel_Designer"_s);
    // Sits at the right edge, 284 wide; this matches the width BuildPreview subtracts.
    Panel_Designer->setGeometry(width() - 284, 38, 284, height() - 38);

    TabsControl_Designer = new TNoxTabsControl(Panel_Designer);
    TabsControl_Designer->setObjectName(u"TabsControl_Designer"_s);
    TabsControl_Designer->SetTabItems({u"Eigenschaften"_s, u"Layouts"_s});
    TabsControl_Designer->setGeometry(2, 0, 282, TabsControl_Designer->height());
    // Both tab panels start below the tab strip, at its own height.
    const int top = TabsControl_Designer->height();

    // The two panels share the same rectangle; TabsControl_DesignerChange shows exactly one of
    // them.
    Panel_Property = BuildPropertyPanel();
    Panel_Property->setGeometry(2, top, 282, Panel_Designer->height() - top);
    Panel_Layouts = BuildLayoutsPanel();
    Panel_Layouts->setGeometry(2, top, 282, Panel_Designer->height() - top);
    connect(TabsControl_Designer, &TNoxTabsControl::OnChange, this, &TDLG_Titel::TabsControl_DesignerChange);
}

QWidget *TDLG_Titel::BuildPropertyPanel()
{
    auto *panel = new QWidget(Panel_Designer);
    panel->setObjectName(u"Panel_Property"_s);
    const QImage apply = IconGlyph(u"lumisto-apply"_s);

    auto *titel = Group(panel, u"GroupBox_Titel"_s, u" Titel "_s, QRect(10, 8, 262, 56));
    Edit_Titel = WhiteEdit(titel, u"Edit_Titel"_s, 100, QRect(10, 22, 210, 24));
    Button_Titel = SilverButton(titel, u"Button_Titel"_s, u"Kalendertitel aktualisieren"_s, apply,
                                QRect(224, 22, 28, 24));
    // The year button stays hidden until SetCalendarPeriod offers it. At x = 194 it would overlap
    // the full-width title field (10..220), which is why the field then shrinks to 180 and ends at
    // 190.
    Button_TitelJahr = new QToolButton(titel);
    Button_TitelJahr->setObjectName(u"Button_TitelJahr"_s);
    Button_TitelJahr->setToolTip(u"Jahre des Kalenders in den Titel übernehmen"_s);
    Button_TitelJahr->setGeometry(194, 22, 26, 24);
    Button_TitelJahr->setPopupMode(QToolButton::InstantPopup);
    Button_TitelJahr->setArrowType(Qt::DownArrow);
    QPalette arrow = Button_TitelJahr->palette();
    arrow.setColor(QPalette::ButtonText, Qt::black);
    Button_TitelJahr->setPalette(arrow);
    PopupMenu_TitelJahr = new QMenu(Button_TitelJahr);
    PopupMenu_TitelJahr->setObjectName(u"PopupMenu_TitelJahr"_s);
    Button_TitelJahr->setMenu(PopupMenu_TitelJahr);
    Button_TitelJahr->hide();
    // The menu is rebuilt each time it opens, so the offered titles follow the text in the field
    // and the current calendar period. Picking one replaces the title and redraws the preview.
    connect(PopupMenu_TitelJahr, &QMenu::aboutToShow, this, [this] {
        PopupMenu_TitelJahr->clear();
        for (const QString &title : PeriodTitles(Edit_Titel->text(), FCalendarPeriod))
            PopupMenu_TitelJahr->addAction(title, this, [this, title] {
                Edit_Titel->setText(title);
                UpdatePreview();
            });
    });

    auto *untertitel = Group(panel, u"GroupBox_Untertitel"_s, u" Untertitel "_s, QRect(10, 70, 262, 56));
    Edit_Untertitel = WhiteEdit(untertitel, u"Edit_Untertitel"_s, 150, QRect(10, 22, 210, 24));
    Button_Untertitel = SilverButton(untertitel, u"Button_Untertitel"_s, u"Untertitel aktualisieren"_s, apply,
                                     QRect(224, 22, 28, 24));

    auto *font = Group(panel, u"GroupBox_Font"_s, u" Schriftart "_s, QRect(10, 132, 262, 88));
    ComboBox_FontName = new QComboBox(font);
    ComboBox_FontName->setObjectName(u"ComboBox_FontName"_s);
    // The delegate draws each font name in the list.
    ComboBox_FontName->setItemDelegate(new TFontItemDelegate(ComboBox_FontName));
    ComboBox_FontName->setMaxVisibleItems(16);
    ComboBox_FontName->setFont(Look::ArialPx(13));
    ComboBox_FontName->setGeometry(10, 22, 242, 24);
    Shape_FontColor = new TTitelShape(font);
    Shape_FontColor->setObjectName(u"Shape_FontColor"_s);
    Shape_FontColor->setToolTip(u"Farbe wählen"_s);
    Shape_FontColor->SetPenColor(FrameGrey);
    Shape_FontColor->SetPenWidth(2);
    Shape_FontColor->SetBrushColor(Qt::black);
    Shape_FontColor->setGeometry(10, 56, 18, 18);
    WhiteLabel(font, u"Schriftfarbe"_s, QPoint(34, 58));
    WhiteLabel(font, u"Größe:"_s, QPoint(132, 58));
    ComboBox_FontSize = new QComboBox(font);
    ComboBox_FontSize->setObjectName(u"ComboBox_FontSize"_s);
    ComboBox_FontSize->addItems({u"100"_s, u"150"_s, u"200"_s});
    // Index 1 is the middle size, "150"; ApplyCover and PageData also work with the index, not the
    // text.
    ComboBox_FontSize->setCurrentIndex(1);
    ComboBox_FontSize->setFont(Look::ArialPx(13));
    SetListItemPainter(ComboBox_FontSize);
    ComboBox_FontSize->setGeometry(176, 54, 76, 24);

    // The texts on the buttons are the titles and tooltips the user sees.
    auto *bilder = Group(panel, u"NoxDsgGroupBox1"_s, u" Bilder "_s, QRect(10, 226, 262, 180));
    WhiteLabel(bilder, u"Bild 1"_s, QPoint(10, 20));
    WhiteLabel(bilder, u"Bild 2"_s, QPoint(148, 20));
    Shape_Picture1 = FrameShape(bilder, u"Shape_Picture1"_s, 1, u"Bild 1 wählen"_s, QRect(10, 38, 104, 79));
    Shape_Picture2 = FrameShape(bilder, u"Shape_Picture2"_s, 2, u"Bild 2 wählen"_s, QRect(148, 38, 104, 79));
    Image_Picture1 = FramedImage(Shape_Picture1, u"Image_Picture1"_s);
    Image_Picture2 = FramedImage(Shape_Picture2, u"Image_Picture2"_s);
    Button_Picture_Swap = SilverButton(bilder, u"Button_Picture_Swap"_s, u"Bilder tauschen"_s, SwapGlyph(),
                                       QRect(117, 66, 28, 24));
    const QImage open = IconGlyph(u"document-open"_s);
    const QImage cross = CrossGlyph();
    Button_Picture1_Open = SilverButton(bilder, u"Button_Picture1_Open"_s, u"Bild 1 wählen"_s, open,
                                        QRect(10, 124, 50, 24));
    Button_Picture1_Delete = SilverButton(bilder, u"Button_Picture1_Delete"_s, u"Bild 1 entfernen"_s, cross,
                                          QRect(64, 124, 50, 24));
    Button_Picture2_Open = SilverButton(bilder, u"Button_Picture2_Open"_s, u"Bild 2 wählen"_s, open,
                                        QRect(148, 124, 50, 24));
    Button_Picture2_Delete = SilverButton(bilder, u"Button_Picture2_Delete"_s, u"Bild 2 entfernen"_s, cross,
                                          QRect(202, 124, 50, 24));
    bilder->setFixedHeight(160);

    auto *copyright = Group(panel, u"GroupBox_Copyright"_s, u" Copyright "_s, QRect(10, 392, 262, 56));
    Edit_Copyright = WhiteEdit(copyright, u"Edit_Copyright"_s, 255, QRect(10, 22, 210, 24));
    Button_Copyright = SilverButton(copyright, u"Button_Copyright"_s, u"Copyright aktualisieren"_s, apply,
                                    QRect(224, 22, 28, 24));

    // The three apply buttons share one handler, which checks all three texts and redraws.
    for (TVistaQuadButton *update : {Button_Titel, Button_Untertitel, Button_Copyright})
        connect(update, &TVistaQuadButton::OnClick, this, &TDLG_Titel::Button_TitelClick);
    connect(ComboBox_FontName, &QComboBox::currentIndexChanged, this, &TDLG_Titel::ComboBox_FontNameChange);
    connect(ComboBox_FontSize, &QComboBox::currentIndexChanged, this, &TDLG_Titel::ComboBox_FontSizeChange);
    // The colour swatch changes its frame colour on hover and returns to grey when the mouse
    // leaves.
    connect(Shape_FontColor, &TTitelShape::MouseEnter, this, [](TTitelShape *s) { s->SetPenColor(ColorShapeHover); });
    connect(Shape_FontColor, &TTitelShape::MouseLeave, this, [](TTitelShape *s) { s->SetPenColor(FrameGrey); });
    connect(Shape_FontColor, &TTitelShape::MouseUp, this, &TDLG_Titel::Shape_FontColorMouseUp);
    // Both picture frames go to the same handler, which tells them apart by tag: 1 for
    // Shape_Picture1 and 2 for Shape_Picture2.
    for (TTitelShape *shape : {Shape_Picture1, Shape_Picture2}) {
        connect(shape, &TTitelShape::MouseEnter, this, [](TTitelShape *s) { s->SetPenColor(FrameGrey); });
        connect(shape, &TTitelShape::MouseLeave, this, [](TTitelShape *s) { s->SetPenColor(WindowBack); });
        connect(shape, &TTitelShape::MouseUp, this, &TDLG_Titel::Shape_Picture1MouseUp);
    }
    connect(Button_Picture1_Open, &TVistaQuadButton::OnClick, this, [this] { ChoosePicture(1); });
    connect(Button_Picture2_Open, &TVistaQuadButton::OnClick, this, [this] { ChoosePicture(2); });
    connect(Button_Picture1_Delete, &TVistaQuadButton::OnClick, this, [this] { Button_Picture_DeleteClick(1); });
    connect(Button_Picture2_Delete, &TVistaQuadButton::OnClick, this, [this] { Button_Picture_DeleteClick(2); });
    connect(Button_Picture_Swap, &TVistaQuadButton::OnClick, this, &TDLG_Titel::Button_Picture_SwapClick);
    return panel;
}

QWidget *TDLG_Titel::BuildLayoutsPanel()
{
    auto *panel = new QWidget(Panel_Designer);
    panel->setObjectName(u"Panel_Layouts"_s);
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        // A 2 x 2 grid spaced 134 across and 184 down. For example, i = 3 gives x = 12 + 134 =
        // 146, y = 12 + 184 = 196, and tag 4.
        const QRect frame(12 + (i % 2) * 134, 12 + (i / 2) * 184, 124, 174);
        TTitelShape *shape = FrameShape(panel, u"Shape_Layout%1"_s.arg(n), n, u"Layout %1"_s.arg(n), frame);
        QLabel *image = FramedImage(shape, u"Image_Layout%1"_s.arg(n));
        // Each layout frame shows a fixed sample picture from the program's resources.
        image->setPixmap(QPixmap(u":/JPG/LAYOUT_%1"_s.arg(n)));
        connect(shape, &TTitelShape::MouseEnter, this, &TDLG_Titel::Shape_Layout1MouseEnter);
        connect(shape, &TTitelShape::MouseLeave, this, &TDLG_Titel::Shape_Layout1MouseLeave);
        connect(shape, &TTitelShape::MouseUp, this, &TDLG_Titel::Shape_Layout1MouseUp);
        Shape_Layout[i] = shape;
    }
    return panel;
}

// All settings are applied under the change lock, so the combo box signals they fire do not each
// redraw the preview. After the lock ends, the thumbs and layout frames are brought up to date and
// the preview is drawn once.
void TDLG_Titel::FormCreate()
{
    {
        const TChangeLock lock(FChangeLocked);
        // The font list must be filled before the settings are applied, because SelectFont can
        // only choose a name already in the list.
        ComboBox_FontName->addItems(InstalledFontFamilies());
        LoadCoverSettings();
    }
    const QCursor link = ProgramCursors::Cursor(ProgramCursors::crLink);
    // Every clickable frame gets the program's link cursor.
    for (QWidget *shape : {Shape_Picture1, Shape_Picture2, Shape_Layout[0], Shape_Layout[1], Shape_Layout[2],
                           Shape_Layout[3]})
        shape->setCursor(link);
    UpdatePictureThumb(1);
    UpdatePictureThumb(2);
    UpdateLayoutShapes();
    TabsControl_Designer->SetTabIndex(0);
    UpdatePreview();
}

// Runs from the destructor. A failure to write is shown, not thrown, so destruction always
// completes.
void TDLG_Titel::FormDestroy()
{
    // Every close keeps the state, saved as a cover or not.
    try {
        SaveCoverSettings();
    } catch (const ELumistoError &error) {
        ShowError(error.Message());
    }
}

void TDLG_Titel::TabsControl_DesignerChange()
{
    // Tab index 1 is "Layouts"; any other index shows the properties.
    const bool layouts = TabsControl_Designer->TabIndex() == 1;
    Panel_Property->setVisible(!layouts);
    Panel_Layouts->setVisible(layouts);
}

// Strips trailing years matched by the pattern from the title, then offers the stem with each of
// the period's two year forms. A title made only of years leaves an empty stem and no leading
// space. A period within one year offers nothing.
QStringList PeriodTitles(const QString &title, const TCalendarPeriod &period)
{
    if (!period.SpansYears())
        return {};
    // "Lumisto 2027", "Lumisto 2027/2028", "Lumisto 2027/28": the years at the end.
    static const QRegularExpression years(u"\\s*\\d{4}(/\\d{2}(\\d{2})?)?$"_s);
    QString stem = title;
    stem.remove(years);
    const QString separator = stem.isEmpty() ? QString() : u" "_s;
    return {stem + separator + period.YearsText(false), stem + separator + period.YearsText(true)};
}

// Keeps the period for the year menu. A period spanning years shrinks the title field from 210 to
// 180 px so the 26 px year button fits at x = 194.
void TDLG_Titel::SetCalendarPeriod(const TCalendarPeriod &period)
{
    FCalendarPeriod = period;
    // The button takes its room from the title field only while it is offered.
    const bool offered = period.SpansYears();
    Button_TitelJahr->setVisible(offered);
    Edit_Titel->resize(offered ? 180 : 210, Edit_Titel->height());
}

// The preview is redrawn only when all three texts pass the storable check.
void TDLG_Titel::Button_TitelClick()
{
    if (TextsStorable())
        UpdatePreview();
}

bool TDLG_Titel::TextsStorable()
{
    // Each field is paired with the name used for it when the check fails.
    return MakeEditsStorable({{u"Titel"_s, Edit_Titel}, {u"Untertitel"_s, Edit_Untertitel},
                              {u"Copyright"_s, Edit_Copyright}});
}

// All closing paths pass through done, including reject from Escape or TB_CloseClick. A text that
// fails the check keeps the dialog open.
void TDLG_Titel::done(int result)
{
    // Closing stores the texts in the settings file.
    if (TextsStorable())
        QDialog::done(result);
}

void TDLG_Titel::ComboBox_FontNameChange()
{
    UpdatePreview();
}

void TDLG_Titel::ComboBox_FontSizeChange()
{
    UpdatePreview();
}

void TDLG_Titel::Shape_FontColorMouseUp()
{
    ChooseFontColor();
}

void TDLG_Titel::Shape_Layout1MouseEnter(TTitelShape *shape)
{
    // A hover never hides the selection: the chosen layout keeps its colour, and any other frame
    // turns grey.
    shape->SetPenColor(shape->Tag() == FLayoutIndex ? LayoutSelected : FrameGrey);
}

void TDLG_Titel::Shape_Layout1MouseLeave(TTitelShape *shape)
{
    shape->SetPenColor(shape->Tag() == FLayoutIndex ? LayoutSelected : WindowBack);
}

void TDLG_Titel::Shape_Layout1MouseUp(TTitelShape *shape)
{
    // Clicking the layout already chosen causes no redraw.
    if (shape->Tag() == FLayoutIndex)
        return;
    FLayoutIndex = shape->Tag();
    UpdateLayoutShapes();
    UpdatePreview();
}

void TDLG_Titel::Shape_Picture1MouseUp(TTitelShape *shape)
{
    ChoosePicture(shape->Tag());
}

// Clears the slot's path; UpdatePictureThumb then shows the placeholder and disables the buttons
// that need a photo.
void TDLG_Titel::Button_Picture_DeleteClick(int slot)
{
    (slot == 1 ? FPicture1 : FPicture2).clear();
    UpdatePictureThumb(slot);
    UpdatePreview();
}

void TDLG_Titel::Button_Picture_SwapClick()
{
    // Only the two paths are exchanged; both thumbnails and the preview are then redrawn from
    // them.
    std::swap(FPicture1, FPicture2);
    UpdatePictureThumb(1);
    UpdatePictureThumb(2);
    UpdatePreview();
}

void TDLG_Titel::UpdateActions()
{
    // The enabled state is only set when it differs from the current one.
    const auto enable = [](QWidget *button, bool on) {
        if (button->isEnabled() != on)
            button->setEnabled(on);
    };
    enable(Button_Picture1_Delete, !FPicture1.isEmpty());
    enable(Button_Picture2_Delete, !FPicture2.isEmpty());
    // Swapping needs at least one photo, since swapping two empty slots would change nothing.
    enable(Button_Picture_Swap, !FPicture1.isEmpty() || !FPicture2.isEmpty());
}

bool TDLG_Titel::event(QEvent *event)
{
    // On each activation, a photo whose file has since disappeared falls back to the placeholder,
    // and the preview is drawn once for all slots. This is skipped while a change lock is held.
    if (event->type() == QEvent::WindowActivate && !FChangeLocked) {
        bool vanished = false;
        for (const int slot : {1, 2}) {
            const QString &file = slot == 1 ? FPicture1 : FPicture2;
            // Only slots whose thumbnail showed a real photo are checked, so a slot already on the
            // placeholder is not redrawn again.
            if (FThumbShowsPhoto[slot - 1] && !QFileInfo::exists(file)) {
                UpdatePictureThumb(slot);
                vanished = true;
            }
        }
        if (vanished)
            UpdatePreview();
    }
    return QDialog::event(event);
}

void TDLG_Titel::TB_Projekt_OpenClick()
{
    // The project dialog lists cover projects from the same database.
    TDLG_Projekt_Open dialog(FDatabase, TProjektMode::PM_COVER, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A missing row changes nothing and says nothing.
    LoadCover(dialog.GetProjektID());
}

void TDLG_Titel::TB_Projekt_SaveClick()
{
    // Texts are checked before the save dialog opens, so no project name is asked for text that
    // could not be stored.
    if (!TextsStorable())
        return;
    TDLG_Projekt_Save dialog(FDatabase, TProjektMode::PM_COVER, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SaveCover(dialog.GetProjektID(), dialog.GetProjektName());
}

void TDLG_Titel::TB_ExportClick()
{
    TPageExport page;
    // The suggested file name is built from the program's current year.
    page.FileName = DefaultTitleFileName(FOptions.CurrentYear);
    page.PdfImageName = u"Titelseite"_s;
    page.Inputs = {FPicture1, FPicture2, FSettingsFile, FDatabase.FileName()};
    // Paint reads the widgets at the moment it draws, while PrintShopPaint captures a copy of
    // PageData taken now, when the export starts.
    page.Paint = [this](QPainter &canvas) { RenderTitel(canvas); };
    page.PrintShopPaint = [data = PageData()](QPainter &canvas, const TRenderContext &context) {
        DrawTitlePage(canvas, context, data, 0);
    };
    ExportPageAs(this, Context(), page);
}

void TDLG_Titel::TB_PrintClick()
{
    QPrinter *printer = nullptr;
    // A printer chooser set from outside takes precedence over the dialog's own QPrintDialog.
    if (FPrinterDialog) {
        // Without a printer the choice cannot name one: said, and the dialog goes on.
        try {
            printer = FPrinterDialog(this);
        } catch (const ELumistoError &error) {
            ShowError(error.Message());
        }
    } else {
        try {
            // The own printer is made once and kept, so the settings chosen in QPrintDialog carry
            // over to the next print from this dialog.
            if (!FOwnPrinter)
                FOwnPrinter = MakePrinter(PrinterNameForIndex(FOptions.PrinterIndex));
            QPrintDialog dialog(FOwnPrinter.get(), this);
            if (dialog.exec() == QDialog::Accepted)
                printer = FOwnPrinter.get();
        } catch (const ELumistoError &error) {
            ShowError(error.Message());
        }
    }
    if (printer)
        PrintTitel(*printer);
}

void TDLG_Titel::PrintTitel(QPrinter &printer)
{
    try {
        // The busy cursor lasts only for the print and ends on success or error alike.
        const TBusyCursor busy;
        PrintTitlePage(printer, Context(), PageData());
    } catch (const ELumistoError &error) {
        ShowError(error.Message());
    }
}

void TDLG_Titel::TB_HelpClick()
{
    ShowHelp(this, HelpContext);
}

void TDLG_Titel::TB_CloseClick()
{
    reject();
}

TRenderContext TDLG_Titel::Context() const
{
    // The title page draws no appointments, so there is no appointment source.
    return TRenderContext{FDesign, FOptions, nullptr};
}

TTitlePageData TDLG_Titel::PageData() const
{
    TTitlePageData page;
    page.Picture1 = FPicture1;
    page.Picture2 = FPicture2;
    page.Title = Edit_Titel->text();
    page.SubTitle = Edit_Untertitel->text();
    page.Credit = Edit_Copyright->text();
    page.FontName = ComboBox_FontName->currentText();
    // Only red, green and blue are taken from the swatch's fill; alpha is dropped.
    page.FontColor = RGBColor(Shape_FontColor->BrushColor().red(), Shape_FontColor->BrushColor().green(),
                              Shape_FontColor->BrushColor().blue());
    page.SizeIndex = ComboBox_FontSize->currentIndex();
    page.Layout = FLayoutIndex;
    return page;
}

TCoverRecord TDLG_Titel::CoverState() const
{
    // Built from PageData, so the settings file and the database store exactly what the preview
    // draws.
    const TTitlePageData page = PageData();
    TCoverRecord cover;
    cover.Titel = page.Title;
    cover.Untertitel = page.SubTitle;
    cover.FontName = page.FontName;
    cover.FontColor = page.FontColor;
    cover.FontSize = page.SizeIndex;
    cover.Picture1 = page.Picture1;
    cover.Picture2 = page.Picture2;
    cover.Copyright = page.Credit;
    cover.Layout = page.Layout;
    return cover;
}

void TDLG_Titel::RenderTitel(QPainter &canvas) const
{
    DrawTitlePage(canvas, Context(), PageData(), 0);
}

bool TDLG_Titel::UpdatePreview()
{
    // While locked, this reports success without drawing, so callers do not treat the skipped
    // redraw as a failure.
    if (FChangeLocked)
        return true;
    try {
        const TBusyCursor busy;
        const TRenderContext context = Context();
        const TTitlePageData page = PageData();
        // The whole page is rendered at full size and then stretched to 350 x 495. Errors are
        // shown here, and false tells the caller the page could not be drawn.
        const QImage raster = RenderPageRaster([&](QPainter &canvas) { DrawTitlePage(canvas, context, page, 1); });
        Image_Preview->setPixmap(QPixmap::fromImage(
            raster.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        return true;
    } catch (const ELumistoError &error) {
        ShowError(error.Message());
    }
    return false;
}

void TDLG_Titel::UpdatePictureThumb(int slot)
{
    const QString &file = slot == 1 ? FPicture1 : FPicture2;
    QImage thumb;
    bool found = false;
    try {
        // An empty path is never loaded; a file that is missing or cannot be read also leads to
        // the placeholder.
        found = !file.isEmpty() && LoadPictureFile(file, thumb, 3, QSize(ThumbWidth, ThumbHeight));
    } catch (const ELumistoError &) {
        // An unreadable photo shows the placeholder; the preview names the file.
        found = false;
    }
    if (found) {
        FitBitmap(thumb, ThumbWidth, ThumbHeight);
    } else {
        try {
            // The placeholder comes from a resource; if even that fails, the error is shown and
            // the thumbnail stays empty.
            LoadJpegResource(thumb, u"JPG_COVER"_s, 0);
        } catch (const ELumistoError &error) {
            ShowError(error.Message());
        }
    }
    (slot == 1 ? Image_Picture1 : Image_Picture2)->setPixmap(QPixmap::fromImage(thumb));
    // event() reads this flag to tell which slots to recheck when the window is activated.
    FThumbShowsPhoto[slot - 1] = found;
    // Every photo set, removed or swapped passes here: the buttons follow it.
    UpdateActions();
}

void TDLG_Titel::ChoosePicture(int slot)
{
    TOpenFileRequest request;
    request.Title = u"Bild einfügen..."_s;
    request.Filter = PictureOpenFilter();
    // Only the first of the chosen files is used; cancelling or choosing nothing storable leaves
    // the slot as it was.
    const QStringList files = StorablePictures(PromptOpenFiles(this, request));
    if (files.isEmpty())
        return;
    // A photo that cannot be read is not taken: kept, its message would come
    // back with every later change.
    QString &picture = slot == 1 ? FPicture1 : FPicture2;
    const QString previous = picture;
    picture = files.constFirst();
    // If the preview fails with the new photo, the old path is restored and drawn again. When the
    // same file was chosen again, there is nothing to go back to, so nothing is reverted.
    if (!UpdatePreview() && picture != previous) {
        picture = previous;
        UpdatePreview();
    }
    UpdatePictureThumb(slot);
}

void TDLG_Titel::UpdateLayoutShapes()
{
    // Exactly one frame, the one whose tag equals FLayoutIndex, takes the selection colour; the
    // rest return to the window colour.
    for (TTitelShape *shape : Shape_Layout)
        shape->SetPenColor(shape->Tag() == FLayoutIndex ? LayoutSelected : WindowBack);
}

void TDLG_Titel::ChooseFontColor()
{
    const QColor current = Shape_FontColor->BrushColor();
    std::optional<QColor> chosen;
    // The program's own colour dialog is used when the options ask for it. Otherwise an outside
    // chooser is used if set, and QColorDialog last, where an invalid colour means cancelled.
    if (FOptions.OwnColorDialog) {
        chosen = PromptColor(this, current);
    } else if (FSystemColorDialog) {
        chosen = FSystemColorDialog(this, current);
    } else {
        const QColor color = QColorDialog::getColor(current, this);
        if (color.isValid())
            chosen = color;
    }
    if (!chosen)
        return;
    // Rebuilt from red, green and blue only, so any alpha from the chooser is dropped.
    Shape_FontColor->SetBrushColor(QColor(chosen->red(), chosen->green(), chosen->blue()));
    UpdatePreview();
}

void TDLG_Titel::SelectFont(const QString &name)
{
    // MatchFixedString matches the name without regard to case. A name not in the list leaves the
    // current font selected.
    const int index = ComboBox_FontName->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        ComboBox_FontName->setCurrentIndex(index);
}

void TDLG_Titel::ApplyCover(const TCoverRecord &cover, bool layoutValid)
{
    // Only widgets and fields are set here; callers refresh thumbnails, layout frames and the
    // preview afterwards.
    Edit_Titel->setText(cover.Titel);
    Edit_Untertitel->setText(cover.Untertitel);
    Edit_Copyright->setText(cover.Copyright);
    // Long texts show their beginning.
    for (QLineEdit *edit : {Edit_Titel, Edit_Untertitel, Edit_Copyright})
        edit->setCursorPosition(0);
    SelectFont(cover.FontName);
    Shape_FontColor->SetBrushColor(ToQColor(cover.FontColor));
    // A size outside 0..2 falls back to index 1, the same rule LoadCoverSettings applies.
    ComboBox_FontSize->setCurrentIndex(cover.FontSize >= 0 && cover.FontSize <= 2 ? cover.FontSize : 1);
    FPicture1 = cover.Picture1;
    FPicture2 = cover.Picture2;
    // An invalid or out-of-range layout keeps the layout already chosen instead of resetting it.
    if (layoutValid && cover.Layout >= 1 && cover.Layout <= 4)
        FLayoutIndex = cover.Layout;
}

void TDLG_Titel::LoadCoverSettings()
{
    const TIniFile ini(FSettingsFile);
    // The global function reads the section, and ApplyCover puts it into the widgets; the layout
    // read from the file is always treated as valid.
    ApplyCover(::LoadCoverSettings(ini, FOptions.CurrentYear), true);
}

void TDLG_Titel::SaveCoverSettings()
{
    TIniFile ini(FSettingsFile);
    ::SaveCoverSettings(ini, CoverState());
    // Writing fails visibly, with the file's native path and the reason, but the dialog still
    // closes.
    if (!ini.UpdateFile())
        ShowError(u"Die Einstellungen konnten nicht gespeichert werden!\n\n%1\n%2"_s.arg(
            QDir::toNativeSeparators(FSettingsFile), ini.ErrorString()));
}

bool TDLG_Titel::LoadCover(const QString &coverID)
{
    std::optional<TCoverRead> read;
    try {
        // A database error is shown and returns false. A missing row returns false without a
        // message.
        read = ::LoadCover(FDatabase, coverID);
    } catch (const ELumistoError &error) {
        ShowError(error.Message());
        return false;
    }
    if (!read)
        return false;
    {
        // The widgets are changed under the lock so their change signals do not redraw the page.
        // The thumbnails and layout frames are still updated, and the preview is drawn once after
        // the lock is released.
        const TChangeLock lock(FChangeLocked);
        ApplyCover(read->Cover, read->LayoutValid);
        UpdatePictureThumb(1);
        UpdatePictureThumb(2);
        UpdateLayoutShapes();
    }
    UpdatePreview();
    return true;
}

bool TDLG_Titel::SaveCover(const QString &coverID, const QString &name)
{
    QString id = coverID;
    try {
        // Returns the database routine's own result; a thrown error is shown and reported as
        // false.
        return ::SaveCover(FDatabase, id, name, CoverState());
    } catch (const ELumistoError &error) {
        ShowError(error.Message());
        return false;
    }
}
