/*
 * Qt Test cases for the group box, mask edit and labeled edit controls, mostly checked by grabbing
 * widget images and comparing pixels with the colours below. Each visual test builds its widgets
 * inside a Window whose background colour shows through any gap the frame leaves, so a gap reads
 * as WindowColor. Data-driven slots pair a _data method that fills QTest rows with a body that
 * fetches them by column name. Focus and keyboard tests call ShowActive first, because Qt only
 * moves focus within an active window.
 */
#include "ControlTestUtils.h"
#include "TestRecorders.h"

#include "Platform_Message.h"
#include "TNoxDsgGroupBox.h"
#include "TNoxDsgLabeledEdit.h"
#include "TNoxDsgMaskEdit.h"

#include <QFontMetrics>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Lets QTest::addColumn and QFETCH hold the caption-position enum in a data row; without it the
// column cannot be declared.
Q_DECLARE_METATYPE(TNoxDsgGroupBox::TCaptionPosition)

namespace {

constexpr QRgb WindowColor = 0x6A767D;  // (106, 118, 125)
// Frame colour expected in the normal state; BorderFocus is the frame colour expected while focus
// is inside the control.
constexpr QRgb Border = 0x9FAEC2;
constexpr QRgb BorderFocus = 0x24617A;

// A window in the program's background colour, so the frame's gaps show it.
struct Window {
    QWidget widget;
    Window()
    {
        QPalette pal = widget.palette();
        pal.setColor(QPalette::Window, QColor(WindowColor));
        widget.setPalette(pal);
        // Without auto-fill the palette's window colour is not painted, so gap pixels would not
        // read as WindowColor.
        widget.setAutoFillBackground(true);
    }
    bool ShowActive()
    {
        widget.show();
        widget.activateWindow();
        // Returns false if the window does not become active within QTest's timeout; callers wrap
        // it in QVERIFY so the test stops before checking focus that never arrived.
        return QTest::qWaitForWindowActive(&widget);
    }
};


} // namespace

class TestDsgControls : public QObject
{
    Q_OBJECT

private slots:
    void groupCaption_data();
    void groupCaption();
    void groupWithoutCaption();
    void groupDoubleFrame();
    void groupClientArea_data();
    void groupClientArea();
    void groupDisabledImage();
    void groupFocusColor();
    void editBorderAndFocusColor();
    void editAlignment();
    void labeledEditLabelFollows();
    void maskEdit_data();
    void maskEdit();
};

void TestDsgControls::groupCaption_data()
{
    QTest::addColumn<TNoxDsgGroupBox::TCaptionPosition>("position");
    QTest::addColumn<int>("alignment");  // -1 left, 0 centre, 1 right
    QTest::addColumn<bool>("bottom");
    QTest::newRow("top left") << TNoxDsgGroupBox::cpTopLeft << -1 << false;
    QTest::newRow("top right") << TNoxDsgGroupBox::cpTopRight << 1 << false;
    QTest::newRow("top center") << TNoxDsgGroupBox::cpTopCenter << 0 << false;
    QTest::newRow("bottom left") << TNoxDsgGroupBox::cpBottomLeft << -1 << true;
    QTest::newRow("bottom right") << TNoxDsgGroupBox::cpBottomRight << 1 << true;
    QTest::newRow("bottom center") << TNoxDsgGroupBox::cpBottomCenter << 0 << true;
}

void TestDsgControls::groupCaption()
{
    QFETCH(TNoxDsgGroupBox::TCaptionPosition, position);
    QFETCH(int, alignment);
    QFETCH(bool, bottom);

    Window window;
    auto *group = new TNoxDsgGroupBox(&window.widget);
    group->setGeometry(0, 0, 200, 100);
    group->SetCaption(u" Farben "_s);
    group->SetCaptionPosition(position);

    const QFontMetrics fm(group->font());
    const int w = fm.horizontalAdvance(u" Farben "_s);
    // Caption height is the font height plus two; x follows the alignment column: 8 from the left,
    // 8 from the right, or centred, so a 50-pixel caption gives 8, 142 or 75.
    const int h = fm.height() + 2;
    const int x = alignment < 0 ? 8 : alignment > 0 ? 200 - 8 - w : (200 - w) / 2;
    const QRect caption = group->CaptionRect();
    QCOMPARE(caption, QRect(x, bottom ? 100 - h : 0, w, h));

    // The frame line runs through the middle of the caption: h/2 from the top, or 99 - h/2 when
    // the caption sits on the bottom edge of the 100-pixel group.
    const int line = bottom ? 99 - h / 2 : h / 2;
    const QImage image = GrabImage(group);
    // Border two pixels left of the caption and one pixel right of its end, with the one-pixel
    // gaps at x - 1 and x + w between them.
    COMPARE_PIXEL(image, x - 2, line, Border, 0);
    COMPARE_PIXEL(image, x - 1, line, WindowColor, 0);  // the frame stops before the caption
    COMPARE_PIXEL(image, x + w, line, WindowColor, 0);
    COMPARE_PIXEL(image, x + w + 1, line, Border, 0);
    // Both side lines and the edge opposite the caption stay unbroken.
    COMPARE_PIXEL(image, 0, 50, Border, 0);
    COMPARE_PIXEL(image, 199, 50, Border, 0);
    COMPARE_PIXEL(image, 100, bottom ? 0 : 99, Border, 0);
    // Children keep clear of the caption.
    const QMargins margins = group->contentsMargins();
    // The caption side reserves the caption height plus one; the opposite side keeps the two-pixel
    // single-frame margin.
    QCOMPARE(bottom ? margins.bottom() : margins.top(), h + 1);
    QCOMPARE(bottom ? margins.top() : margins.bottom(), 2);
}

void TestDsgControls::groupWithoutCaption()
{
    Window window;
    auto *group = new TNoxDsgGroupBox(&window.widget);
    group->setGeometry(0, 0, 120, 60);
    // With no caption the frame takes the whole widget, so its line lies on the outermost pixels.
    QCOMPARE(group->FrameRect(), QRect(0, 0, 120, 60));
    const QImage image = GrabImage(group);
    for (const QPoint &pt : {QPoint(0, 0), QPoint(60, 0), QPoint(119, 30), QPoint(60, 59)})
        COMPARE_PIXEL(image, pt.x(), pt.y(), Border, 0);
    // One pixel inside the line the window colour still shows: the frame is one pixel thick and
    // its interior is not filled.
    COMPARE_PIXEL(image, 60, 1, WindowColor, 0);
    QCOMPARE(group->contentsMargins(), QMargins(2, 2, 2, 2));
}

void TestDsgControls::groupDoubleFrame()
{
    Window window;
    auto *group = new TNoxDsgGroupBox(&window.widget);
    group->setGeometry(0, 0, 120, 60);
    group->SetBorderStyle(TNoxDsgGroupBox::bsDouble);
    const QImage image = GrabImage(group);
    COMPARE_PIXEL(image, 0, 30, Border, 0);
    // Double style draws two lines with a one-pixel gap: columns 0 and 2 on the left, and the
    // inner right line at 117 in the 120-pixel widget.
    COMPARE_PIXEL(image, 1, 30, WindowColor, 0);
    COMPARE_PIXEL(image, 2, 30, Border, 0);
    COMPARE_PIXEL(image, 117, 30, Border, 0);
    QCOMPARE(group->contentsMargins(), QMargins(3, 3, 3, 3));
}

void TestDsgControls::groupClientArea_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("ctl3D");
    QTest::addColumn<int>("side");  // margin on the sides without caption
    // Side margins per style: none and single share 2, 3-D adds one to single and two to double.
    QTest::newRow("none") << int(TNoxDsgGroupBox::bsNone) << false << 2;
    QTest::newRow("single") << int(TNoxDsgGroupBox::bsSingle) << false << 2;
    QTest::newRow("single 3-D") << int(TNoxDsgGroupBox::bsSingle) << true << 3;
    QTest::newRow("double") << int(TNoxDsgGroupBox::bsDouble) << false << 3;
    QTest::newRow("double 3-D") << int(TNoxDsgGroupBox::bsDouble) << true << 5;
}

void TestDsgControls::groupClientArea()
{
    QFETCH(int, border);
    QFETCH(bool, ctl3D);
    QFETCH(int, side);
    // No parent and never shown: the margins must update as soon as each setter runs.
    TNoxDsgGroupBox group;
    group.resize(150, 80);
    group.SetBorderStyle(TNoxDsgGroupBox::TBorderStyle(border));
    group.SetCtl3D(ctl3D);
    QCOMPARE(group.contentsMargins(), QMargins(side, side, side, side));
    group.SetCaption(u" Foto "_s);
    // The larger of caption height and side - 1, plus one: a 14-pixel caption with side 5 gives
    // 15; only a caption shorter than side - 1 leaves it at side.
    const int captionSide = qMax(group.CaptionRect().height(), side - 1) + 1;
    QCOMPARE(group.contentsMargins(), QMargins(side, captionSide, side, side));
    // Moving the caption to the bottom moves the reserved margin there and gives the top the plain
    // side margin again.
    group.SetCaptionPosition(TNoxDsgGroupBox::cpBottomCenter);
    QCOMPARE(group.contentsMargins(), QMargins(side, side, side, captionSide));
}

void TestDsgControls::groupDisabledImage()
{
    // Declared before the window, so it is destroyed after the group that was given its address.
    TNoxImageList images;
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(qRgb(200, 40, 40));
    images.Add(red);
    Window window;
    auto *group = new TNoxDsgGroupBox(&window.widget);
    group->setGeometry(0, 0, 150, 80);
    group->SetImages(&images);
    group->SetImageIndex(0);
    const QRect caption = group->CaptionRect();
    // With an image and no caption text, the caption box is the image's 10-pixel width at x 8, 12
    // pixels high.
    QCOMPARE(caption, QRect(8, 0, 10, 12));
    COMPARE_PIXEL(GrabImage(group), 12, 4, qRgb(200, 40, 40), 0);
    group->setEnabled(false);
    // Disabled images are expected in grey from integer weights summing to 256: (15400 + 6040 +
    // 1120) >> 8 = 88 for this red.
    const int gray = (77 * 200 + 151 * 40 + 28 * 40) >> 8;
    COMPARE_PIXEL(GrabImage(group), 12, 4, qRgb(gray, gray, gray), 0);
}

void TestDsgControls::groupFocusColor()
{
    Window window;
    auto *layout = new QVBoxLayout(&window.widget);
    auto *group = new TNoxDsgGroupBox(&window.widget);
    group->SetCaption(u" Kalender "_s);
    group->setMinimumSize(150, 60);
    auto *inner = new TNoxDsgMaskEdit(group);
    (new QVBoxLayout(group))->addWidget(inner);
    auto *outside = new TNoxDsgMaskEdit(&window.widget);
    layout->addWidget(group);
    layout->addWidget(outside);
    QVERIFY(window.ShowActive());
    // Focus starts outside the group, so the first check sees the plain frame.
    outside->setFocus();

    const QRect caption = group->CaptionRect();
    const int line = caption.height() / 2;
    // Left frame edge five pixels below the caption line, clear of the caption gap.
    COMPARE_PIXEL(GrabImage(group), 0, line + 5, Border, 0);

    QTest::mouseClick(inner, Qt::LeftButton);
    QVERIFY(inner->hasFocus());
    // Focus in a child counts as focus for the group.
    QVERIFY(group->Focused());
    QImage image = GrabImage(group);
    COMPARE_PIXEL(image, 0, line + 5, BorderFocus, 0);
    // The caption's exact ink depends on the font, so the whole caption rectangle is scanned,
    // alpha masked off, for any pixel in the focus colour.
    bool captionInFocusColor = false;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            captionInFocusColor |= (image.pixel(x, y) & 0xFFFFFF) == BorderFocus;
    QVERIFY(captionInFocusColor);

    // Tab moves focus to the edit outside the group, which must bring back the plain frame.
    QTest::keyClick(inner, Qt::Key_Tab);
    QVERIFY(outside->hasFocus());
    QVERIFY(!group->Focused());
    COMPARE_PIXEL(GrabImage(group), 0, line + 5, Border, 0);
}

void TestDsgControls::editBorderAndFocusColor()
{
    Window window;
    auto *layout = new QVBoxLayout(&window.widget);
    auto *edit = new TNoxDsgMaskEdit(&window.widget);
    auto *other = new TNoxDsgMaskEdit(&window.widget);
    // Opts this edit out of the focus tint; the last checks compare it with the tinted one.
    other->SetShowFocusColor(false);
    layout->addWidget(edit);
    layout->addWidget(other);
    QVERIFY(window.ShowActive());

    other->setFocus();
    QImage image = GrabImage(edit);
    // Corners carry the border; two pixels in from the right edge at mid-height samples the
    // field's background.
    COMPARE_PIXEL(image, 0, 0, Border, 0);
    COMPARE_PIXEL(image, edit->width() - 1, edit->height() - 1, Border, 0);
    COMPARE_PIXEL(image, edit->width() - 3, edit->height() / 2, 0xFFFFFF, 0);
    COMPARE_PIXEL(GrabImage(other), other->width() - 3, other->height() / 2, 0xFFFFFF, 0);

    edit->setFocus();
    image = GrabImage(edit);
    // The focused edit fills its background with the tint while its border keeps the plain colour.
    COMPARE_PIXEL(image, edit->width() - 3, edit->height() / 2, 0xECF5FC, 0);
    COMPARE_PIXEL(image, 0, edit->height() / 2, Border, 0);

    other->setFocus();  // without the focus colour it stays white
    COMPARE_PIXEL(GrabImage(other), other->width() - 3, other->height() / 2, 0xFFFFFF, 0);
    COMPARE_PIXEL(GrabImage(edit), edit->width() - 3, edit->height() / 2, 0xFFFFFF, 0);
}

void TestDsgControls::editAlignment()
{
    TNoxDsgMaskEdit edit;
    // The last case returns to left, so a mapping that added flags without clearing the old
    // horizontal ones would fail the masked comparison.
    const QList<QPair<TNoxDsgEdit::TDsgAlign, Qt::Alignment>> cases = {
        {TNoxDsgEdit::daCenter, Qt::AlignHCenter}, {TNoxDsgEdit::daRight, Qt::AlignRight}, {TNoxDsgEdit::daLeft, Qt::AlignLeft}};
    for (const auto &[align, expected] : cases) {
        edit.SetAlign(align);
        QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, expected);
    }
}

void TestDsgControls::labeledEditLabelFollows()
{
    QWidget window;
    auto *edit = new TNoxDsgLabeledEdit(&window);
    edit->SetLabelCaption(u"Anlass:"_s);
    edit->move(20, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The label is parented to the edit's parent, not to the edit, so it can sit above the edit's
    // rectangle.
    QCOMPARE(edit->EditLabel()->parentWidget(), &window);
    QVERIFY(edit->EditLabel()->isVisible());
    QCOMPARE(edit->EditLabel()->x(), 20);
    // The label's bottom pixel sits three pixels above the edit: 50 - 3 - 1 = 46.
    QCOMPARE(edit->EditLabel()->geometry().bottom(), 50 - 3 - 1);
    edit->move(40, 80);
    // Moving the edit drags the label along, keeping the same left edge and gap.
    QCOMPARE(edit->EditLabel()->pos(), QPoint(40, 80 - 3 - edit->EditLabel()->height()));
}

void TestDsgControls::maskEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("showError");
    QTest::addColumn<int>("leaveKey");  // Tab leaves the field, Return confirms it
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("messages");
    QTest::newRow("complete date, leave") << u"24122026"_s << true << int(Qt::Key_Tab) << true << 0;
    // A partly filled date is cleared to the mask's empty text with one error message, whether the
    // user tabs out or confirms with Return.
    QTest::newRow("short date, leave") << u"2412"_s << true << int(Qt::Key_Tab) << false << 1;
    QTest::newRow("short date, confirm") << u"2412"_s << true << int(Qt::Key_Return) << false << 1;
    // Without the error option the field is still cleared, but silently.
    QTest::newRow("short date, no error box") << u"2412"_s << false << int(Qt::Key_Tab) << false << 0;
    // The edit's own menu opening is no leaving: the half-typed date stays.
    QTest::newRow("short date, context menu") << u"2412"_s << true << int(Qt::Key_Menu) << true << 0;
}

void TestDsgControls::maskEdit()
{
    QFETCH(QString, typed);
    QFETCH(bool, showError);
    QFETCH(int, leaveKey);
    QFETCH(bool, kept);
    QFETCH(int, messages);

    // Constructed before the edits so it is in place for any message they raise.
    TMessageRecorder recorder;
    Window window;
    auto *layout = new QVBoxLayout(&window.widget);
    auto *edit = new TNoxDsgMaskEdit(&window.widget);
    auto *next = new TNoxDsgMaskEdit(&window.widget);
    layout->addWidget(edit);
    layout->addWidget(next);
    edit->SetEditMask(u"99.99.9999;_"_s);
    edit->SetShowError(showError);
    // Text of the mask with nothing typed, read before input so the cleared cases can compare
    // against it.
    const QString emptyText = edit->text();
    QVERIFY(window.ShowActive());
    edit->setFocus();
    // Cursor to the first position so the typed digits fill the mask from the day onward.
    edit->home(false);
    QTest::keyClicks(edit, typed);
    if (leaveKey == Qt::Key_Menu) {
        // The context-menu case sends a focus-out with the popup reason directly, the way Qt
        // reports focus moving to a menu.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(edit, &popup);
    } else {
        QTest::keyClick(edit, Qt::Key(leaveKey));
    }

    // A kept half-typed date shows only its filled groups, 24.12., while a complete date shows all
    // of it.
    if (kept && leaveKey == Qt::Key_Menu)
        QCOMPARE(edit->text(), u"24.12."_s);
    else if (kept)
        QCOMPARE(edit->text(), u"24.12.2026"_s);
    else
        QCOMPARE(edit->text(), emptyText);
    // One message per rejected leave with errors shown, none otherwise.
    QCOMPARE(recorder.Texts.size(), messages);
    if (messages > 0)
        QCOMPARE(recorder.Texts.first(), u"Falsche Eingabe!"_s);

    // A field filled from code is not checked when the user passes through.
    edit->setText(u"1"_s);
    edit->setFocus();
    next->setFocus();
    QCOMPARE(recorder.Texts.size(), messages);
}

// Generates main with the application object the widgets need; the moc include that follows is
// needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestDsgControls)
#include "tst_dsgcontrols.moc"
