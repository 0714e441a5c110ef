/*
 * Builds the colour chooser as fixed-position swatches: 800 palette swatches, each a darker step
 * of its row's base colour, and a row of the design's 13 colours. Every swatch reports enter,
 * leave and click through signals that Wire connects to the dialog. Hovering shows the swatch's
 * colour in Shape_Move, leaving resets it to the window background, and a click stores the colour
 * in FChangeColor and accepts. SetChangeColor must be called before exec() so Shape_Change and the
 * selection marks show the colour handed in.
 */
#include "Unit_DLG_Color_Change.h"

#include "Lumisto_Look.h"
#include "NoxDraw.h"
#include "Platform_Cursors.h"
#include "TDialogShape.h"
#include "TVistaQuadButton.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize ClientSize(494, 353);
// The window's outer size with its tool-window frame, from which the cell
// size is taken; fixed, so the palette is the same under every window manager.
constexpr QSize OuterSize(502, 380);
constexpr int Margin = 8;
// Each column is this much darker than the one to its left, in red, green and blue alike.
constexpr int ColorStep = 6;

constexpr QRgb SelectedOutline = Look::HoverBlue;
constexpr QRgb EnteredOutline = 0xDAE1E6;   // (218, 225, 230)

// One base colour per palette row, in row order from the top.
constexpr std::array<TColor, TDLG_Color_Change::RowCount> BaseColors = {
    RGBColor(218, 218, 216), RGBColor(222, 177, 52),  RGBColor(236, 205, 140), RGBColor(234, 156, 56),
    RGBColor(69, 47, 0),     RGBColor(0, 102, 151),   RGBColor(190, 235, 255), RGBColor(131, 145, 32),
    RGBColor(108, 119, 27),  RGBColor(229, 204, 104), RGBColor(79, 36, 30),    RGBColor(158, 163, 105),
    RGBColor(236, 166, 174), RGBColor(250, 107, 109), RGBColor(204, 218, 229), RGBColor(132, 196, 231),
    RGBColor(170, 108, 59),  RGBColor(205, 190, 159), RGBColor(137, 91, 67),   RGBColor(127, 111, 86),
};

} // namespace

// ---------------------------------------------------------------------------

TColorItem::TColorItem(QWidget *parent)
    : QWidget(parent)
{
    // Only a default; the dialog gives every swatch its cell size with setGeometry.
    resize(10, 10);
    setCursor(ProgramCursors::Cursor(ProgramCursors::crPick));
}

void TColorItem::SetColor(TColor color)
{
    FColor = color;
    update();
}

void TColorItem::SetSelected(bool selected)
{
    if (FSelected == selected)
        return;
    FSelected = selected;
    update();
}

void TColorItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(FColor));
    // A selected swatch keeps its blue outline even while the mouse is over it.
    const QRgb outline = FSelected ? SelectedOutline : FEnter ? EnteredOutline : Look::ShapeOutline;
    NoxDraw::FrameRect(p, rect(), QColor(outline));
}

void TColorItem::enterEvent(QEnterEvent *)
{
    // Skips repeated enter events, so the dialog hears of each entry once.
    if (FEnter)
        return;
    FEnter = true;
    update();
    emit OnEnterEvent(this);
}

void TColorItem::leaveEvent(QEvent *)
{
    FEnter = false;
    // Clearing the press here means that pressing, dragging out and releasing back inside gives no
    // click.
    FDown = false;
    update();
    emit OnLeaveEvent(this);
}

void TColorItem::mousePressEvent(QMouseEvent *event)
{
    FDown = event->button() == Qt::LeftButton;
}

void TColorItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left button both pressed and released on this swatch, with the release
    // point still inside it.
    const bool click = FDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FDown = false;
    if (click)
        emit OnClick(this);
}

// ---------------------------------------------------------------------------

TDLG_Color_Change::TDLG_Color_Change(const TDesignData &design, QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(u"DLG_Color_Change"_s);
    setWindowTitle(u"Farbe wählen"_s);
    Look::ApplyWindowLook(this, ClientSize, 13);

    const QColor outline(Look::ShapeOutline);
    // FChangeColor is still 0 here, so this fill only lasts until SetChangeColor sets the real
    // colour.
    Shape_Change = new TDialogShape(outline, ToQColor(FChangeColor), this);
    Shape_Change->setObjectName(u"Shape_Change"_s);
    Shape_Change->setGeometry(8, 320, 24, 24);
    Shape_Change->setToolTip(u"Ursprüngliche Farbe"_s);

    // Filled with the window background, so the shape shows nothing until a swatch is hovered; a
    // valid fill also keeps it from letting the mouse through.
    Shape_Move = new TDialogShape(outline, QColor(Look::WindowBack), this);
    Shape_Move->setObjectName(u"Shape_Move"_s);
    Shape_Move->setGeometry(38, 320, 24, 24);
    Shape_Move->setToolTip(u"Gewählte Farbe"_s);

    Button_Cancel = new TVistaQuadButton(this);
    Button_Cancel->SetProgramLook();
    Button_Cancel->setObjectName(u"Button_Cancel"_s);
    Button_Cancel->SetCaption(u"Abbrechen"_s);
    Button_Cancel->setGeometry(400, 312, 86, 24);
    Button_Cancel->SetRoundEdge(true);
    Button_Cancel->SetCancel(true);
    // Rejecting leaves FChangeColor at the colour handed in.
    connect(Button_Cancel, &TVistaQuadButton::OnClick, this, &QDialog::reject);

    // Integer division: width (502 - 8) / 40 = 12 and height (380 - 100) / 19 = 14, so the palette
    // spans x 8..488 and rows 0..19 span y 8..288.
    const int cellWidth = (OuterSize.width() - Margin) / ColumnCount;
    const int cellHeight = (OuterSize.height() - 100) / 19;
    CreatePalette(cellWidth, cellHeight);
    CreateDesignRow(design, cellWidth, cellHeight);

    Look::CentreOnScreen(this);
}

void TDLG_Color_Change::CreatePalette(int cellWidth, int cellHeight)
{
    // FRow serves as the loop counter, so after the palette it holds RowCount until
    // CreateDesignRow sets it.
    for (FRow = 0; FRow < RowCount; ++FRow) {
        const TColor base = BaseColors[size_t(FRow)];
        // Red is read from the low byte, green from the next and blue from the third.
        quint8 r = quint8(base & 0xFF);
        quint8 g = quint8((base >> 8) & 0xFF);
        quint8 b = quint8((base >> 16) & 0xFF);
        for (int k = 0; k < ColumnCount; ++k) {
            // Byte arithmetic that wraps: 0 - 6 gives 250.
            r = quint8(r - ColorStep);
            g = quint8(g - ColorStep);
            b = quint8(b - ColorStep);
            auto *item = new TColorItem(this);
            item->SetColor(RGBColor(r, g, b));
            item->setGeometry(Margin + k * cellWidth, Margin + FRow * cellHeight, cellWidth, cellHeight);
            Wire(item);
            // Stored row by row: row 2, column 5 goes to index 5 + 40 * 2 = 85, the same formula
            // ColorItem uses.
            FColorItem[size_t(k + ColumnCount * FRow)] = item;
        }
    }
}

void TDLG_Color_Change::CreateDesignRow(const TDesignData &design, int cellWidth, int cellHeight)
{
    // Row 20 stays empty as a gap between the palette and the design's colours.
    FRow = 21;
    // Slot 9 is fixed black rather than a design colour.
    FDefColors = {design.ColorBack, design.ColorGra1, design.ColorGra2, design.ColorHead, design.ColorDays,
                  design.ColorName, design.ColorHext, design.ColorText, design.ColorHoli, RGBColor(0, 0, 0),
                  design.ColorWeek, design.ColorLine, design.ColorFram};
    for (int k = 0; k < DefColorCount; ++k) {
        auto *item = new TColorItem(this);
        // Design colours are passed through ColorToRGB before they are shown, unlike the
        // palette's.
        item->SetColor(ColorToRGB(FDefColors[size_t(k)]));
        item->setGeometry(Margin + k * cellWidth, Margin + FRow * cellHeight, cellWidth, cellHeight);
        Wire(item);
        FDefColorItem[size_t(k)] = item;
    }
    FRow = 22;
}

void TDLG_Color_Change::Wire(TColorItem *item)
{
    connect(item, &TColorItem::OnEnterEvent, this, &TDLG_Color_Change::ColorItemEnter);
    connect(item, &TColorItem::OnLeaveEvent, this, &TDLG_Color_Change::ColorItemLeave);
    connect(item, &TColorItem::OnClick, this, &TDLG_Color_Change::ColorItemClick);
}

void TDLG_Color_Change::SetChangeColor(TColor AColor)
{
    FChangeColor = AColor;
    Shape_Change->SetFillColor(ToQColor(AColor));
    // Only palette swatches are compared, by exact colour value, so the design row never shows a
    // selection and several palette swatches can match at once.
    for (TColorItem *item : FColorItem)
        item->SetSelected(item->Color() == AColor);
}

TColorItem *TDLG_Color_Change::ColorItem(int row, int column) const
{
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount)
        return nullptr;
    return FColorItem[size_t(column + ColumnCount * row)];
}

TColorItem *TDLG_Color_Change::DefColorItem(int index) const
{
    if (index < 0 || index >= DefColorCount)
        return nullptr;
    return FDefColorItem[size_t(index)];
}

void TDLG_Color_Change::ColorItemEnter(TColorItem *sender)
{
    // Shape_Move previews the swatch under the mouse; nothing is picked until a click.
    Shape_Move->SetFillColor(ToQColor(sender->Color()));
}

void TDLG_Color_Change::ColorItemLeave(TColorItem *)
{
    Shape_Move->SetFillColor(QColor(Look::WindowBack));
}

void TDLG_Color_Change::ColorItemClick(TColorItem *sender)
{
    // The colour is stored before accept() so GetChangeColor returns it once exec() returns.
    FChangeColor = sender->Color();
    accept();
}

std::optional<TColor> ChooseOwnColor(QWidget *parent, const TDesignData &design, TColor initial)
{
    TDLG_Color_Change dialog(design, parent);
    dialog.SetChangeColor(initial);
    // On cancel the dialog's colour is ignored and the caller keeps its own.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetChangeColor();
}
