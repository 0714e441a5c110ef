/*
 * Builds a window that shows the program's custom controls side by side in their states and
 * designs, one page per tab. Each page builder walks a control's styles through its registered
 * enum (button styles, menu designs, grid styles, caption positions), so a new enum value gets its
 * own row or cell. While building, the pages collect widgets into FHovered and FFocusSample;
 * FreezeStates then fakes a mouse entering the first set and gives focus to the second, so hover
 * and focus looks show without moving the mouse. Tabs and stacked pages are added in the same
 * order and kept in step by the tab control's change signal.
 */
#include "TGalleryWindow.h"

#include "Lumisto_Look.h"
#include "NoxDraw.h"

#include "TNoxDsgGroupBox.h"
#include "TNoxDsgLabeledEdit.h"
#include "TNoxDsgMaskEdit.h"
#include "TNoxDsgStringGrid.h"
#include "TNoxLinkLabel.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxProgressBar.h"
#include "TNoxTabsControl.h"
#include "TNoxToolBar.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"

#include <QActionGroup>
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A section title in 13-pixel bold Arial; created without a parent, it is owned by the page once a
// layout takes it.
QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(Look::ArialPx(13, true));
    return label;
}

// A 16×16 disc on magenta with a border of the colour at two thirds brightness (darker(150)),
// drawn without antialiasing so the corner colour stays one exact value.
QImage Glyph(QColor color)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::magenta);  // transparent corner colour
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(color.darker(150));
    p.setBrush(color);
    p.drawEllipse(2, 2, 11, 11);
    return image;
}

QIcon IconOf(QColor color)
{
    // The magenta corners become transparent before the glyph turns into an icon.
    return QIcon(QPixmap::fromImage(NoxDraw::TransparentByCorner(Glyph(color))));
}

template <typename Enum>
QString EnumName(Enum value)
{
    // The enum's key name; the type must be registered with the meta-object system, and a value
    // without a key gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

void SendEnter(QWidget *w)
{
    // Local, scene and global position are all (3, 3), a point just inside the widget's corner.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(w, &enter);
    // Qt checks WA_UnderMouse when a widget's hover look is painted; update() repaints with it
    // set.
    w->setAttribute(Qt::WA_UnderMouse, true);
    w->update();
}

} // namespace

TGalleryWindow::TGalleryWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(u"Nox Lumisto – Steuerelemente"_s);
    Look::SetWindowLook(this, 13);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTabs = new TNoxTabsControl(this);
    // Tab i shows page i: the tab items and the addWidget calls below are in the same order.
    FTabs->SetTabItems({u"Schaltflächen"_s, u"Menüs"_s, u"Reiter und Gitter"_s, u"Gruppen und Eingaben"_s});
    FTabs->SetActiveBold(true);
    FPages = new QStackedWidget(this);
    FPages->addWidget(ButtonsPage());
    FPages->addWidget(MenusPage());
    FPages->addWidget(TabsAndGridPage());
    FPages->addWidget(GroupsAndEditsPage());
    layout->addWidget(FTabs);
    layout->addWidget(FPages);
    connect(FTabs, &TNoxTabsControl::OnChange, this, [this](TNoxTabsControl *tabs) {
        // A negative index, with no tab selected, leaves the current page shown.
        if (tabs->TabIndex() >= 0)
            FPages->setCurrentIndex(tabs->TabIndex());
    });
    // Set after the connection, so a change the tabs report reaches the handler.
    FTabs->SetTabIndex(0);
}

int TGalleryWindow::PageCount() const
{
    // Counted from the stack, which holds one page per tab.
    return FPages->count();
}

void TGalleryWindow::ShowPage(int index)
{
    // The stack itself changes only in the constructor's OnChange handler.
    FTabs->SetTabIndex(index);
}

void TGalleryWindow::FreezeStates()
{
    // Hover is faked on every collected widget, on all pages.
    for (QWidget *w : std::as_const(FHovered))
        SendEnter(w);
    // Pages hidden by the stack aren't visible, so only the current page's sample takes focus;
    // with several visible, the last one keeps it.
    for (QWidget *w : std::as_const(FFocusSample))
        if (w->isVisible())
            w->setFocus();
}

QWidget *TGalleryWindow::ButtonsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // The column index is the state: 1 hover, 2 hover and downed, 3 downed, 4 disabled, 5 focus, 6
    // picture, 7 caption in two lines.
    const QStringList columns = {u"normal"_s, u"hover"_s, u"gedrückt"_s, u"Downed"_s, u"deaktiviert"_s,
                                 u"Fokus"_s, u"Bild"_s, u"zwei Zeilen"_s};
    grid->addWidget(Heading(u"TVistaQuadButton"_s), 0, 0);
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(new QLabel(columns[c]), 0, c + 1);

    const QMetaEnum buttonStyles = QMetaEnum::fromType<TVistaQuadButton::TStyle>();
    // One row per TVistaQuadButton::TStyle value, in the enum's order, from grid row 1 under the
    // headings.
    for (int s = 0; s < buttonStyles.keyCount(); ++s) {
        const auto style = TVistaQuadButton::TStyle(buttonStyles.value(s));
        grid->addWidget(new QLabel(EnumName(style)), s + 1, 0);
        for (int c = 0; c < columns.size(); ++c) {
            auto *b = new TVistaQuadButton;
            b->SetStyle(style);
            b->SetRoundEdge(false);
            b->setFont(Look::ArialPx(11));
            // The two-line column gets a larger button, 100×34 instead of 90×24.
            b->setFixedSize(c == 7 ? 100 : 90, c == 7 ? 34 : 24);
            b->SetCaption(c == 7 ? u"Bild#laden"_s : u"Speichern"_s);
            if (c == 1 || c == 2)
                FHovered.append(b);
            if (c == 2 || c == 3)
                b->SetDowned(true);
            if (c == 4)
                b->setEnabled(false);
            // Only the first style row gives a focus sample, as one widget at a time can hold
            // focus.
            if (c == 5 && s == 0)
                FFocusSample.append(b);
            if (c == 6)
                b->SetPicIdle(Glyph(QColor(40, 140, 60)));
            grid->addWidget(b, s + 1, c + 1);
        }
    }

    // keyCount + 2 leaves one empty row between the button rows 1..keyCount and the check box
    // heading.
    int row = buttonStyles.keyCount() + 2;
    grid->addWidget(Heading(u"TVistaQuadCheckBox"_s), row, 0);
    const QStringList boxColumns = {u"leer"_s, u"Kreuz"_s, u"Haken"_s, u"hover"_s, u"deaktiviert"_s,
                                    u"Radio"_s, u"Radio"_s, u"rund, HighLight"_s};
    for (int c = 0; c < boxColumns.size(); ++c)
        grid->addWidget(new QLabel(boxColumns[c]), row, c + 1);
    const QMetaEnum boxStyles = QMetaEnum::fromType<TVistaQuadCheckBox::TStyle>();
    for (int s = 0; s < boxStyles.keyCount(); ++s) {
        ++row;
        const auto style = TVistaQuadCheckBox::TStyle(boxStyles.value(s));
        grid->addWidget(new QLabel(EnumName(style)), row, 0);
        for (int c = 0; c < boxColumns.size(); ++c) {
            auto *box = new TVistaQuadCheckBox;
            box->setFont(Look::ArialPx(13));
            box->SetStyle(style);
            box->SetCaption(u"Farbe"_s);
            box->setAutoFillBackground(true);
            // Columns 1 to 5 are checked; 0, 6 and 7 stay empty, so column 6 shows an unchecked
            // radio next to the checked one in column 5.
            box->SetChecked(c == 1 || c == 2 || c == 3 || c == 4 || c == 5);
            if (c == 2)
                box->SetCheckSymbol(TVistaQuadCheckBox::sHook);
            if (c == 3)
                FHovered.append(box);
            if (c == 4)
                box->setEnabled(false);
            if (c == 5 || c == 6)
                box->SetRadioCheck(true);
            if (c == 7) {
                box->SetRoundEdge(true);
                box->SetHighLight(true);
            }
            grid->addWidget(box, row, c + 1);
        }
    }
    // Stretch in the row and column past the last used ones keeps the samples at the top left:
    // column columns.size() + 1 is 9, one past the last button column 8.
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(columns.size() + 1, 1);
    return page;
}

QWidget *TGalleryWindow::MenusPage()
{
    auto *page = new QWidget;
    auto *grid = new QVBoxLayout(page);
    // One tool bar and one menu picture per TNoxMenuDesigner::TMenuDesign value.
    const QMetaEnum designs = QMetaEnum::fromType<TNoxMenuDesigner::TMenuDesign>();
    auto *bars = new QGridLayout;
    auto *menus = new QGridLayout;
    for (int d = 0; d < designs.keyCount(); ++d) {
        // The designer is a child of the page, so it outlives the stack menu below that uses it.
        auto *designer = new TNoxMenuDesigner(page);
        designer->SetMenuDesign(TNoxMenuDesigner::TMenuDesign(designs.value(d)));

        auto *bar = new TNoxToolBar;
        bar->SetMenuDesigner(designer);
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setIconSize(QSize(16, 16));
        bar->addAction(IconOf(QColor(200, 60, 40)), u"Neu"_s);
        QAction *hot = bar->addAction(IconOf(QColor(40, 120, 200)), u"Öffnen"_s);
        QAction *down = bar->addAction(IconOf(QColor(40, 160, 80)), u"Speichern"_s);
        bar->addSeparator();
        QAction *off = bar->addAction(IconOf(QColor(220, 160, 20)), u"Drucken"_s);
        off->setEnabled(false);
        bar->addAction(IconOf(QColor(120, 60, 160)), EnumName(TNoxMenuDesigner::TMenuDesign(designs.value(d))));
        // The tool button behind "Öffnen" gets a faked hover from FreezeStates.
        FHovered.append(bar->widgetForAction(hot));
        // Only a QToolButton can be pressed down; any other widget is skipped.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(down)))
            button->setDown(true);
        bar->setFixedWidth(480);
        // Tool bars fill columns of four top to bottom, menu pictures rows of four left to right:
        // design 6 sits at row 2, column 1 among the bars and at row 1, column 2 among the
        // pictures.
        bars->addWidget(bar, d % 4, d / 4, Qt::AlignLeft);

        // A popup menu is a window of its own, so show a picture of it.
        TNoxPopupMenu menu;
        menu.SetMenuDesigner(designer);
        QAction *first = menu.addAction(IconOf(QColor(40, 120, 200)), u"&Öffnen..."_s);
        first->setShortcut(QKeySequence(u"Ctrl+O"_s));
        QAction *hinted = menu.addAction(u"&Speichern"_s);
        hinted->setStatusTip(u"Die Vorlage unter ihrem Namen sichern"_s);
        menu.addSeparator();
        // QActionGroup is exclusive by default, so checking the first radio item leaves the second
        // unchecked; the group is a child of the menu and goes with it.
        auto *group = new QActionGroup(&menu);
        for (const QString &text : {u"&Hochformat"_s, u"&Querformat"_s}) {
            QAction *radio = menu.addAction(IconOf(QColor(200, 60, 40)), text);
            radio->setCheckable(true);
            radio->setActionGroup(group);
        }
        group->actions().first()->setChecked(true);
        QAction *disabled = menu.addAction(u"&Drucken"_s);
        disabled->setEnabled(false);
        // Sized and given an active action before grab(), so the picture has the menu's full size
        // with "Speichern" highlighted; the menu itself is destroyed at the end of the iteration.
        menu.adjustSize();
        menu.setActiveAction(hinted);
        auto *picture = new QLabel;
        picture->setPixmap(menu.grab());
        menus->addWidget(picture, d / 4, d % 4, Qt::AlignTop | Qt::AlignLeft);
    }
    grid->addWidget(Heading(u"TNoxToolBar (Öffnen: hot, Speichern: gedrückt, Drucken: deaktiviert)"_s));
    grid->addLayout(bars);
    grid->addWidget(Heading(u"TNoxPopupMenu (Speichern hervorgehoben; rechte Maustaste öffnet ein echtes Menü)"_s));
    grid->addLayout(menus);
    grid->addStretch(1);

    // A live menu with a submenu, for trying keyboard, access keys and highlighting.
    auto *live = new TNoxPopupMenu(page);
    // Like the live menu, its designer is a child of the page, so both live as long as the page;
    // the menu is shown only through the context menu request below.
    auto *liveDesigner = new TNoxMenuDesigner(page);
    liveDesigner->SetMenuDesign(TNoxMenuDesigner::mdSILVER);
    live->SetMenuDesigner(liveDesigner);
    QAction *hint = live->addAction(u"&Vorlage speichern"_s);
    hint->setStatusTip(u"Die aktuelle Gestaltung als Vorlage sichern"_s);
    live->addAction(u"&Drucken..."_s)->setShortcut(QKeySequence(u"Ctrl+P"_s));
    live->addSeparator();
    QMenu *schemes = live->addMenu(u"&Farbschema"_s);
    auto *group = new QActionGroup(live);
    for (int d = 0; d < designs.keyCount(); ++d) {
        const auto design = TNoxMenuDesigner::TMenuDesign(designs.value(d));
        QAction *item = schemes->addAction(EnumName(design));
        item->setCheckable(true);
        item->setChecked(design == TNoxMenuDesigner::mdSILVER);
        item->setActionGroup(group);
        // Checking a design in the submenu switches the live menu's designer to it; liveDesigner
        // is the connection's context, so the lambda goes when it does.
        connect(item, &QAction::triggered, liveDesigner, [liveDesigner, design] { liveDesigner->SetMenuDesign(design); });
    }
    // With CustomContextMenu the page emits customContextMenuRequested with a page-local position,
    // which is mapped to the screen for popup().
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, live,
            [page, live](const QPoint &pos) { live->popup(page->mapToGlobal(pos)); });
    return page;
}

QWidget *TGalleryWindow::TabsAndGridPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Heading(u"TNoxTabsControl"_s));
    // One image list, a child of the page, for the variant that shows images.
    auto *images = new TNoxImageList(page);
    images->Add(Glyph(QColor(40, 120, 200)));
    images->Add(Glyph(QColor(200, 60, 40)));
    // Four tab strips: even variants TopToBottom, odd ones BottomToTop; 2 and 3 with a bold active
    // tab; 3 with images; 1 starts on its second tab.
    for (int variant = 0; variant < 4; ++variant) {
        auto *tabs = new TNoxTabsControl;
        tabs->setFixedWidth(480);
        tabs->SetTabStyle(variant % 2 == 0 ? TNoxTab::sTopToBottom : TNoxTab::sBottomToTop);
        tabs->SetActiveBold(variant >= 2);
        if (variant == 3)
            tabs->SetImages(images);
        tabs->SetTabItems({u"Eigenschaften"_s, u"Vorlagen"_s, u"Bildarchiv"_s});
        tabs->SetTabIndex(variant == 1 ? 1 : 0);
        // The third tab of every strip gets a faked hover.
        FHovered.append(tabs->Tab(2));
        layout->addWidget(tabs);
    }

    layout->addWidget(Heading(u"TNoxDsgStringGrid"_s));
    auto *grids = new QGridLayout;
    // One grid per TListViewColors::TDSGStyle value, three to a row of the layout: style 4 sits at
    // row 1, column 1.
    const QMetaEnum styles = QMetaEnum::fromType<TListViewColors::TDSGStyle>();
    for (int s = 0; s < styles.keyCount(); ++s) {
        auto *grid = new TNoxDsgStringGrid;
        grid->setFont(Look::ArialPx(13));
        grid->SetEditorFont(Look::ArialPx(13));
        grid->SetListViewStyle(TListViewColors::TDSGStyle(styles.value(s)));
        grid->SetDrawMods(true);
        grid->SetColCount(4);
        grid->SetRowCount(6);
        const QStringList header = {u"Datum"_s, u"Anlass|Notiz"_s, u"Jährlich"_s, u"Aktiv"_s};
        // Row 0 of the grid holds the column titles as ordinary cells; the data fill rows 1 to 5.
        for (int c = 0; c < 4; ++c)
            grid->SetCells(c, 0, header[c]);
        grid->horizontalHeader()->setFixedHeight(36);
        const QStringList rows[] = {
            {u"01.01.2027"_s, u"Neujahr"_s, u"x"_s, u"x"_s},
            {u"14.02.2027"_s, u"Valentinstag|mit Blumen"_s, u" "_s, u"x"_s},
            {u"03.04.2027"_s, u"Zahnarzt"_s, u" "_s, u""_s},
            {u"24.12.2027"_s, u"Heiligabend"_s, u"x"_s, u"x"_s},
            {u"31.12.2027"_s, u"Silvester"_s, u"x"_s, u"x"_s},
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                grid->SetCells(c, r + 1, rows[r][c]);
        grid->setRowHeight(1, 34);
        grid->SetCheckCols({2});
        grid->SetAlignColsCenter({0});
        grid->SetActiveRows(3, QColor(0x706F77), true);
        grid->setColumnWidth(0, 90);
        grid->setColumnWidth(1, 150);
        grid->setColumnWidth(2, 60);
        grid->setColumnWidth(3, 50);
        grid->setFixedSize(360, 170);
        grid->SetRow(4);
        // Only the grid of the first style is a focus sample, and its caption says so.
        if (s == 0)
            FFocusSample.append(grid);
        auto *cell = new QVBoxLayout;
        cell->addWidget(new QLabel(EnumName(TListViewColors::TDSGStyle(styles.value(s)))
                                   + (s == 0 ? u" (Fokus)"_s : QString())));
        cell->addWidget(grid);
        // The strike-through sample goes into row 1, column 2 of the same layout, after the styled
        // grids.
        grids->addLayout(cell, s / 3, s % 3);
    }
    auto *struck = new TNoxDsgStringGrid;
    struck->setFont(Look::ArialPx(13));
    struck->SetColCount(3);
    struck->SetRowCount(4);
    struck->SetCells(0, 0, u"Erledigt"_s);
    struck->SetCells(1, 0, u"Anlass"_s);
    struck->SetCells(2, 0, u"Farbe"_s);
    struck->SetCells(0, 1, u"ja"_s);
    struck->SetCells(1, 1, u"Durchgestrichen"_s);
    struck->SetCells(1, 2, u"Farbige Spalte"_s);
    struck->SetCells(2, 3, u"Zeile"_s);
    struck->SetCells(1, 3, u"Farbige Zeile"_s);
    // Each cell's text names what the settings show: column 0 struck through and coloured, row 2
    // coloured.
    struck->SetStrikeCol(0);
    struck->SetColorCols({0}, QColor(0xDFE6E6));
    struck->SetColorRows(2, QColor(0xF3E3C3), true);
    struck->setFixedSize(360, 100);
    auto *cell = new QVBoxLayout;
    cell->addWidget(new QLabel(u"Durchgestrichen, farbige Spalte und Zeile"_s));
    cell->addWidget(struck);
    grids->addLayout(cell, 1, 2);
    layout->addLayout(grids);
    layout->addStretch(1);
    return page;
}

QWidget *TGalleryWindow::GroupsAndEditsPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    // Headings span all three columns of the page grid.
    layout->addWidget(Heading(u"TNoxDsgGroupBox"_s), 0, 0, 1, 3);
    const QMetaEnum positions = QMetaEnum::fromType<TNoxDsgGroupBox::TCaptionPosition>();
    auto *images = new TNoxImageList(page);
    images->Add(NoxDraw::TransparentByCorner(Glyph(QColor(40, 160, 80))));
    const QStringList captions = {u" Kalender "_s, u" Hintergrund "_s, u" Farben "_s,
                                  u" Schrift "_s, u" Rahmen "_s, u" Foto "_s};
    // One group per TNoxDsgGroupBox::TCaptionPosition value, three per row from row 1; positions
    // 1, 2 and 4 also show a double border, round edges and an image.
    for (int p = 0; p < positions.keyCount(); ++p) {
        auto *group = new TNoxDsgGroupBox;
        group->setFont(Look::ArialPx(13));
        group->SetBorderColor(QColor(Look::FrameGrey));
        group->SetCaption(captions[p]);
        group->SetCaptionPosition(TNoxDsgGroupBox::TCaptionPosition(positions.value(p)));
        if (p == 1)
            group->SetBorderStyle(TNoxDsgGroupBox::bsDouble);
        if (p == 2)
            group->SetRoundEdges(true);
        if (p == 4) {
            group->SetImages(images);
            group->SetImageIndex(0);
        }
        group->setFixedSize(250, 90);
        auto *inner = new QVBoxLayout(group);
        auto *edit = new TNoxDsgMaskEdit;
        // Each group's edit names its caption position.
        edit->setText(EnumName(TNoxDsgGroupBox::TCaptionPosition(positions.value(p))));
        inner->addWidget(edit);
        if (p == 0)
            FFocusSample.append(edit);
        layout->addWidget(group, 1 + p / 3, p % 3);
    }
    // A group without a caption, for comparison, in row 3 below the captioned ones.
    auto *plain = new TNoxDsgGroupBox;
    plain->setFixedSize(250, 60);
    auto *plainLayout = new QVBoxLayout(plain);
    plainLayout->addWidget(new QLabel(u"ohne Beschriftung"_s));
    layout->addWidget(plain, 3, 0);

    layout->addWidget(Heading(u"TNoxDsgLabeledEdit / TNoxDsgMaskEdit"_s), 4, 0, 1, 3);
    auto *edits = new QWidget;
    // The edits are placed by setGeometry, not by a layout, so the container gets a fixed height:
    // three labelled edits at x 10, 190 and 370, each 160 wide, then the mask edit at x 560.
    edits->setFixedHeight(70);
    const QList<TNoxDsgEdit::TDsgAlign> aligns = {TNoxDsgEdit::daLeft, TNoxDsgEdit::daCenter, TNoxDsgEdit::daRight};
    for (int a = 0; a < 3; ++a) {
        auto *edit = new TNoxDsgLabeledEdit(edits);
        // The label takes the gallery window's palette.
        edit->EditLabel()->setPalette(palette());
        edit->SetLabelCaption(EnumName(aligns[a]) + u":"_s);
        edit->SetAlign(aligns[a]);
        edit->setText(u"Nox Lumisto"_s);
        edit->setGeometry(10 + a * 180, 26, 160, 22);
    }
    auto *mask = new TNoxDsgMaskEdit(edits);
    mask->SetEditMask(u"99.99.9999;_"_s);
    mask->SetAlign(TNoxDsgEdit::daCenter);
    mask->setText(u"24.12.2026"_s);
    mask->setGeometry(560, 26, 110, 22);
    layout->addWidget(edits, 5, 0, 1, 3);

    layout->addWidget(Heading(u"TNoxProgressBar"_s), 6, 0, 1, 3);
    auto *bars = new QVBoxLayout;
    // Range 1..12 with positions 0, 1, 6 and 12: below the minimum, at both ends and in between.
    for (int position : {0, 1, 6, 12}) {
        auto *bar = new TNoxProgressBar;
        bar->setFixedSize(340, 18);
        bar->SetRange(1, 12);
        bar->SetPosition(position);
        bars->addWidget(bar);
    }
    layout->addLayout(bars, 7, 0, 1, 2);

    auto *links = new QGridLayout;
    links->addWidget(new QLabel(u"E-Mail:"_s), 0, 0);
    links->addWidget(new TNoxLinkLabel(TNoxLinkLabel::lkMail, u"info@kestrova.example"_s), 0, 1);
    links->addWidget(new QLabel(u"Internet:"_s), 1, 0);
    auto *web = new TNoxLinkLabel(TNoxLinkLabel::lkWeb, u"www.kestrova.example"_s);
    links->addWidget(web, 1, 1);
    // The web link gets a faked hover; the mail link stays plain for comparison.
    FHovered.append(web);
    layout->addLayout(links, 7, 2, Qt::AlignTop);
    // Stretch below row 7 and right of column 2 keeps the samples at the top left.
    layout->setRowStretch(8, 1);
    layout->setColumnStretch(3, 1);
    return page;
}
