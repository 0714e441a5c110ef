#include "AppDialogTestSupport.h"
#include "DialogRecorders.h"
#include "Unit_DLG_Textur_Change.h"
#include "Unit_Picture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QRgb Blue = qRgb(143, 195, 233);
const QRgb Grey = qRgb(159, 169, 175);
const QRgb Back = qRgb(106, 118, 125);

TDesignData DesignWithTexture(int texture, int backMode = 0)
{
    TDesignData design;
    design.TexturIndex = texture;
    design.BackMode = backMode;
    return design;
}

struct TShownDialog
{
    explicit TShownDialog(TDesignData &design) : dialog(design)
    {
        dialog.show();
        exposed = QTest::qWaitForWindowExposed(&dialog);
    }
    TDLG_Textur_Change dialog;
    bool exposed = false;
};

} // namespace

class TestTexturChange : public QObject
{
    Q_OBJECT

private slots:
    void tilePlaces_data();
    void tilePlaces();
    void marksTextureInUse_data();
    void marksTextureInUse();
    void pictures();
    void hoverFrame_data();
    void hoverFrame();
    void clickStoresNumber_data();
    void clickStoresNumber();
    void clickOnTextureInUseDoesNothing();
    void cancel_data();
    void cancel();
    void help();
    void look();
};

void TestTexturChange::tilePlaces_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("picture");
    QTest::newRow("first") << 1 << QPoint(16, 16);
    QTest::newRow("end of the first row") << 5 << QPoint(436, 16);
    QTest::newRow("row 2, column 2") << 7 << QPoint(121, 121);
    QTest::newRow("start of the last row") << 11 << QPoint(16, 226);
    QTest::newRow("last") << 15 << QPoint(436, 226);
}

void TestTexturChange::tilePlaces()
{
    QFETCH(int, number);
    QFETCH(QPoint, picture);
    TDesignData design = DesignWithTexture(1);
    TDLG_Textur_Change dialog(design);
    TTexturObject *tile = dialog.Tile(number);
    QVERIFY(tile);
    QCOMPARE(tile->TexturIndex(), number);
    QCOMPARE(tile->Image()->geometry(), QRect(picture, QSize(100, 100)));
    QCOMPARE(tile->Shape()->geometry(), QRect(picture - QPoint(2, 2), QSize(104, 104)));
    QVERIFY(!dialog.Tile(0));
    QVERIFY(!dialog.Tile(16));
}

void TestTexturChange::marksTextureInUse_data()
{
    QTest::addColumn<int>("inUse");
    QTest::newRow("texture 7") << 7;
    QTest::newRow("texture 15") << 15;
    QTest::newRow("no texture chosen yet") << 0;
}

void TestTexturChange::marksTextureInUse()
{
    QFETCH(int, inUse);
    TDesignData design = DesignWithTexture(inUse);
    TDLG_Textur_Change dialog(design);
    const QImage image = GrabImage(&dialog);
    for (int n = 1; n <= 15; ++n) {
        TTexturObject *tile = dialog.Tile(n);
        const bool active = n == inUse;
        QCOMPARE(tile->ActiveIndex(), active);
        QCOMPARE(tile->Shape()->PenColor(), QColor(active ? Blue : Back));
        // The in-use tile keeps the arrow; the others show the link hand.
        QCOMPARE(tile->Image()->cursor().shape(), active ? Qt::ArrowCursor : Qt::BitmapCursor);
        // Both pixels of the 2-pixel frame, left of the picture.
        const QPoint at = tile->Shape()->pos();
        COMPARE_PIXEL(image, at.x(), at.y() + 50, active ? Blue : Back, 0);
        COMPARE_PIXEL(image, at.x() + 1, at.y() + 50, active ? Blue : Back, 0);
    }
}

void TestTexturChange::pictures()
{
    TDesignData design = DesignWithTexture(3);
    TDLG_Textur_Change dialog(design);
    const QImage image = GrabImage(&dialog);
    for (int n = 1; n <= 15; ++n) {
        // Each tile shows its texture shrunk to 100 x 100.
        QImage expected;
        QVERIFY(LoadJpegResource(expected, TextureResourceName(n), 0));
        FitBitmap(expected, 100, 100);
        QCOMPARE(expected.size(), QSize(100, 100));
        const QPoint at = dialog.Tile(n)->Image()->pos();
        for (const QPoint probe : {QPoint(0, 0), QPoint(50, 50), QPoint(99, 99), QPoint(20, 80)})
            COMPARE_PIXEL(image, at.x() + probe.x(), at.y() + probe.y(), expected.pixel(probe), 2);
    }
}

void TestTexturChange::hoverFrame_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRgb>("hovered");
    QTest::addColumn<QRgb>("resting");
    QTest::newRow("another texture") << 3 << Grey << Back;
    QTest::newRow("the texture in use") << 7 << Blue << Blue;
}

void TestTexturChange::hoverFrame()
{
    QFETCH(int, number);
    QFETCH(QRgb, hovered);
    QFETCH(QRgb, resting);
    TDesignData design = DesignWithTexture(7);
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    TTexturObject *tile = shown.dialog.Tile(number);
    QTest::mouseMove(tile->Image(), QPoint(50, 50));
    QTRY_COMPARE(tile->Shape()->PenColor(), QColor(hovered));
    COMPARE_PIXEL(GrabImage(&shown.dialog), tile->Shape()->x(), tile->Shape()->y() + 50, hovered, 0);
    QTest::mouseMove(&shown.dialog, QPoint(300, 360));
    QTRY_COMPARE(tile->Shape()->PenColor(), QColor(resting));
}

void TestTexturChange::clickStoresNumber_data()
{
    QTest::addColumn<int>("inUse");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("backMode");
    QTest::newRow("7 to 12, colour background") << 7 << 12 << 0;
    QTest::newRow("1 to 15, texture background") << 1 << 15 << 2;
    QTest::newRow("none to 1, gradient") << 0 << 1 << 1;
}

void TestTexturChange::clickStoresNumber()
{
    QFETCH(int, inUse);
    QFETCH(int, clicked);
    QFETCH(int, backMode);
    TDesignData design = DesignWithTexture(inUse, backMode);
    TDesignData expected = design;
    expected.TexturIndex = clicked;
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    QTest::mouseClick(shown.dialog.Tile(clicked)->Image(), Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(shown.dialog.isVisible());
    QTest::mouseClick(shown.dialog.Tile(clicked)->Image(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!shown.dialog.isVisible());
    QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(shown.dialog.TexturIndex(), clicked);
    // Only the number changes; the background mode stays.
    QVERIFY(design == expected);
}

void TestTexturChange::clickOnTextureInUseDoesNothing()
{
    TDesignData design = DesignWithTexture(7);
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    QTest::mouseClick(shown.dialog.Tile(7)->Image(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(shown.dialog.isVisible());
    QCOMPARE(design.TexturIndex, 7);
}

void TestTexturChange::cancel_data()
{
    AddCancelRows();
}

void TestTexturChange::cancel()
{
    QFETCH(bool, byKey);
    TDesignData design = DesignWithTexture(4, 2);
    const TDesignData before = design;
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    QCOMPARE(shown.dialog.findChild<QWidget *>(u"Button_Cancel"_s)->geometry(), QRect(446, 346, 89, 24));
    QVERIFY(CancelDialog(&shown.dialog, byKey));
    QVERIFY(!shown.dialog.isVisible());
    QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
    QVERIFY(design == before);
}

void TestTexturChange::help()
{
    TDialogRecorder recorder;
    TDesignData design = DesignWithTexture(4);
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    auto *helpButton = shown.dialog.findChild<QWidget *>(u"Button_Help"_s);
    QVERIFY(helpButton);
    QCOMPARE(helpButton->geometry(), QRect(16, 346, 32, 24));
    QTest::mouseClick(helpButton, Qt::LeftButton);
    QCOMPARE(recorder.HelpContexts, QList<int>{1002});
    QVERIFY(shown.dialog.isVisible());
}

void TestTexturChange::look()
{
    TDesignData design = DesignWithTexture(7);
    TShownDialog shown(design);
    QVERIFY(shown.exposed);
    QCOMPARE(shown.dialog.windowTitle(), u"Hintergrundmuster wählen"_s);
    QCOMPARE(shown.dialog.size(), QSize(552, 386));
    QVERIFY(shown.dialog.windowFlags().testFlag(Qt::Tool));
    // Frames sit behind their pictures; everything else keeps apart.
    QStringList tiles;
    for (int n = 1; n <= 15; ++n)
        tiles << shown.dialog.Tile(n)->Shape()->objectName();
    VERIFY_NO_PROBLEMS(LayoutProblems(&shown.dialog, tiles));
    QTest::mouseMove(shown.dialog.Tile(3)->Image(), QPoint(50, 50));
    SaveScreenshot(&shown.dialog, u"textur-change"_s);
}

QTEST_MAIN(TestTexturChange)
#include "tst_appdlg_texturchange.moc"
