/*
 * Checks the string grid through grabbed images of its viewport and header and through its cell,
 * row and hint accessors. GridFixture builds a 300 by 200 grid of three 80-pixel columns whose row
 * 0 holds header captions, so the grid numbers its first data row 1 while the model numbers it 0;
 * CellRect converts grid numbering into viewport rectangles. Exact pixels are compared where the
 * position is fixed, and HasColor scans an area where text placement depends on the font.
 * Style-dependent expectations come from _data tables fetched by column name.
 */
#include "ControlTestUtils.h"

#include "TNoxDsgStringGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the style enum be a QTest data column.
Q_DECLARE_METATYPE(TListViewColors::TDSGStyle)

namespace {

// Expected height of the horizontal header image.
constexpr int RowHeight = 20;

// Three columns of 80 pixels, header "Datum", "Anlass", "Jährlich".
struct GridFixture {
    QWidget window;
    TNoxDsgStringGrid *grid;
    GridFixture(int dataRows)
    {
        grid = new TNoxDsgStringGrid(&window);
        grid->setGeometry(0, 0, 300, 200);
        grid->SetColCount(3);
        // One extra row for the header: dataRows 2 gives a row count of 3.
        grid->SetRowCount(dataRows + 1);
        for (int c = 0; c < 3; ++c)
            grid->setColumnWidth(c, 80);
        // SetCells takes the column first, then the row; row 0 holds the header captions.
        grid->SetCells(0, 0, u"Datum"_s);
        grid->SetCells(1, 0, u"Anlass"_s);
        grid->SetCells(2, 0, u"Jährlich"_s);
    }
    // Cell of the grid's numbering (row 1 is the first data row) in viewport pixels.
    QRect CellRect(int col, int row) const
    {
        // Model rows exclude the header, hence row - 1; visualRect gives an empty rectangle for an
        // invalid index.
        return grid->visualRect(grid->model()->index(row - 1, col));
    }
    QImage Viewport() const { return GrabImage(grid->viewport()); }
    bool ShowActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Scans the area including its right and bottom edges, ignores alpha and stops at the first match;
// an empty area returns false.
bool HasColor(const QImage &image, const QRect &area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == color)
                return true;
    return false;
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void rowColors_data();
    void rowColors();
    void checkColumn();
    void twoLineCellAndHint();
    void inactiveAndStruckRows();
    void colAlign();
    void deleteAndInsertRow();
    void cellEditor();
    void headerOfColumnsMadeByQt();
};

void TestGrid::header_data()
{
    QTest::addColumn<TListViewColors::TDSGStyle>("style");
    QTest::addColumn<QList<QRgb>>("colors");  // header 1..4, line
    QTest::newRow("standard") << TListViewColors::dsStandard << QList<QRgb>{0xE8EBEC, 0xDADFE2, 0xD2D7DC, 0xC6CDD4, 0x7B8B91};
    QTest::newRow("windows 7") << TListViewColors::dsWindows7 << QList<QRgb>{0xE7EEF8, 0xCFDEF1, 0xCFDEF1, 0xE7EEF8, 0x7B8B91};
    QTest::newRow("flat") << TListViewColors::dsFlat << QList<QRgb>{0xBDD3EC, 0xBDD3EC, 0xBDD2EC, 0xBDD3EC, 0x7B8B91};
    QTest::newRow("windows 10") << TListViewColors::dsWindows10 << QList<QRgb>{0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xD4D4D4};
    QTest::newRow("modern") << TListViewColors::dsModern << QList<QRgb>{0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xD4D4D4};
}

void TestGrid::header()
{
    QFETCH(TListViewColors::TDSGStyle, style);
    QFETCH(QList<QRgb>, colors);
    GridFixture f(2);
    f.grid->SetListViewStyle(style);
    QCOMPARE(f.grid->ListViewColors()->Style(), style);
    const QImage header = GrabImage(f.grid->horizontalHeader()->viewport());
    QCOMPARE(header.height(), RowHeight);
    // Upper third: rows 0..5; the rest down to the bottom line.
    const int x = 78;  // right of the caption text
    // Rows 5 and 6 lie on either side of the split between the two shadings; row 18 gets a
    // tolerance of 3.
    COMPARE_PIXEL(header, x, 0, colors[0], 0);
    COMPARE_PIXEL(header, x, 5, colors[1], 0);
    COMPARE_PIXEL(header, x, 6, colors[2], 0);
    COMPARE_PIXEL(header, x, 18, colors[3], 3);
    COMPARE_PIXEL(header, x, 19, colors[4], 0);  // bottom line
    COMPARE_PIXEL(header, 79, 10, colors[4], 0);  // right line

    // The grid's own one-pixel border.
    COMPARE_PIXEL(GrabImage(f.grid), 0, 100, 0x9FAEC2, 0);
    COMPARE_PIXEL(GrabImage(f.grid), 299, 100, 0x9FAEC2, 0);

    // Without the header frame the right line at column 79 is gone and the lower fill reaches the
    // column edge.
    f.grid->SetHeaderFrame(false);
    COMPARE_PIXEL(GrabImage(f.grid->horizontalHeader()->viewport()), 79, 6, colors[2], 0);
}

void TestGrid::rowColors_data()
{
    QTest::addColumn<TListViewColors::TDSGStyle>("style");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QRgb>("selectedTop");
    QTest::addColumn<QRgb>("mods");
    // mods is the tint of rows 1, 3 and 5 with alternating colours on; selectedTop is the current
    // row's top line, which differs with focus.
    QTest::newRow("standard, focused") << TListViewColors::dsStandard << true << QRgb(0xCFE3F4) << QRgb(0xF0F0F0);
    QTest::newRow("standard, not focused") << TListViewColors::dsStandard << false << QRgb(0xDFE8F0) << QRgb(0xF0F0F0);
    QTest::newRow("flat, focused") << TListViewColors::dsFlat << true << QRgb(0x9BCBFF) << QRgb(0xECF5FC);
    QTest::newRow("flat, not focused") << TListViewColors::dsFlat << false << QRgb(0xCCDAEA) << QRgb(0xECF5FC);
    QTest::newRow("windows 10, focused") << TListViewColors::dsWindows10 << true << QRgb(0xCCE6F7) << QRgb(0xECF5FC);
}

void TestGrid::rowColors()
{
    QFETCH(TListViewColors::TDSGStyle, style);
    QFETCH(bool, focused);
    QFETCH(QRgb, selectedTop);
    QFETCH(QRgb, mods);

    GridFixture f(5);
    // A second focusable widget below the grid takes focus in the unfocused rows.
    auto *other = new QWidget(&f.window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 210, 10, 10);
    f.grid->SetListViewStyle(style);
    f.grid->SetDrawMods(true);
    QVERIFY(f.ShowActive());
    // Row 4 becomes current, so its top line shows the selection colour.
    f.grid->SetRow(4);
    if (focused)
        f.grid->setFocus();
    else
        other->setFocus();

    const QImage image = f.Viewport();
    // Two pixels right of the top-left corner of column 1's cell: the row's background on its
    // first pixel line, above any text.
    const auto probe = [&](int row) { return f.CellRect(1, row).topLeft() + QPoint(2, 0); };
    for (int row : {1, 3, 5})
        COMPARE_PIXEL(image, probe(row).x(), probe(row).y(), mods, 0);
    COMPARE_PIXEL(image, probe(2).x(), probe(2).y(), 0xFFFFFF, 0);
    COMPARE_PIXEL(image, probe(4).x(), probe(4).y(), selectedTop, 0);

    // Turning the tint off must repaint row 3 plain white.
    f.grid->SetDrawMods(false);
    COMPARE_PIXEL(f.Viewport(), probe(3).x(), probe(3).y(), 0xFFFFFF, 0);
}

void TestGrid::checkColumn()
{
    GridFixture f(2);
    f.grid->SetCheckCols({2});
    QVERIFY(f.grid->GetCheckCol(2));
    QVERIFY(!f.grid->GetCheckCol(1));
    // A blank cell gets an empty box, an x gets a cross.
    f.grid->SetCells(2, 1, u" "_s);
    f.grid->SetCells(2, 2, u"x"_s);
    const QImage image = f.Viewport();

    for (int row : {1, 2}) {
        const QRect cell = f.CellRect(2, row);
        // The box is six pixels shorter than the row and centred; a 20-pixel row in an 80-pixel
        // column gives s 14 at (left + 33, top + 3).
        const int s = cell.height() - 6;
        const QPoint box(cell.left() + (cell.width() - s) / 2, cell.top() + (cell.height() - s) / 2);
        // Dark left and right edges at mid-height, light fill just inside the corner.
        COMPARE_PIXEL(image, box.x(), box.y() + s / 2, 0x515151, 0);
        COMPARE_PIXEL(image, box.x() + s - 1, box.y() + s / 2, 0x515151, 0);
        COMPARE_PIXEL(image, box.x() + 1, box.y() + 1, 0xF8F8F8, 0);
        const bool crossed = HasColor(image, QRect(box, QSize(s, s)), 0x0BA365);
        QCOMPARE(crossed, row == 2);
        // No text beside the box.
        QVERIFY(!HasColor(image, QRect(cell.left() + 2, cell.top() + 2, box.x() - cell.left() - 4, s), 0x000000));
    }
    // The cross passes through the centre of the checked cell.
    COMPARE_PIXEL(image, f.CellRect(2, 2).center().x(), f.CellRect(2, 2).center().y(), 0x0BA365, 0);
}

void TestGrid::twoLineCellAndHint()
{
    GridFixture f(2);
    // Model row 0 is grid row 1; 40 pixels leave room for two text lines.
    f.grid->setRowHeight(0, 40);
    f.grid->SetCells(0, 1, u"24.12.2026"_s);
    // The | splits the text into two lines in the cell.
    f.grid->SetCells(1, 1, u"Heiligabend|Familie"_s);
    const QImage image = f.Viewport();
    const QRect cell = f.CellRect(1, 1);
    const int lineHeight = QFontMetrics(f.grid->font()).height();
    // Ink in both text lines.
    const QRect first(cell.left() + 2, cell.top() + 2, cell.width() - 4, lineHeight);
    const QRect second = first.translated(0, lineHeight);
    QVERIFY(HasColor(image, first, 0x000000));
    QVERIFY(HasColor(image, second, 0x000000));
    // One line per filled column pairing header caption and cell text, | shown as /, the empty
    // third column skipped; an all-empty row gives no hint.
    QCOMPARE(f.grid->RowHint(1), u"Datum: 24.12.2026\nAnlass: Heiligabend/Familie"_s);
    QCOMPARE(f.grid->RowHint(2), QString());

    // Hovering a row makes its cells the grid's hint; an empty row has none.
    QVERIFY(f.ShowActive());
    QTest::mouseMove(f.grid->viewport(), f.CellRect(2, 1).center());
    QCOMPARE(f.grid->toolTip(), f.grid->RowHint(1));
    QTest::mouseMove(f.grid->viewport(), f.CellRect(0, 2).center());
    QCOMPARE(f.grid->toolTip(), QString());
    // With row hints off the tooltip stays empty even over a filled row.
    f.grid->SetShowRowHint(false);
    QTest::mouseMove(f.grid->viewport(), f.CellRect(0, 1).center());
    QCOMPARE(f.grid->toolTip(), QString());
}

void TestGrid::inactiveAndStruckRows()
{
    GridFixture f(3);
    // Row 1 leaves columns 0 and 2 empty and is expected in this grey; row 2 fills both and is
    // expected in black, struck by the x in strike column 0.
    f.grid->SetActiveRows(2, QColor(0x706F77), true);
    f.grid->SetStrikeCol(0);
    f.grid->SetCells(0, 1, QString());
    f.grid->SetCells(1, 1, u"MMMM"_s);  // key cells blank: inactive, not struck
    f.grid->SetCells(0, 2, u"x"_s);
    f.grid->SetCells(1, 2, u"MMMM"_s);  // struck
    f.grid->SetCells(2, 2, u"ja"_s);
    const QImage image = f.Viewport();

    // Inset two pixels on three sides and three at the bottom to stay clear of grid lines.
    const QRect inactive = f.CellRect(1, 1).adjusted(2, 2, -2, -3);
    QVERIFY(HasColor(image, inactive, 0x706F77));
    QVERIFY(!HasColor(image, inactive, 0x000000));

    const QRect struck = f.CellRect(1, 2).adjusted(2, 2, -2, -3);
    // The strike line runs half a text line below the inset top.
    const int y = struck.top() + QFontMetrics(f.grid->font()).height() / 2;
    // Samples every seventh pixel across the text cell; each must be black.
    for (int x = struck.left(); x <= struck.right(); x += 7)
        COMPARE_PIXEL(image, x, y, 0x000000, 0);
    // The key column itself is not struck.
    const QRect key = f.CellRect(0, 2).adjusted(2, 2, -2, -3);
    COMPARE_PIXEL(image, key.right(), y, 0xFFFFFF, 0);
}

void TestGrid::colAlign()
{
    TNoxDsgStringGrid grid;
    grid.SetAlignColsRight({1, 2});
    grid.SetAlignColsCenter({2, 3});
    // GetColAlign returns 0 for left, 1 for centre and 2 for right; column 2 is in both lists.
    QCOMPARE(grid.GetColAlign(0), 0);
    QCOMPARE(grid.GetColAlign(1), 2);
    QCOMPARE(grid.GetColAlign(2), 2);  // right wins
    QCOMPARE(grid.GetColAlign(3), 1);
}

void TestGrid::deleteAndInsertRow()
{
    GridFixture only(1);
    only.grid->SetCells(0, 1, u"01.01.2027"_s);
    only.grid->SetCells(1, 1, u"Neujahr"_s);
    // Deleting the only data row keeps the count at 2 and blanks its cells.
    only.grid->DeleteRow(1);
    QCOMPARE(only.grid->RowCount(), 2);
    QCOMPARE(only.grid->Cells(0, 1), QString());
    QCOMPARE(only.grid->Cells(1, 1), QString());
    QCOMPARE(only.grid->Cells(1, 0), u"Anlass"_s);
    // Row 0 is the header, so deleting it leaves it as it was.
    only.grid->DeleteRow(0);  // the header stays
    QCOMPARE(only.grid->Cells(1, 0), u"Anlass"_s);

    GridFixture f(3);
    for (int row = 1; row <= 3; ++row)
        f.grid->SetCells(1, row, QString::number(row));
    // Current row 3 holds "3"; after row 1 is deleted it is expected at row 2.
    f.grid->SetRow(3);
    f.grid->DeleteRow(1);
    QCOMPARE(f.grid->RowCount(), 3);
    QCOMPARE(f.grid->Cells(1, 1), u"2"_s);
    QCOMPARE(f.grid->Cells(1, 2), u"3"_s);
    QCOMPARE(f.grid->Row(), 2);  // the old current row moved up with its text
    f.grid->SetRow(2);
    // Inserting at row 1 adds a blank row there, makes it current and pushes the others down.
    f.grid->InsertRow(1);
    QCOMPARE(f.grid->RowCount(), 4);
    QCOMPARE(f.grid->Row(), 1);
    QCOMPARE(f.grid->Cells(1, 1), QString());
    QCOMPARE(f.grid->Cells(1, 2), u"2"_s);
    QCOMPARE(f.grid->Cells(1, 3), u"3"_s);
}

void TestGrid::cellEditor()
{
    GridFixture f(2);
    f.grid->SetCells(1, 1, u"Neujahr"_s);
    QVERIFY(f.ShowActive());
    // Model row 0, column 1: grid row 1, which holds Neujahr.
    f.grid->editItem(f.grid->item(0, 1));
    auto *editor = f.grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), u"Neujahr"_s);
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(0xE2E3CA));
    QFont big(u"Arial"_s);
    big.setPixelSize(20);
    // Colour and font changes must reach an editor that is already open.
    f.grid->SetEditorColor(QColor(0xFFFFE0));
    f.grid->SetEditorFont(big);
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(0xFFFFE0));
    QCOMPARE(editor->font().pixelSize(), 20);
}

void TestGrid::headerOfColumnsMadeByQt()
{
    TNoxDsgStringGrid grid;
    // Columns made through QTableWidget rather than SetColCount must still take a header caption
    // in row 0.
    grid.setColumnCount(4);
    grid.SetCells(3, 0, QStringLiteral("Aktiv"));
    QCOMPARE(grid.Cells(3, 0), QStringLiteral("Aktiv"));
}

// Generates main with the application object the grid needs; the moc include follows because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
