#pragma once

#include "Unit_Var.h"

#include <QDialog>

#include <array>
#include <optional>

class TDialogShape;
class TVistaQuadButton;

/// One colour swatch of the colour chooser: a filled rectangle with a
/// one-pixel outline that shows whether it is selected or under the mouse.
class TColorItem : public QWidget
{
    Q_OBJECT

public:
    /// 10 x 10 pixels, not entered, not selected, with the picker cursor.
    explicit TColorItem(QWidget *parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool Selected() const { return FSelected; }
    void SetSelected(bool selected);
    bool Entered() const { return FEnter; }

signals:
    /// The mouse entered the swatch (once per entry).
    void OnEnterEvent(TColorItem *sender);
    /// The mouse left the swatch.
    void OnLeaveEvent(TColorItem *sender);
    /// A left click on the swatch.
    void OnClick(TColorItem *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FEnter = false;
    bool FDown = false;
    TColor FColor = 0;
    bool FSelected = false;
};

/// The program's own colour chooser "Farbe wählen": a palette of 20 rows x 40
/// swatches made from 20 base colours, and below it the thirteen colours of
/// the current design. A click on a swatch picks its colour and closes the
/// dialog with Accepted; "Abbrechen" or Esc closes it with Rejected and the
/// colour handed in stays.
///
/// Use: create, SetChangeColor(current), exec(), on Accepted GetChangeColor().
class TDLG_Color_Change : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RowCount = 20;
    static constexpr int ColumnCount = 40;
    static constexpr int DefColorCount = 13;

    /// Builds the palette and the design row from the design record's colours
    /// (read now, not later).
    explicit TDLG_Color_Change(const TDesignData &design, QWidget *parent = nullptr);

    /// The colour handed in: shown in Shape_Change; every palette swatch of
    /// exactly this colour is marked selected, all others not.
    void SetChangeColor(TColor AColor);
    /// The colour handed in, or after a click the colour picked.
    TColor GetChangeColor() const { return FChangeColor; }

    /// Palette swatch of row 0..19 and column 0..39; nullptr outside.
    TColorItem *ColorItem(int row, int column) const;
    /// Design row swatch 0..12; nullptr outside.
    TColorItem *DefColorItem(int index) const;

private:
    void CreatePalette(int cellWidth, int cellHeight);
    void CreateDesignRow(const TDesignData &design, int cellWidth, int cellHeight);
    void Wire(TColorItem *item);
    void ColorItemEnter(TColorItem *sender);
    void ColorItemLeave(TColorItem *sender);
    void ColorItemClick(TColorItem *sender);

    int FRow = 0;
    TColor FChangeColor = 0;
    std::array<TColorItem *, RowCount * ColumnCount> FColorItem{};
    std::array<TColor, DefColorCount> FDefColors{};
    std::array<TColorItem *, DefColorCount> FDefColorItem{};
    TDialogShape *Shape_Change;
    TDialogShape *Shape_Move;
    TVistaQuadButton *Button_Cancel;
};

/// Shows the colour chooser for `initial` and returns the colour picked,
/// nothing when cancelled.
std::optional<TColor> ChooseOwnColor(QWidget *parent, const TDesignData &design, TColor initial);
