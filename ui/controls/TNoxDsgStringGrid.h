#pragma once

#include "TListViewColors.h"

#include <QList>
#include <QTableWidget>

/// Owner-drawn text grid. Row 0 is the fixed header row, rows 1.. hold the
/// data; there are no fixed columns. Draws gradient headers and rows,
/// alternating row colours, selected and focused bars, check-box columns,
/// two-line cells split at "|", coloured, inactive and struck-through rows,
/// and shows a hovered row's cells as its hint.
class TNoxDsgStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit TNoxDsgStringGrid(QWidget *parent = nullptr);

    // The string grid's own numbering: row 0 is the header.
    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount() + FixedRows(); }
    /// At least one data row remains.
    void SetRowCount(int count);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 0; }
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    /// Current row; 0 when no data row is current.
    int Row() const { return currentRow() + FixedRows(); }
    void SetRow(int row);

    bool DrawRows() const { return FDrawRows; }
    void SetDrawRows(bool value) { FDrawRows = value; }
    bool DrawMods() const { return FDrawMods; }
    void SetDrawMods(bool value);
    bool HeaderFrame() const { return FHeaderFrame; }
    void SetHeaderFrame(bool value);
    bool ShowRowHint() const { return FShowRowHint; }
    void SetShowRowHint(bool value) { FShowRowHint = value; }
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &color);
    QColor EditorColor() const { return FEditorColor; }
    void SetEditorColor(const QColor &color);
    QFont EditorFont() const { return FEditorFont; }
    void SetEditorFont(const QFont &font);
    TListViewColors *ListViewColors() const { return FListViewColors; }
    TListViewColors::TDSGStyle ListViewStyle() const { return FListViewStyle; }
    /// Loads the style's colours into ListViewColors.
    void SetListViewStyle(TListViewColors::TDSGStyle style);
    bool FillSelected() const { return FFillSelected; }
    void SetFillSelected(bool value);
    bool HideSelected() const { return FHideSelected; }
    void SetHideSelected(bool value);

    void SetAlignColsRight(const QList<int> &cols);
    void SetAlignColsCenter(const QList<int> &cols);
    void SetCheckCols(const QList<int> &cols);
    /// 2 right, 1 centred, 0 left; right wins.
    int GetColAlign(int col) const;
    bool GetCheckCol(int col) const { return FCheckCols.contains(col); }
    void SetColorCols(const QList<int> &cols, const QColor &color);
    bool GetColorsCol(int col) const { return FColorCols.contains(col); }
    void SetColorRows(int keyCol, const QColor &color, bool noEmpty);
    void SetStrikeCol(int keyCol);
    void SetActiveRows(int keyCol, const QColor &inactiveFontColor, bool activeMode);

    /// Removes a data row; the only data row is emptied instead.
    void DeleteRow(int row);
    /// Inserts an empty data row at `row` (at least 1) and makes it current.
    void InsertRow(int row);
    void BeginUpdate();
    void EndUpdate();

    /// One line per non-empty cell of the row: "header: text", "|" shown as "/".
    QString RowHint(int row) const;

    /// Paints one cell of the grid's numbering (row 0: header) into r.
    void DrawCell(QPainter &painter, const QRect &r, int col, int row, bool selected) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool KeyCellFilled(int keyCol, int row) const;
    void DrawCellText(QPainter &painter, const QRect &r, int col, const QString &text, const QColor &color,
                      bool strike) const;
    void ApplyBorderColor();
    void UpdateOpenEditor();

    bool FHeaderFrame = true;
    QColor FBorderColor;
    bool FDrawRows = true;
    bool FDrawMods = false;
    bool FFocused = false;
    int FLastRow = -1;
    bool FShowRowHint = true;
    QFont FEditorFont;
    QColor FEditorColor;
    QColor FColsColor;
    QColor FRowsColor;
    bool FRowsNoEmpty = true;
    QColor FInactiveFontColor;
    TListViewColors *FListViewColors;
    TListViewColors::TDSGStyle FListViewStyle = TListViewColors::dsStandard;
    bool FFillSelected = true;
    bool FHideSelected = false;
    QList<int> FAlignColsRight;
    QList<int> FAlignColsCenter;
    QList<int> FCheckCols;
    QList<int> FColorCols;
    int FColorRows = -1;
    int FStrikeCol = -1;
    int FActiveRows = -1;
    bool FActiveMode = true;
};
