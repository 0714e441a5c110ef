#include "ControlTestUtils.h"

#include "TNoxProgressBar.h"
#include "TVistaQuadButton.h"
#include "TVistaQuadCheckBox.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TVistaQuadButton::TStyle)
Q_DECLARE_METATYPE(TVistaQuadCheckBox::TStyle)

namespace {

enum class Look { Normal, Hover, Pressed, Disabled };

void Hover(QWidget *w)
{
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(w, &enter);
}

void ApplyLook(QWidget *w, Look look)
{
    if (look == Look::Hover)
        Hover(w);
    else if (look == Look::Disabled)
        w->setEnabled(false);
}

// White text on the dark flat face, smoothed edges included.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) > 128;
}

// Vertical extent of the ink; {-1, -1} when there is none.
QPair<int, int> InkRows(const QImage &image)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return {top, bottom};
}

} // namespace

class TestVistaControls : public QObject
{
    Q_OBJECT

private slots:
    void buttonFace_data();
    void buttonFace();
    void buttonFocusFrame_data();
    void buttonFocusFrame();
    void buttonRoundEdge();
    void buttonHeldOffShowsNormalFace();
    void buttonTwoLineCaption();
    void buttonDisabledGlyphAndCaption();
    void buttonDialogKeys_data();
    void buttonDialogKeys();
    void buttonEnterInMultiLineText();
    void checkBoxColors_data();
    void checkBoxColors();
    void checkBoxRadioGroupSpansWindow();
    void checkBoxSpaceAndSilentSetter();
    void checkBoxAutosize();
    void progressBar_data();
    void progressBar();
};

void TestVistaControls::buttonFace_data()
{
    QTest::addColumn<TVistaQuadButton::TStyle>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<QList<QRgb>>("colors");  // C1..C4, F

    struct Row {
        const char *name;
        TVistaQuadButton::TStyle style;
        Look look;
        QList<QRgb> colors;
    };
    const Row rows[] = {
        {"blue normal", TVistaQuadButton::sBLUE, Look::Normal, {0xDEEEFC, 0xC3DBF6, 0xB3D1F4, 0xCEE2F9, 0x6F9DD9}},
        {"blue hover", TVistaQuadButton::sBLUE, Look::Hover, {0xFFFCD9, 0xFFE793, 0xFFD649, 0xFFE282, 0xEF9F26}},
        {"blue pressed", TVistaQuadButton::sBLUE, Look::Pressed, {0xFDD5AA, 0xFAAD60, 0xF89837, 0xFACC7D, 0xE27200}},
        {"blue disabled", TVistaQuadButton::sBLUE, Look::Disabled, {0xD9D9D9, 0xC1C1C1, 0xC1C1C1, 0xD9D9D9, 0x818181}},
        {"gray normal", TVistaQuadButton::sGRAY, Look::Normal, {0xFCFCFC, 0xEBEBEB, 0xDCDCDC, 0xD0CECF, 0x707070}},
        {"gray hover", TVistaQuadButton::sGRAY, Look::Hover, {0xEEF1F8, 0xE5ECF4, 0xCFE2E6, 0xC5D9E0, 0x3288A9}},
        {"gray pressed", TVistaQuadButton::sGRAY, Look::Pressed, {0xCFE2E6, 0xC5D9E0, 0xB3CED7, 0xB9D5DB, 0x818181}},
        {"silver normal", TVistaQuadButton::sSILVER, Look::Normal, {0xF0F2F4, 0xE7EAED, 0xDADEE2, 0xC8CFD5, 0x9AA7B2}},
        {"silver hover", TVistaQuadButton::sSILVER, Look::Hover, {0xEBECEE, 0xD5DADD, 0xC0C7CF, 0xDADFE2, 0x959796}},
        {"silver pressed", TVistaQuadButton::sSILVER, Look::Pressed, {0xBDC6CD, 0xA2AEB9, 0x8F9CA9, 0xBFC7CE, 0x7C8A96}},
        {"silver disabled", TVistaQuadButton::sSILVER, Look::Disabled, {0xD9D9D9, 0xC1C1C1, 0xC1C1C1, 0xD9D9D9, 0x818181}},
        {"flat sky normal", TVistaQuadButton::sFlatSky, Look::Normal, {0xC0DCF3, 0xC0DCF3, 0xC0DCF3, 0xC0DCF3, 0xC0DCF3}},
        {"flat sky hover", TVistaQuadButton::sFlatSky, Look::Hover, {0xDFE9F5, 0xDFE9F5, 0xDFE9F5, 0xDFE9F5, 0xDFE9F5}},
        {"flat sky pressed", TVistaQuadButton::sFlatSky, Look::Pressed, {0x91C9F7, 0x91C9F7, 0x91C9F7, 0x91C9F7, 0x91C9F7}},
        {"flat blue normal", TVistaQuadButton::sFlatBlue, Look::Normal, {0x1663A7, 0x1663A7, 0x1663A7, 0x1663A7, 0x1663A7}},
        {"flat blue hover", TVistaQuadButton::sFlatBlue, Look::Hover, {0x2A8AD4, 0x2A8AD4, 0x2A8AD4, 0x2A8AD4, 0x2A8AD4}},
        {"flat blue pressed", TVistaQuadButton::sFlatBlue, Look::Pressed, {0x104C7E, 0x104C7E, 0x104C7E, 0x104C7E, 0x104C7E}},
        {"flat blue disabled", TVistaQuadButton::sFlatBlue, Look::Disabled, {0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2}},
        {"flat gray normal", TVistaQuadButton::sFlatGray, Look::Normal, {0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2, 0xC2C2C2}},
        {"flat gray hover", TVistaQuadButton::sFlatGray, Look::Hover, {0xE6E6E6, 0xE6E6E6, 0xE6E6E6, 0xE6E6E6, 0xE6E6E6}},
        {"flat gray pressed", TVistaQuadButton::sFlatGray, Look::Pressed, {0x9B9B9B, 0x9B9B9B, 0x9B9B9B, 0x9B9B9B, 0x9B9B9B}},
        {"win10 normal", TVistaQuadButton::sWin10, Look::Normal, {0xE1E1E1, 0xE1E1E1, 0xE1E1E1, 0xE1E1E1, 0xADADAD}},
        {"win10 hover", TVistaQuadButton::sWin10, Look::Hover, {0xE5F1FB, 0xE5F1FB, 0xE5F1FB, 0xE5F1FB, 0x0078D7}},
        {"win10 pressed", TVistaQuadButton::sWin10, Look::Pressed, {0xCCE4F7, 0xCCE4F7, 0xCCE4F7, 0xCCE4F7, 0x005499}},
        {"win10 disabled", TVistaQuadButton::sWin10, Look::Disabled, {0xCCCCCC, 0xCCCCCC, 0xCCCCCC, 0xCCCCCC, 0xBFBFBF}},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.style << int(r.look) << r.colors;
}

void TestVistaControls::buttonFace()
{
    QFETCH(TVistaQuadButton::TStyle, style);
    QFETCH(int, look);
    QFETCH(QList<QRgb>, colors);

    TVistaQuadButton button;
    button.SetStyle(style);
    button.SetCaption(QString());
    button.SetRoundEdge(false);
    button.resize(60, 24);
    if (Look(look) == Look::Pressed)
        button.SetDowned(true);
    ApplyLook(&button, Look(look));

    const QImage framed = GrabImage(&button);
    COMPARE_PIXEL(framed, 0, 12, colors[4], 0);
    COMPARE_PIXEL(framed, 30, 0, colors[4], 0);
    COMPARE_PIXEL(framed, 59, 23, colors[4], 0);

    // Without the frame the band edges show the four colours themselves.
    button.SetShowFrame(false);
    const QImage face = GrabImage(&button);
    const bool upsideDown = Look(look) == Look::Pressed;
    const QList<QRgb> rowsTopDown = upsideDown ? QList<QRgb>{colors[3], colors[2], colors[1], colors[0]}
                                               : QList<QRgb>{colors[0], colors[1], colors[2], colors[3]};
    COMPARE_PIXEL(face, 30, 0, rowsTopDown[0], 0);
    COMPARE_PIXEL(face, 30, 11, rowsTopDown[1], 0);
    COMPARE_PIXEL(face, 30, 12, rowsTopDown[2], 0);
    COMPARE_PIXEL(face, 30, 23, rowsTopDown[3], 0);
}

void TestVistaControls::buttonFocusFrame_data()
{
    QTest::addColumn<TVistaQuadButton::TStyle>("style");
    QTest::addColumn<QRgb>("focus");
    QTest::newRow("blue") << TVistaQuadButton::sBLUE << QRgb(0xE27200);
    QTest::newRow("gray") << TVistaQuadButton::sGRAY << QRgb(0x3685A4);
    QTest::newRow("silver") << TVistaQuadButton::sSILVER << QRgb(0x3685A4);
    QTest::newRow("flat sky") << TVistaQuadButton::sFlatSky << QRgb(0x7EA2CE);
    QTest::newRow("flat blue") << TVistaQuadButton::sFlatBlue << QRgb(0x104C7E);
    QTest::newRow("flat gray") << TVistaQuadButton::sFlatGray << QRgb(0x9B9B9B);
    QTest::newRow("win10") << TVistaQuadButton::sWin10 << QRgb(0x0078D7);
}

void TestVistaControls::buttonFocusFrame()
{
    QFETCH(TVistaQuadButton::TStyle, style);
    QFETCH(QRgb, focus);

    QWidget window;
    auto *button = new TVistaQuadButton(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    button->SetStyle(style);
    button->SetRoundEdge(false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY(button->hasFocus());
    COMPARE_PIXEL(GrabImage(button), 0, 12, focus, 0);

    // Only a tab stop shows the focus colour.
    button->setFocusPolicy(Qt::ClickFocus);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(PixelMismatch(GrabImage(button), 0, 12, focus).size() > 0);
}

void TestVistaControls::buttonRoundEdge()
{
    TVistaQuadButton button;
    button.SetStyle(TVistaQuadButton::sWin10);
    button.SetCaption(QString());
    // A new button counts its rounded shape as applied: rounded frame, no window shape yet.
    QVERIFY(button.RoundEdge());
    QVERIFY(button.mask().isEmpty());
    QImage image = GrabImage(&button);
    COMPARE_PIXEL(image, 50, 0, 0xADADAD, 0);
    QVERIFY(PixelMismatch(image, 0, 0, 0xADADAD).size() > 0);

    button.SetRoundEdge(false);
    QVERIFY(button.mask().isEmpty());
    COMPARE_PIXEL(GrabImage(&button), 0, 0, 0xADADAD, 0);

    button.SetRoundEdge(true);
    QVERIFY(!button.mask().isEmpty());
    QVERIFY(!button.mask().contains(QPoint(0, 0)));
    QVERIFY(button.mask().contains(QPoint(50, 12)));
}

void TestVistaControls::buttonHeldOffShowsNormalFace()
{
    TVistaQuadButton button;
    button.SetStyle(TVistaQuadButton::sFlatGray);
    button.SetShowFrame(false);
    button.SetCaption(QString());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &TVistaQuadButton::OnClick);

    Hover(&button);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    COMPARE_PIXEL(GrabImage(&button), 50, 12, 0x9B9B9B, 0);  // pressed
    QTest::mouseMove(&button, QPoint(300, 10));
    COMPARE_PIXEL(GrabImage(&button), 50, 12, 0xC2C2C2, 0);  // normal, not hover
    QTest::mouseMove(&button, QPoint(20, 10));
    COMPARE_PIXEL(GrabImage(&button), 50, 12, 0x9B9B9B, 0);
    QTest::mouseMove(&button, QPoint(300, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 10));
    QCOMPARE(clicks.count(), 0);  // released outside
}

void TestVistaControls::buttonTwoLineCaption()
{
    // A flat face is one colour, so white text pixels are easy to find.
    TVistaQuadButton button;
    button.SetStyle(TVistaQuadButton::sFlatBlue);
    button.SetShowFrame(false);
    button.resize(120, 80);
    const QFontMetrics fm(button.font());
    const int H = 80;

    button.SetCaption(u"Bild#laden"_s);
    const QImage image = GrabImage(&button);
    const auto [top, bottom] = InkRows(image);
    QVERIFY(top >= H / 2 - fm.height() - 1);
    QVERIFY(bottom < H / 2 - 1 + fm.height());
    // The first line ends above the middle, the second begins there.
    QCOMPARE(InkRows(image.copy(0, 0, 120, H / 2 - 1)).first >= 0, true);
    QCOMPARE(InkRows(image.copy(0, H / 2 - 1, 120, H / 2 + 1)).first >= 0, true);

    // The "#" itself is not drawn: both lines are exactly as wide as their words.
    auto inkWidth = [](const QImage &img) {
        int l = img.width(), r = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (IsInk(img.pixel(x, y))) {
                    l = qMin(l, x);
                    r = qMax(r, x);
                }
        return r - l + 1;
    };
    TVistaQuadButton single;
    single.SetStyle(TVistaQuadButton::sFlatBlue);
    single.SetShowFrame(false);
    single.resize(120, 80);
    single.SetCaption(u"laden"_s);
    QCOMPARE(inkWidth(image.copy(0, H / 2 - 1, 120, H / 2 + 1)), inkWidth(GrabImage(&single)));
}

void TestVistaControls::buttonDisabledGlyphAndCaption()
{
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));  // the corner colour is transparent
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            glyph.setPixel(x, y, qRgb(200, 40, 40));

    TVistaQuadButton button;
    button.SetStyle(TVistaQuadButton::sSILVER);
    button.SetRoundEdge(false);
    button.SetCaption(u"OK"_s);
    button.SetPicIdle(glyph);
    button.setEnabled(false);
    const QImage image = GrabImage(&button);
    const int gray = (77 * 200 + 151 * 40 + 28 * 40) >> 8;
    // Glyph at x = 4, y = 24 div 2 - 8 div 2 = 8.
    COMPARE_PIXEL(image, 4 + 3, 8 + 3, qRgb(gray, gray, gray), 0);
    // Its magenta corner shows the face.
    QVERIFY(PixelMismatch(image, 4, 8, qRgb(255, 0, 255), 40).size() > 0);
    bool captionGray = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 12; x < image.width(); ++x)
            captionGray |= (image.pixel(x, y) & 0xFFFFFF) == 0x808080;
    QVERIFY(captionGray);
}

void TestVistaControls::buttonDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isCancel");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter, default") << int(Qt::Key_Return) << true << false << true << 1;
    QTest::newRow("keypad Enter, default") << int(Qt::Key_Enter) << true << false << true << 1;
    QTest::newRow("Escape, cancel") << int(Qt::Key_Escape) << false << true << true << 1;
    QTest::newRow("Enter, cancel only") << int(Qt::Key_Return) << false << true << true << 0;
    QTest::newRow("Escape, default only") << int(Qt::Key_Escape) << true << false << true << 0;
    QTest::newRow("Enter, disabled default") << int(Qt::Key_Return) << true << false << false << 0;
    QTest::newRow("Escape, disabled cancel") << int(Qt::Key_Escape) << false << true << false << 0;
}

void TestVistaControls::buttonDialogKeys()
{
    QFETCH(int, key);
    QFETCH(bool, isDefault);
    QFETCH(bool, isCancel);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new TVistaQuadButton(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    button->SetDefault(isDefault);
    button->SetCancel(isCancel);
    button->setEnabled(enabled);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    QSignalSpy clicked(button, &TVistaQuadButton::OnClick);
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);
    if (clicks > 0)
        QCOMPARE(returned.count(), 0);  // the key never reached the focused edit

    // A disabled button ignores the mouse as well.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), clicks + (enabled ? 1 : 0));
}

void TestVistaControls::buttonEnterInMultiLineText()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QPlainTextEdit(&window);
    auto *button = new TVistaQuadButton(&window);
    layout->addWidget(text);
    layout->addWidget(button);
    button->SetDefault(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    text->setFocus();
    QSignalSpy clicked(button, &TVistaQuadButton::OnClick);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(text->toPlainText(), u"\n"_s);
    // Enter on a focused button clicks that button, not the default one.
    auto *other = new TVistaQuadButton(&window);
    layout->addWidget(other);
    QSignalSpy otherClicked(other, &TVistaQuadButton::OnClick);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QCOMPARE(otherClicked.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

void TestVistaControls::checkBoxColors_data()
{
    QTest::addColumn<TVistaQuadCheckBox::TStyle>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<QRgb>("top");
    QTest::addColumn<QRgb>("bottom");
    QTest::addColumn<QRgb>("frame");
    QTest::addColumn<QRgb>("ring");  // 0: no ring
    QTest::addColumn<QRgb>("mark");

    using C = TVistaQuadCheckBox;
    const int n = int(Look::Normal), h = int(Look::Hover), d = int(Look::Disabled);
    QTest::newRow("blue") << C::sBLUE << n << QRgb(0xC3DBF6) << QRgb(0xDEEEFC) << QRgb(0x6F9DD9) << QRgb(0) << QRgb(0x132C51);
    QTest::newRow("blue hover") << C::sBLUE << h << QRgb(0xC3DBF6) << QRgb(0xDEEEFC) << QRgb(0x6F9DD9) << QRgb(0xFF9900) << QRgb(0x132C51);
    QTest::newRow("gray") << C::sGRAY << n << QRgb(0xC5CACE) << QRgb(0xECECEE) << QRgb(0x707070) << QRgb(0) << QRgb(0x535C6D);
    QTest::newRow("gray hover") << C::sGRAY << h << QRgb(0xC5CACE) << QRgb(0xECECEE) << QRgb(0x707070) << QRgb(0x61DAF9) << QRgb(0x535C6D);
    QTest::newRow("gray disabled") << C::sGRAY << d << QRgb(0xC1C1C1) << QRgb(0xD9D9D9) << QRgb(0x818181) << QRgb(0) << QRgb(0x838383);
    QTest::newRow("flat blue") << C::sFLATBLUE << n << QRgb(0x1663A7) << QRgb(0x1663A7) << QRgb(0x1663A7) << QRgb(0) << QRgb(0xFFFFFF);
    QTest::newRow("flat blue hover") << C::sFLATBLUE << h << QRgb(0x2A8AD4) << QRgb(0x2A8AD4) << QRgb(0x2A8AD4) << QRgb(0) << QRgb(0xFFFFFF);
    QTest::newRow("flat blue disabled") << C::sFLATBLUE << d << QRgb(0xC2C2C2) << QRgb(0xC2C2C2) << QRgb(0xC2C2C2) << QRgb(0) << QRgb(0x838383);
    QTest::newRow("flat gray") << C::sFLATGRAY << n << QRgb(0xC2C2C2) << QRgb(0xC2C2C2) << QRgb(0xC2C2C2) << QRgb(0) << QRgb(0x000000);
    QTest::newRow("flat gray hover") << C::sFLATGRAY << h << QRgb(0xE6E6E6) << QRgb(0xE6E6E6) << QRgb(0xE6E6E6) << QRgb(0) << QRgb(0x000000);
    QTest::newRow("win10") << C::sWin10 << n << QRgb(0xE1E1E1) << QRgb(0xE1E1E1) << QRgb(0xADADAD) << QRgb(0) << QRgb(0x000000);
    QTest::newRow("win10 hover") << C::sWin10 << h << QRgb(0xE5F1FB) << QRgb(0xE5F1FB) << QRgb(0x0078D7) << QRgb(0) << QRgb(0x000000);
    QTest::newRow("win10 disabled") << C::sWin10 << d << QRgb(0xCCCCCC) << QRgb(0xCCCCCC) << QRgb(0xBFBFBF) << QRgb(0) << QRgb(0x818181);
}

void TestVistaControls::checkBoxColors()
{
    QFETCH(TVistaQuadCheckBox::TStyle, style);
    QFETCH(int, look);
    QFETCH(QRgb, top);
    QFETCH(QRgb, bottom);
    QFETCH(QRgb, frame);
    QFETCH(QRgb, ring);
    QFETCH(QRgb, mark);

    TVistaQuadCheckBox box;
    box.SetStyle(style);
    ApplyLook(&box, Look(look));
    QImage image = GrabImage(&box);
    COMPARE_PIXEL(image, 0, 7, frame, 0);
    COMPARE_PIXEL(image, 14, 7, frame, 0);
    if (ring != 0) {
        COMPARE_PIXEL(image, 1, 7, ring, 0);
        COMPARE_PIXEL(image, 7, 13, ring, 0);
    } else {
        // Inside the frame the gradient runs from the top colour to the bottom colour.
        const int step = qMax(qMax(qAbs(qRed(top) - qRed(bottom)), qAbs(qGreen(top) - qGreen(bottom))),
                              qAbs(qBlue(top) - qBlue(bottom))) / 14 + 1;
        COMPARE_PIXEL(image, 7, 1, top, step);
        COMPARE_PIXEL(image, 7, 13, bottom, step);
    }
    QVERIFY(PixelMismatch(image, 7, 7, mark, 0).size() > 0 || top == mark);

    box.SetChecked(true);
    image = GrabImage(&box);
    COMPARE_PIXEL(image, 7, 7, mark, 0);  // where the cross's strokes meet
    box.SetCheckSymbol(TVistaQuadCheckBox::sHook);
    COMPARE_PIXEL(GrabImage(&box), 7, 9, mark, 0);
}

void TestVistaControls::checkBoxRadioGroupSpansWindow()
{
    QWidget window;
    auto *groupA = new QWidget(&window);
    auto *groupB = new QWidget(&window);
    TVistaQuadCheckBox *a1 = new TVistaQuadCheckBox(groupA);
    TVistaQuadCheckBox *a2 = new TVistaQuadCheckBox(groupA);
    TVistaQuadCheckBox *b1 = new TVistaQuadCheckBox(groupB);
    TVistaQuadCheckBox *plain = new TVistaQuadCheckBox(groupB);
    // A dialog owned by the window is a window of its own: its radio boxes are another group.
    auto *dialog = new QWidget(&window, Qt::Dialog);
    TVistaQuadCheckBox *inDialog = new TVistaQuadCheckBox(dialog);
    inDialog->SetRadioCheck(true);
    inDialog->SetChecked(true);
    for (TVistaQuadCheckBox *radio : {a1, a2, b1})
        radio->SetRadioCheck(true);
    plain->SetChecked(true);
    a2->SetChecked(true);
    b1->SetChecked(true);

    QList<QPair<QObject *, bool>> reports;
    for (TVistaQuadCheckBox *box : {a1, a2, b1, plain})
        connect(box, &TVistaQuadCheckBox::OnChangeCheck, box,
                [&reports](TVistaQuadCheckBox *sender, bool on) { reports.append({sender, on}); });

    a1->Click();
    QVERIFY(a1->Checked());
    QVERIFY(!a2->Checked());
    QVERIFY(!b1->Checked());
    QVERIFY(plain->Checked());  // not a radio box: untouched
    QVERIFY(inDialog->Checked());
    const QList<QPair<QObject *, bool>> expected = {{a1, false}, {a2, false}, {b1, false}, {a1, true}};
    QCOMPARE(reports, expected);
}

void TestVistaControls::checkBoxSpaceAndSilentSetter()
{
    QWidget window;
    auto *box = new TVistaQuadCheckBox(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy changes(box, &TVistaQuadCheckBox::OnChangeCheck);
    QSignalSpy clicks(box, &TVistaQuadCheckBox::OnClick);

    box->SetChecked(true);
    box->SetChecked(false);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clicks.count(), 0);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->Checked());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(1).toBool(), true);
    QCOMPARE(clicks.count(), 1);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!box->Checked());

    box->setEnabled(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    box->Click();
    QVERIFY(!box->Checked());
    QCOMPARE(clicks.count(), 2);
}

void TestVistaControls::checkBoxAutosize()
{
    TVistaQuadCheckBox box;
    QFont font(u"Arial"_s);
    font.setPixelSize(13);
    box.setFont(font);
    box.SetCaption(u"Farbe"_s);
    QCOMPARE(box.size(), QSize(QFontMetrics(font).horizontalAdvance(u"Farbe"_s) + 22, 15));
    box.SetAutosize(false);
    box.resize(200, 30);
    QCOMPARE(box.size(), QSize(200, 30));
}

void TestVistaControls::progressBar_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("filled");
    QTest::newRow("new bar") << 0 << 100 << 0 << 0;
    QTest::newRow("half of 1..12") << 1 << 12 << 6 << 170;
    QTest::newRow("0 in 1..12 is clamped to 1") << 1 << 12 << 0 << 28;
    QTest::newRow("beyond the maximum") << 1 << 12 << 20 << 340;
    QTest::newRow("negative minimum") << -5 << 10 << -3 << 0;
    QTest::newRow("maximum below minimum") << 5 << 2 << 9 << 340;
    QTest::newRow("empty range") << 0 << 0 << 0 << 0;
}

void TestVistaControls::progressBar()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, filled);

    TNoxProgressBar bar;
    bar.resize(340, 18);
    bar.SetRange(min, max);
    bar.SetPosition(position);
    QCOMPARE(bar.FilledWidth(), filled);

    const QImage image = GrabImage(&bar);
    COMPARE_PIXEL(image, 0, 9, qRgb(191, 194, 196), 0);
    COMPARE_PIXEL(image, 170, 0, qRgb(191, 194, 196), 0);
    COMPARE_PIXEL(image, 339, 17, qRgb(191, 194, 196), 0);
    if (filled > 2) {
        COMPARE_PIXEL(image, filled - 2, 1, qRgb(153, 196, 230), 5);
        COMPARE_PIXEL(image, filled - 2, 16, qRgb(95, 162, 216), 5);
    }
    if (filled < 338) {
        COMPARE_PIXEL(image, filled + 1, 1, qRgb(202, 206, 208), 3);
        COMPARE_PIXEL(image, filled + 1, 16, qRgb(237, 239, 239), 3);
    }
}

QTEST_MAIN(TestVistaControls)
#include "tst_vistacontrols.moc"
