/*
 * Drives the colour-choice dialog TDLG_Color_Change through its palette grid, its row of design
 * colours, its two preview shapes and its ways of closing. Each test builds a dialog from a
 * TDesignData and may set the starting colour with SetChangeColor. It then checks swatch colours
 * and geometry, and compares painted pixels from GrabImage with COMPARE_PIXEL. Tests that hover or
 * click first show the dialog and wait until it is exposed, so that mouse events reach a mapped
 * window. The outcome of a pick or a cancel is read back through result() and GetChangeColor().
 */
#include "AppDialogTestSupport.h"
#include "TDialogShape.h"
#include "Unit_DLG_Color_Change.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A design whose thirteen colours are all different and none of them black.
TDesignData ColourfulDesign()
{
    // Twelve fields get distinct non-black values, so a design-row cell that shows the wrong
    // field, or black where designRow expects it only at index 9, is caught.
    TDesignData design;
    design.ColorBack = RGBColor(250, 240, 230);
    design.ColorGra1 = RGBColor(200, 10, 20);
    design.ColorGra2 = RGBColor(20, 200, 10);
    design.ColorHead = RGBColor(10, 20, 200);
    design.ColorDays = RGBColor(120, 130, 140);
    design.ColorName = RGBColor(60, 70, 80);
    design.ColorHext = RGBColor(255, 255, 0);
    design.ColorText = RGBColor(0, 255, 255);
    design.ColorHoli = RGBColor(255, 0, 255);
    design.ColorWeek = RGBColor(90, 45, 15);
    design.ColorLine = RGBColor(33, 66, 99);
    design.ColorFram = RGBColor(222, 111, 55);
    return design;
}

QRgb ToRgb(TColor color)
{
    // Reads red from the lowest byte, green from the next and blue from the third, the layout the
    // pixel checks assume for TColor.
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QList<QPoint> SelectedSwatches(const TDLG_Color_Change &dialog)
{
    // Positions come as QPoint(column, row) in row-major order, the form selection_data lists them
    // in; an empty list means no swatch is marked.
    QList<QPoint> selected;
    for (int row = 0; row < TDLG_Color_Change::RowCount; ++row)
        for (int column = 0; column < TDLG_Color_Change::ColumnCount; ++column)
            if (dialog.ColorItem(row, column)->Selected())
                selected.append(QPoint(column, row));
    return selected;
}

} // namespace

class TestColorChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void palette_data();
    void palette();
    void designRow();
    void selection_data();
    void selection();
    void hoverShowsColour();
    void clickPicksAndCloses_data();
    void clickPicksAndCloses();
    void cancel_data();
    void cancel();
    void look();
};

void TestColorChange::initTestCase()
{
    // On a real display the pointer rests in the middle of the screen, where
    // the centred dialog has its swatches; hovering tests want it elsewhere.
    QCursor::setPos(0, 0);
}

void TestColorChange::palette_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Column k is the base colour minus 6 x (k + 1) in each component, modulo 256.
    QTest::newRow("first swatch: base minus 6") << 0 << 0 << 212 << 212 << 210;
    // Base blue 0 minus 6 is -6, which wraps to 250.
    QTest::newRow("blue 0 wraps to 250") << 4 << 0 << 63 << 41 << 250;
    QTest::newRow("red 0 wraps to 250") << 5 << 0 << 250 << 96 << 145;
    QTest::newRow("last column: base plus 16, green and blue wrapped") << 13 << 39 << 10 << 123 << 125;
    // Column 39 subtracts 6 x 40 = 240, which modulo 256 is the same as adding 16: the grey row's
    // base (218, 218, 216), read back from the first swatch, gives 234, 234, 232.
    QTest::newRow("last column of the grey row") << 0 << 39 << 234 << 234 << 232;
    QTest::newRow("blue 255 plus 16 wraps to 15") << 6 << 39 << 206 << 251 << 15;
    QTest::newRow("middle of the last row") << 19 << 20 << 1 << 241 << 216;
    QTest::newRow("dark red row, column 12") << 10 << 12 << 1 << 214 << 208;
    QTest::newRow("column 1 of the blue row") << 5 << 1 << 244 << 90 << 139;
}

void TestColorChange::palette()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    TDLG_Color_Change dialog(TDesignData{});
    TColorItem *item = dialog.ColorItem(row, column);
    QVERIFY(item);
    QCOMPARE(item->Color(), RGBColor(red, green, blue));
    // Cells of 12 x 14 pixels from (8, 8): (502 - 8) div 40 by (380 - 100) div 19.
    QCOMPARE(item->geometry(), QRect(8 + column * 12, 8 + row * 14, 12, 14));
    // What is painted is that colour, inside the swatch's outline.
    const QImage image = GrabImage(&dialog);
    // Offset (6, 7) is the middle of a 12 x 14 cell; for row 5, column 1 the sample point is (8 +
    // 12 + 6, 8 + 70 + 7) = (26, 85).
    COMPARE_PIXEL(image, 8 + column * 12 + 6, 8 + row * 14 + 7, qRgb(red, green, blue), 0);
    // The cell's top-left pixel belongs to the outline, which has one fixed colour whatever the
    // swatch colour.
    COMPARE_PIXEL(image, 8 + column * 12, 8 + row * 14, qRgb(74, 98, 114), 0);
}

void TestColorChange::designRow()
{
    const TDesignData design = ColourfulDesign();
    // Index 9 is fixed black rather than a design field; the other twelve follow the TDesignData
    // fields in this order.
    const QList<TColor> expected = {design.ColorBack, design.ColorGra1, design.ColorGra2, design.ColorHead,
                                    design.ColorDays, design.ColorName, design.ColorHext, design.ColorText,
                                    design.ColorHoli, RGBColor(0, 0, 0),  design.ColorWeek, design.ColorLine,
                                    design.ColorFram};
    TDLG_Color_Change dialog(design);
    // Index 13 is past the last design cell, so no item comes back.
    QVERIFY(!dialog.DefColorItem(13));
    const QImage image = GrabImage(&dialog);
    for (int k = 0; k < TDLG_Color_Change::DefColorCount; ++k) {
        TColorItem *item = dialog.DefColorItem(k);
        QVERIFY(item);
        QCOMPARE(item->Color(), expected.at(k));
        // Row 20 stays empty; the design row is row 21.
        QCOMPARE(item->geometry(), QRect(8 + k * 12, 8 + 21 * 14, 12, 14));
        // Row 21 starts at y = 8 + 21 x 14 = 302, so cell k is sampled at (14 + 12k, 309).
        COMPARE_PIXEL(image, 8 + k * 12 + 6, 8 + 21 * 14 + 7, ToRgb(expected.at(k)), 0);
    }
    // The gap row shows the window's background.
    COMPARE_PIXEL(image, 8 + 6, 8 + 20 * 14 + 7, qRgb(106, 118, 125), 0);
}

void TestColorChange::selection_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QList<QPoint>>("selected");
    QTest::newRow("first grey swatch") << quint32(RGBColor(212, 212, 210)) << QList<QPoint>{QPoint(0, 0)};
    QTest::newRow("wrapped blue swatch") << quint32(RGBColor(63, 41, 250)) << QList<QPoint>{QPoint(0, 4)};
    QTest::newRow("a colour of no swatch") << quint32(RGBColor(1, 2, 3)) << QList<QPoint>{};
    // This equals ColorBack of ColourfulDesign, yet only palette swatches get marked, so the list
    // stays empty.
    QTest::newRow("a design colour is never marked") << quint32(RGBColor(250, 240, 230)) << QList<QPoint>{};
}

void TestColorChange::selection()
{
    QFETCH(quint32, colour);
    QFETCH(QList<QPoint>, selected);
    TDLG_Color_Change dialog(ColourfulDesign());
    // A different colour is set first, so the checks show that the later call replaces the earlier
    // mark instead of adding to it.
    dialog.SetChangeColor(RGBColor(0, 102 - 6, 151 - 6));  // something else first
    dialog.SetChangeColor(colour);
    QCOMPARE(dialog.GetChangeColor(), colour);
    QCOMPARE(SelectedSwatches(dialog), selected);
    // Design-row cells stay unmarked even when the colour matches one of them.
    for (int k = 0; k < TDLG_Color_Change::DefColorCount; ++k)
        QVERIFY(!dialog.DefColorItem(k)->Selected());

    const QImage image = GrabImage(&dialog);
    // Shape_Change shows the colour handed in inside its 2-pixel outline.
    COMPARE_PIXEL(image, 8 + 12, 320 + 12, ToRgb(colour), 0);
    // Shape_Change sits at (8, 320); (9, 321) falls in its outline, while (20, 332) lies inside
    // it.
    COMPARE_PIXEL(image, 8 + 1, 320 + 1, qRgb(74, 98, 114), 0);
    // A marked swatch draws its top-left pixel in a highlight colour instead of the outline colour
    // checked in palette.
    for (const QPoint &cell : selected)
        COMPARE_PIXEL(image, 8 + cell.x() * 12, 8 + cell.y() * 14, qRgb(143, 195, 233), 0);
}

void TestColorChange::hoverShowsColour()
{
    TDLG_Color_Change dialog(TDesignData{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *shapeMove = dialog.findChild<TDialogShape *>(u"Shape_Move"_s);
    QVERIFY(shapeMove);
    // Before any hover, Shape_Move shows the dialog background colour also sampled in designRow's
    // gap row.
    QCOMPARE(shapeMove->FillColor(), QColor(106, 118, 125));

    TColorItem *item = dialog.ColorItem(5, 0);
    QTest::mouseMove(item, QPoint(5, 5));
    // QTRY_VERIFY keeps processing events until the enter event has been delivered to the swatch.
    QTRY_VERIFY(item->Entered());
    QCOMPARE(shapeMove->FillColor(), QColor(250, 96, 145));
    const QImage hovered = GrabImage(&dialog);
    // The hovered swatch's corner turns lighter than the plain outline colour.
    COMPARE_PIXEL(hovered, item->x(), item->y(), qRgb(218, 225, 230), 0);
    COMPARE_PIXEL(hovered, 38 + 12, 320 + 12, qRgb(250, 96, 145), 0);

    TColorItem *next = dialog.ColorItem(5, 1);
    QTest::mouseMove(next, QPoint(5, 5));
    QTRY_VERIFY(next->Entered());
    // Entering the next swatch clears the first, so only one is entered at a time.
    QVERIFY(!item->Entered());
    QCOMPARE(shapeMove->FillColor(), QColor(244, 90, 139));

    // Moving onto Shape_Change leaves the grid, which must clear the hover and restore the
    // background fill.
    QTest::mouseMove(dialog.findChild<QWidget *>(u"Shape_Change"_s), QPoint(12, 12));
    QTRY_VERIFY(!next->Entered());
    QTRY_COMPARE(shapeMove->FillColor(), QColor(106, 118, 125));
}

void TestColorChange::clickPicksAndCloses_data()
{
    QTest::addColumn<bool>("designRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("palette swatch") << false << 5 << 0 << quint32(RGBColor(250, 96, 145));
    QTest::newRow("last palette swatch") << false << 19 << 39 << quint32(RGBColor(143, 127, 102));
    QTest::newRow("design row: heading colour") << true << 0 << 3 << quint32(RGBColor(10, 20, 200));
    // Design index 9 gives black whatever the design holds.
    QTest::newRow("design row: always black") << true << 0 << 9 << quint32(RGBColor(0, 0, 0));
}

void TestColorChange::clickPicksAndCloses()
{
    QFETCH(bool, designRow);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(quint32, expected);
    TDLG_Color_Change dialog(ColourfulDesign());
    // A start colour is set, so GetChangeColor can equal expected only if the click replaced it.
    dialog.SetChangeColor(RGBColor(212, 212, 210));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TColorItem *item = designRow ? dialog.DefColorItem(column) : dialog.ColorItem(row, column);
    // The right button picks nothing.
    QTest::mouseClick(item, Qt::RightButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(item, Qt::LeftButton);
    // A single left click both stores the colour and accepts, which closes the dialog.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetChangeColor(), expected);
}

void TestColorChange::cancel_data()
{
    AddCancelRows();
}

void TestColorChange::cancel()
{
    QFETCH(bool, byKey);
    TDLG_Color_Change dialog(ColourfulDesign());
    dialog.SetChangeColor(RGBColor(63, 41, 250));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Hovering a swatch on the way out changes nothing.
    QTest::mouseMove(dialog.ColorItem(0, 0), QPoint(4, 4));
    // Pins where Button_Cancel sits, so the click in CancelDialog lands where the layout places
    // it.
    QCOMPARE(dialog.findChild<QWidget *>(u"Button_Cancel"_s)->geometry(), QRect(400, 312, 86, 24));
    QVERIFY(CancelDialog(&dialog, byKey));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The start colour survives, even though a swatch with another colour was hovered.
    QCOMPARE(dialog.GetChangeColor(), RGBColor(63, 41, 250));
}

void TestColorChange::look()
{
    TDLG_Color_Change dialog(ColourfulDesign());
    dialog.SetChangeColor(RGBColor(212, 212, 210));
    QCOMPARE(dialog.windowTitle(), u"Farbe wählen"_s);
    QCOMPARE(dialog.size(), QSize(494, 353));
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    // Swatches use a custom bitmap pointer rather than a standard shape.
    QCOMPARE(dialog.ColorItem(0, 0)->cursor().shape(), Qt::BitmapCursor);
    auto *shapeChange = dialog.findChild<QWidget *>(u"Shape_Change"_s);
    auto *shapeMove = dialog.findChild<QWidget *>(u"Shape_Move"_s);
    QVERIFY(shapeChange && shapeMove);
    QCOMPARE(shapeChange->geometry(), QRect(8, 320, 24, 24));
    QCOMPARE(shapeMove->geometry(), QRect(38, 320, 24, 24));
    QCOMPARE(shapeChange->toolTip(), u"Ursprüngliche Farbe"_s);
    QCOMPARE(shapeMove->toolTip(), u"Gewählte Farbe"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The pointer rests on a swatch so the screenshot shows the hover state.
    QTest::mouseMove(dialog.ColorItem(13, 20), QPoint(4, 4));
    SaveScreenshot(&dialog, u"color-change"_s);
}

QTEST_MAIN(TestColorChange)
#include "tst_appdlg_colorchange.moc"
