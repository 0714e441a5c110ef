/*
 * Keeps a QTableWidget in the string grid's own numbering, where row 0 is the horizontal header
 * and grid row n is table row n - 1; DrawCell paints one cell in that numbering. Every property
 * setter stores its value and then repaints the viewport or the header, so drawing always reads
 * the current settings. The cell and header colours come from a TListViewColors object, and its
 * OnChangeColors signal repaints both. Mouse moves over the viewport build a hint for the whole
 * row, and that hint replaces Qt's per-cell tooltip.
 */
#include "TNoxDsgStringGrid.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"
#include "TDsgGridDelegate.h"
#include "TDsgHeaderView.h"
#include "TDsgInplaceEdit.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;
using NoxDraw::Rgb;

namespace {
// Used as both the data row height and the fixed header height, so header and rows line up.
constexpr int DefaultRowHeight = 20;

// Text made only of whitespace counts as empty for check marks, key cells and cell text.
bool Blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
} // namespace

TNoxDsgStringGrid::TNoxDsgStringGrid(QWidget *parent)
    : QTableWidget(parent)
    , FBorderColor(Rgb(0x9FAEC2))
    , FEditorColor(Rgb(0xE2E3CA))
    , FColsColor(Rgb(0xDFE6E6))
    , FRowsColor(Rgb(0xDFE6E6))
    , FInactiveFontColor(Rgb(0x706F77))
    , FListViewColors(new TListViewColors(this))
{
    setFont(QFont(u"Arial"_s, 10));
    // Copied after the grid font is set, so in-place editors start with Arial 10 until
    // SetEditorFont changes it.
    FEditorFont = font();
    setHorizontalHeader(new TDsgHeaderView(this));
    // Row numbers are not shown, and the vertical header only carries the row heights. A minimum
    // section size of 1 lets callers make rows as low as one pixel.
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(DefaultRowHeight);
    setItemDelegate(new TDsgGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // Without mouse tracking the viewport gets MouseMove only while a button is held, and the row
    // hint in viewportEvent depends on plain moves.
    viewport()->setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    ApplyBorderColor();
    // A grid that never had a style set would otherwise paint black headers.
    FListViewColors->SetStyle(FListViewStyle);
    // Any colour change in the shared colour object repaints both the cells and the header,
    // because both take their gradients from it.
    connect(FListViewColors, &TListViewColors::OnChangeColors, this, [this] {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    });
    // The grid starts with 5 columns and, in grid numbering, 5 rows: the header plus 4 data rows.
    SetColCount(5);
    SetRowCount(5);
}

void TNoxDsgStringGrid::ApplyBorderColor()
{
    // The plain box frame takes the window text colour; cells and header paint their own text.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, FBorderColor);
    setPalette(pal);
}

void TNoxDsgStringGrid::SetEditorColor(const QColor &color)
{
    FEditorColor = color;
    UpdateOpenEditor();
}

void TNoxDsgStringGrid::SetEditorFont(const QFont &font)
{
    FEditorFont = font;
    UpdateOpenEditor();
}

void TNoxDsgStringGrid::UpdateOpenEditor()
{
    // Only editors already open as viewport children are updated here, so a colour or font change
    // shows at once in a cell being edited.
    const QList<TDsgInplaceEdit *> editors = viewport()->findChildren<TDsgInplaceEdit *>();
    for (TDsgInplaceEdit *editor : editors)
        editor->Apply(FEditorColor, FEditorFont);
}

void TNoxDsgStringGrid::SetColCount(int count)
{
    // Columns added beyond the old count get an empty header item, so Cells and SetCells can use
    // row 0 for them. At least one column always remains.
    const int old = columnCount();
    setColumnCount(qMax(1, count));
    for (int c = old; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
}

void TNoxDsgStringGrid::SetRowCount(int count)
{
    // count is in grid numbering and includes the header, so SetRowCount(5) leaves 4 data rows. A
    // count of 1 or less still keeps one data row.
    setRowCount(qMax(1, count - FixedRows()));
}

QString TNoxDsgStringGrid::Cells(int col, int row) const
{
    // An out-of-range column gives an empty string, and so does a data row without an item.
    if (col < 0 || col >= columnCount())
        return {};
    if (row == 0) {
        const QTableWidgetItem *header = horizontalHeaderItem(col);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - FixedRows(), col);
    return cell ? cell->text() : QString();
}

void TNoxDsgStringGrid::SetCells(int col, int row, const QString &text)
{
    // Out-of-range coordinates are ignored. row is in grid numbering, so RowCount is the exclusive
    // upper bound.
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount())
        return;
    if (row == 0) {
        // Columns made through QTableWidget itself have no header item yet.
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    // A cell that never held text has no item yet and gets one here.
    QTableWidgetItem *cell = item(row - FixedRows(), col);
    if (cell)
        cell->setText(text);
    else
        setItem(row - FixedRows(), col, new QTableWidgetItem(text));
}

void TNoxDsgStringGrid::SetRow(int row)
{
    // The header row and rows past the end are ignored. The current column is kept, or column 0 is
    // used when none is current (-1).
    if (row >= FixedRows() && row < RowCount())
        setCurrentCell(row - FixedRows(), qMax(0, currentColumn()));
}

void TNoxDsgStringGrid::SetDrawMods(bool value)
{
    FDrawMods = value;
    viewport()->update();
}

void TNoxDsgStringGrid::SetHeaderFrame(bool value)
{
    FHeaderFrame = value;
    horizontalHeader()->viewport()->update();
}

void TNoxDsgStringGrid::SetBorderColor(const QColor &color)
{
    FBorderColor = color;
    ApplyBorderColor();
    update();
}

void TNoxDsgStringGrid::SetListViewStyle(TListViewColors::TDSGStyle style)
{
    FListViewStyle = style;
    FListViewColors->SetStyle(style);
}

void TNoxDsgStringGrid::SetFillSelected(bool value)
{
    FFillSelected = value;
    viewport()->update();
}

void TNoxDsgStringGrid::SetHideSelected(bool value)
{
    FHideSelected = value;
    viewport()->update();
}

void TNoxDsgStringGrid::SetAlignColsRight(const QList<int> &cols)
{
    FAlignColsRight = cols;
    viewport()->update();
}

void TNoxDsgStringGrid::SetAlignColsCenter(const QList<int> &cols)
{
    FAlignColsCenter = cols;
    viewport()->update();
}

void TNoxDsgStringGrid::SetCheckCols(const QList<int> &cols)
{
    FCheckCols = cols;
    viewport()->update();
}

int TNoxDsgStringGrid::GetColAlign(int col) const
{
    if (FAlignColsRight.contains(col))
        return 2;
    return FAlignColsCenter.contains(col) ? 1 : 0;
}

void TNoxDsgStringGrid::SetColorCols(const QList<int> &cols, const QColor &color)
{
    FColorCols = cols;
    FColsColor = color;
    viewport()->update();
}

void TNoxDsgStringGrid::SetColorRows(int keyCol, const QColor &color, bool noEmpty)
{
    FColorRows = keyCol;
    FRowsColor = color;
    FRowsNoEmpty = noEmpty;
    viewport()->update();
}

void TNoxDsgStringGrid::SetStrikeCol(int keyCol)
{
    FStrikeCol = keyCol;
    viewport()->update();
}

void TNoxDsgStringGrid::SetActiveRows(int keyCol, const QColor &inactiveFontColor, bool activeMode)
{
    FActiveRows = keyCol;
    FInactiveFontColor = inactiveFontColor;
    FActiveMode = activeMode;
    viewport()->update();
}

void TNoxDsgStringGrid::DeleteRow(int row)
{
    if (row < FixedRows() || row >= RowCount())
        return;
    // The current row is read before the removal and restored only if it still exists. For
    // example, with 3 data rows and row 3 current, deleting row 3 leaves RowCount at 3, so no row
    // is set here.
    const int previous = Row();
    // At least one data row must stay, as in SetRowCount, so the last one is cleared cell by cell
    // rather than removed.
    if (RowCount() - FixedRows() > 1) {
        removeRow(row - FixedRows());
    } else {
        for (int c = 0; c < columnCount(); ++c)
            SetCells(c, row, QString());
    }
    if (previous >= FixedRows() && previous < RowCount())
        SetRow(previous);
}

void TNoxDsgStringGrid::InsertRow(int row)
{
    // The new row is empty and becomes current, so no other row's text is lost.
    const int at = qBound(FixedRows(), row, RowCount());
    // row is clamped to 1..RowCount, and RowCount itself appends after the last data row. For
    // example, with RowCount 4, InsertRow(9) inserts table row 3.
    insertRow(at - FixedRows());
    SetRow(at);
}

void TNoxDsgStringGrid::BeginUpdate()
{
    // Calls must be paired. Hiding the grid keeps it from repainting while many cells change, and
    // EndUpdate shows and repaints it whatever its visibility was before.
    setUpdatesEnabled(false);
    hide();
}

void TNoxDsgStringGrid::EndUpdate()
{
    setUpdatesEnabled(true);
    show();
    update();
    viewport()->update();
}

QString TNoxDsgStringGrid::RowHint(int row) const
{
    QStringList lines;
    for (int c = FixedCols(); c < columnCount(); ++c) {
        const QString text = Cells(c, row);
        // Only truly empty cells are skipped; a cell holding only spaces still gives a line.
        if (text.isEmpty())
            continue;
        // The label comes from the header row, and any '|' becomes '/'. For example, header "Art"
        // with cell "A|B" gives "Art: A/B".
        QString line = Cells(c, 0) + u": "_s + text;
        line.replace(u'|', u'/');
        lines.append(line);
    }
    return lines.join(u'\n');
}

bool TNoxDsgStringGrid::KeyCellFilled(int keyCol, int row) const
{
    return !Blank(Cells(keyCol, row));
}

void TNoxDsgStringGrid::DrawCellText(QPainter &painter, const QRect &r, int col, const QString &text,
                                     const QColor &color, bool strike) const
{
    // The text keeps 2 pixels from the left, top and right edges and 3 pixels from the bottom of
    // the cell.
    const QRect area = r.adjusted(2, 2, -2, -3);
    const int align = GetColAlign(col);
    const Qt::Alignment h = align == 2 ? Qt::AlignRight : align == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    const QFontMetrics fm(font());
    const int lineHeight = fm.height();
    // Only the first '|' splits the text, so "a|b|c" draws "a" and "b|c" on two lines.
    const int bar = text.indexOf(u'|');
    const QStringList lines = bar < 0 ? QStringList{text} : QStringList{text.left(bar), text.mid(bar + 1)};
    painter.save();
    painter.setFont(font());
    painter.setPen(color);
    painter.setClipRect(area);
    for (int i = 0; i < lines.size(); ++i) {
        // Line i starts i font heights below the top. The clip to area cuts off a second line that
        // does not fit into the row.
        const QRect lineRect = area.adjusted(0, i * lineHeight, 0, 0);
        painter.drawText(lineRect, int(h | Qt::AlignTop | Qt::TextSingleLine), lines.at(i));
        if (strike) {
            // The strike-through is a 1-pixel line at half the line height, across the whole text
            // area, drawn on each line.
            const int y = lineRect.top() + lineHeight / 2;
            painter.fillRect(area.left(), y, area.width(), 1, color);
        }
    }
    painter.restore();
}

void TNoxDsgStringGrid::DrawCell(QPainter &painter, const QRect &r, int col, int row, bool selected) const
{
    const TListViewColors &c = *FListViewColors;
    // Grid row 0 gets the four header colours with a split at a third of the height, for example 6
    // pixels for a 20-pixel row. Header text is always black.
    if (row < FixedRows()) {
        const int split = r.height() / 3;
        NoxDraw::FillTwoBands(painter, r, split, c.Color(TListViewColors::HeaderColor1),
                              c.Color(TListViewColors::HeaderColor2), c.Color(TListViewColors::HeaderColor3),
                              c.Color(TListViewColors::HeaderColor4));
        if (FHeaderFrame) {
            // The header frame is a 1-pixel line along the bottom edge and the right edge in
            // LineColor.
            painter.fillRect(r.left(), r.bottom(), r.width(), 1, c.Color(TListViewColors::LineColor));
            painter.fillRect(r.right(), r.top(), 1, r.height(), c.Color(TListViewColors::LineColor));
        }
        DrawCellText(painter, r, col, Cells(col, row), Qt::black, false);
        return;
    }

    QColor g1 = Qt::white;
    QColor g2 = Qt::white;
    // A key column greater than FixedCols (0) turns row colouring on. A row is coloured when its
    // key cell's filled state equals FRowsNoEmpty; with noEmpty true, every row whose key cell has
    // non-blank text is coloured.
    const bool colorRow = FColorRows > FixedCols() && KeyCellFilled(FColorRows, row) == FRowsNoEmpty;
    // The background is chosen in this order: selected bar, then colour column, then coloured row,
    // then the alternating colour. Only the selected bar and the alternating colour use two
    // gradient colours; the others fill with one flat colour.
    if (selected) {
        g1 = c.Color(FFocused ? TListViewColors::BarFocused1 : TListViewColors::BarSelected1);
        g2 = c.Color(FFocused ? TListViewColors::BarFocused2 : TListViewColors::BarSelected2);
    } else if (GetColorsCol(col)) {
        g1 = g2 = FColsColor;
    } else if (colorRow) {
        g1 = g2 = FRowsColor;
    } else if (FDrawMods && row % 2 == 1) {
        g1 = c.Color(TListViewColors::ModsColor1);
        g2 = c.Color(TListViewColors::ModsColor2);
    }
    // Without FillSelected, no background is painted here at all, not even for the selected row.
    if (FFillSelected)
        NoxDraw::FillGradientV(painter, r, g1, g2);

    const QString text = Cells(col, row);
    // A check column draws a centred box instead of the text. The box side is the row height minus
    // 6, for example 14 for a 20-pixel row.
    if (GetCheckCol(col)) {
        using namespace NoxColorTables;
        const int s = r.height() - 6;
        const int x = r.left() + (r.width() - s) / 2;
        const int y = r.top() + (r.height() - s) / 2;
        painter.fillRect(x, y, s, s, Rgb(GridCheckFill));
        NoxDraw::FrameRect(painter, QRect(x, y, s, s), Rgb(GridCheckFrame));
        // Any non-blank text checks the box. The cross starts 3 pixels inside each corner, so it
        // spans offsets 3 to 10 when s is 14.
        if (!Blank(text)) {
            painter.save();
            painter.setPen(QPen(Rgb(GridCheckCross), 2));
            painter.drawLine(x + 3, y + 3, x + s - 4, y + s - 4);
            painter.drawLine(x + 3, y + s - 4, x + s - 4, y + 3);
            painter.restore();
        }
    } else if (!Blank(text)) {
        // When FStrikeCol is set and that row's key cell is filled, every other column of the row
        // is struck through; the key column itself is not.
        const bool strike = FStrikeCol >= 0 && col != FStrikeCol && KeyCellFilled(FStrikeCol, row);
        // The text takes FInactiveFontColor when the key cell's filled state differs from
        // FActiveMode. With activeMode true, rows with a blank key cell are drawn inactive.
        const bool inactive = FActiveRows > FixedCols() && KeyCellFilled(FActiveRows, row) != FActiveMode;
        DrawCellText(painter, r, col, text, inactive ? FInactiveFontColor : QColor(Qt::black), strike);
    }

    // With HideSelected set, each cell of the selected row gets a LineFocused frame while the grid
    // has focus.
    if (FHideSelected && selected && FFocused)
        NoxDraw::FrameRect(painter, r, c.Color(TListViewColors::LineFocused));
}

void TNoxDsgStringGrid::focusInEvent(QFocusEvent *event)
{
    // FFocused chooses the focused bar colours and the focus frame in DrawCell, so the cells are
    // repainted on each focus change.
    FFocused = true;
    viewport()->update();
    QTableWidget::focusInEvent(event);
}

void TNoxDsgStringGrid::focusOutEvent(QFocusEvent *event)
{
    FFocused = false;
    viewport()->update();
    QTableWidget::focusOutEvent(event);
}

bool TNoxDsgStringGrid::viewportEvent(QEvent *event)
{
    // Grid row of the cell under the pointer, or -1 outside all cells.
    if (event->type() == QEvent::MouseMove && FShowRowHint) {
        const QModelIndex index = indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        const int row = index.isValid() ? index.row() + FixedRows() : -1;
        // The hint is rebuilt only when the pointer moves into another row. The tooltip already
        // shown is hidden so it does not keep the old row's text.
        if (row != FLastRow) {
            FLastRow = row;
            QToolTip::hideText();
            setToolTip(row >= FixedRows() ? RowHint(row) : QString());
        }
    } else if (event->type() == QEvent::Leave) {
        // The row is forgotten on leave, so entering the same row again rebuilds its hint.
        FLastRow = -1;
        QToolTip::hideText();
    } else if (event->type() == QEvent::ToolTip) {
        // The hint belongs to the row, not to the cell Qt would ask about.
        const auto *help = static_cast<QHelpEvent *>(event);
        if (!toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
        // The event is consumed even when there is no hint, so Qt never shows a cell's own
        // tooltip.
        return true;
    }
    return QTableWidget::viewportEvent(event);
}
