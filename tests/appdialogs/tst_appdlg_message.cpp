#include "AppDialogTestSupport.h"
#include "ModalDialogs.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "TNoxProgressBar.h"
#include "Unit_Message.h"
#include "Unit_Splash.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Blue of the filled part, grey of the rest.
bool IsFillBlue(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 40;
}

bool IsRestGrey(QRgb pixel)
{
    return qAbs(qBlue(pixel) - qRed(pixel)) < 12 && qRed(pixel) > 190;
}

} // namespace

class TestMessage : public QObject
{
    Q_OBJECT

private slots:
    void newWindowIsEmpty();
    void progress_data();
    void progress();
    void texts();
    void look();
    void userCannotClose();
    void splash();
    void messageIsNotUnderTheSplash();
};

void TestMessage::newWindowIsEmpty()
{
    TForm_Message window;
    QCOMPARE(window.Message(), QString());
    QCOMPARE(window.Status(), QString());
    QCOMPARE(window.ProgressBar()->Min(), 0);
    QCOMPARE(window.ProgressBar()->Max(), 100);
    QCOMPARE(window.ProgressBar()->Position(), 0);
    QCOMPARE(window.ProgressBar()->FilledWidth(), 0);
    const QImage image = GrabImage(&window);
    QVERIFY(IsRestGrey(image.pixel(32, 136)));
}

void TestMessage::progress_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");
    QTest::addColumn<int>("expectedPosition");
    QTest::addColumn<int>("filled");
    QTest::newRow("month 6 of 12: the minimum does not shift the scale") << 1 << 12 << 6 << 1 << 12 << 6 << 170;
    QTest::newRow("position 0 in 1..12 is clamped to 1") << 1 << 12 << 0 << 1 << 12 << 1 << 28;
    QTest::newRow("last month fills the bar") << 1 << 12 << 12 << 1 << 12 << 12 << 340;
    QTest::newRow("beyond the maximum is clamped") << 0 << 100 << 150 << 0 << 100 << 100 << 340;
    QTest::newRow("negative minimum becomes 0") << -5 << 10 << 5 << 0 << 10 << 5 << 170;
    QTest::newRow("maximum below the minimum becomes the minimum") << 5 << 2 << 9 << 5 << 5 << 5 << 340;
    QTest::newRow("empty range 0..0") << 0 << 0 << 3 << 0 << 0 << 0 << 0;
}

void TestMessage::progress()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, expectedMin);
    QFETCH(int, expectedMax);
    QFETCH(int, expectedPosition);
    QFETCH(int, filled);
    TForm_Message window;
    window.SetProgressMinMax(min, max);
    window.SetProgressPosition(position);
    const TNoxProgressBar *bar = window.ProgressBar();
    QCOMPARE(bar->Min(), expectedMin);
    QCOMPARE(bar->Max(), expectedMax);
    QCOMPARE(bar->Position(), expectedPosition);
    QCOMPARE(bar->FilledWidth(), filled);
    // The painted bar: blue up to the filled width, grey after it (row 9 of 18, inside the frame).
    const QImage image = GrabImage(&window);
    const int y = 127 + 9;
    if (filled > 2)
        QVERIFY2(IsFillBlue(image.pixel(30 + filled - 2, y)), qPrintable(QColor(image.pixel(30 + filled - 2, y)).name()));
    if (filled < 338)
        QVERIFY2(IsRestGrey(image.pixel(30 + filled + 1, y)), qPrintable(QColor(image.pixel(30 + filled + 1, y)).name()));
}

void TestMessage::texts()
{
    TForm_Message window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage empty = GrabImage(&window);
    window.SetProgressMinMax(1, 12);
    window.SetMessage(u"Vorschau Kalenderjahr 2027 wird erstellt..."_s);
    window.SetStatus(u"März"_s);
    window.SetProgressPosition(3);
    window.Refresh();
    auto *message = window.findChild<QLabel *>(u"Label_Message"_s);
    auto *status = window.findChild<QLabel *>(u"Label_Status"_s);
    QVERIFY(message && status);
    QCOMPARE(message->text(), u"Vorschau Kalenderjahr 2027 wird erstellt..."_s);
    QCOMPARE(status->text(), u"März"_s);
    QCOMPARE(window.Message(), message->text());
    QCOMPARE(window.Status(), status->text());
    QVERIFY(message->font().bold());
    QVERIFY(!status->font().bold());
    QCOMPARE(message->alignment(), Qt::AlignCenter);
    QCOMPARE(status->alignment(), Qt::AlignCenter);
    // White text appears in the headline's and status line's boxes.
    const QImage shown = GrabImage(&window);
    const auto whitePixels = [](const QImage &image, const QRect &box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += qRed(image.pixel(x, y)) > 230 && qGreen(image.pixel(x, y)) > 230 && qBlue(image.pixel(x, y)) > 230;
        return count;
    };
    QCOMPARE(whitePixels(empty, message->geometry()), 0);
    QVERIFY(whitePixels(shown, message->geometry()) > 50);
    QVERIFY(whitePixels(shown, status->geometry()) > 10);
    VERIFY_NO_PROBLEMS(LayoutProblems(&window, {u"Image_Splash"_s}));
    SaveScreenshot(&window, u"message"_s);
}

void TestMessage::look()
{
    QWidget owner;
    TForm_Message window(&owner);
    QVERIFY(window.isWindow());
    QCOMPARE(window.size(), QSize(400, 200));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QList<QPair<QString, QRect>> places = {{u"Image_Splash"_s, QRect(0, 0, 400, 200)},
                                                 {u"Label_Message"_s, QRect(30, 36, 340, 21)},
                                                 {u"Label_Status"_s, QRect(30, 92, 340, 21)},
                                                 {u"Progress_Status"_s, QRect(30, 127, 340, 18)}};
    for (const auto &[name, place] : places) {
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), place);
    }
    QVERIFY(!window.findChild<QLabel *>(u"Image_Splash"_s)->pixmap().isNull());
    // The owner deletes it: it goes with its owner.
    QPointer<TForm_Message> child = new TForm_Message(&owner);
    QVERIFY(child);
}

void TestMessage::userCannotClose()
{
    QWidget owner;
    TForm_Message window(&owner);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A close request (Alt+F4 reaches the window as one) is refused; the
    // window stays until its owner deletes it.
    QCloseEvent userClose;
    QCoreApplication::sendEvent(&window, &userClose);
    QVERIFY(!userClose.isAccepted());
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
}

void TestMessage::splash()
{
    TForm_Splash splash;
    QCOMPARE(splash.size(), QSize(400, 200));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    splash.ShowNow();
    QVERIFY(splash.isVisible());
    QVERIFY(splash.windowHandle()->isExposed());
    // The built-in picture fills the window.
    const QImage image = GrabImage(&splash);
    const QImage picture = QImage(u":/JPG/SPLASH"_s).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(400, 200));
    for (const QPoint probe : {QPoint(2, 2), QPoint(70, 100), QPoint(397, 197)})
        COMPARE_PIXEL(image, probe.x(), probe.y(), picture.pixel(probe), 0);
    QCOMPARE(splash.findChild<QLabel *>(u"Label_Name"_s)->text(), u"Nox Lumisto"_s);
    QCOMPARE(splash.findChild<QLabel *>(u"Label_Version"_s)->text(), u"Version 1.5 (64-bit)"_s);
    VERIFY_NO_PROBLEMS(LayoutProblems(&splash, {u"Image_Splash"_s}));
    SaveScreenshot(&splash, u"splash"_s);
}

// The splash stays on top of every window; a start-up message (no printer,
// no help, a fatal stop) must not sit half under it where OK cannot be reached.
void TestMessage::messageIsNotUnderTheSplash()
{
    TForm_Splash splash;
    splash.ShowNow();
    QVERIFY(splash.isVisible());
    InstallMessageBoxDialogs();
    bool shown = false;
    bool splashVisible = true;
    WhenDialogShows<QMessageBox>([&](QMessageBox *box) {
        shown = true;
        splashVisible = splash.isVisible();
        box->accept();
    });
    ShowMessageBox(u"Die Hilfedatei wurde nicht gefunden!"_s, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    SetMessageBoxHandler({});
    QVERIFY(shown);
    QVERIFY(!splashVisible);
}

QTEST_MAIN(TestMessage)
#include "tst_appdlg_message.moc"
