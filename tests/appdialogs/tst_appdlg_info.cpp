#include "AppDialogTestSupport.h"
#include "UrlRecorder.h"
#include "TNoxLinkLabel.h"
#include "TVistaQuadButton.h"
#include "Unit_DLG_Info.h"

#include <QDesktopServices>
#include <QTest>

using namespace Qt::StringLiterals;

class TestInfo : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void places_data();
    void places();
    void links_data();
    void links();
    void closes_data();
    void closes();
    void look();

private:
    UrlRecorder FRecorder;
};

void TestInfo::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("version") << u"Label_AppVersion"_s << u"Version 1.5 (64-bit)"_s;
    QTest::newRow("suitability") << u"Label12"_s
                                 << u"Die Eignung dieser Software für einen bestimmten Anwendungsfall oder eine "
                                    u"bestimmte Hardware wird nicht garantiert."_s;
    QTest::newRow("liability") << u"Label3"_s
                               << u"Kestrova übernimmt keine Haftung für Schäden, die sich aus der Nutzung dieses "
                                  u"Produkts ergeben. Dies gilt insbesondere für Daten- sowie Gewinn- verluste "
                                  u"jeglicher Art und deren Folgeschäden."_s;
    QTest::newRow("mail caption") << u"Label4"_s << u"E-Mail:"_s;
    QTest::newRow("web caption") << u"Label5"_s << u"Internet:"_s;
    QTest::newRow("systems") << u"Label_BS"_s << SupportedSystemsText();
    QTest::newRow("notice") << u"Label_Notice"_s << MakerNoticeText();
}

void TestInfo::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TDLG_Info dialog;
    auto *label = dialog.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(!label->autoFillBackground());
}

void TestInfo::places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("exact");
    QTest::newRow("version") << u"Label_AppVersion"_s << QRect(128, 132, 0, 0) << false;
    QTest::newRow("systems, right-aligned") << u"Label_BS"_s << QRect(275, 132, 98, 14) << true;
    QTest::newRow("suitability") << u"Label12"_s << QRect(16, 195, 362, 34) << true;
    QTest::newRow("liability") << u"Label3"_s << QRect(16, 235, 376, 50) << true;
    QTest::newRow("mail caption") << u"Label4"_s << QRect(16, 300, 0, 0) << false;
    QTest::newRow("mail link") << u"Label_Mail"_s << QRect(53, 300, 0, 0) << false;
    QTest::newRow("web caption") << u"Label5"_s << QRect(16, 316, 0, 0) << false;
    QTest::newRow("web link") << u"Label_Web"_s << QRect(61, 316, 0, 0) << false;
    QTest::newRow("notice") << u"Label_Notice"_s << QRect(129, 354, 0, 0) << false;
    QTest::newRow("OK") << u"Button_OK"_s << QRect(273, 306, 89, 24) << true;
}

void TestInfo::places()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, exact);
    TDLG_Info dialog;
    auto *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    if (exact)
        QCOMPARE(control->geometry(), place);
    else
        QCOMPARE(control->pos(), place.topLeft());
}

void TestInfo::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("hint");
    QTest::newRow("mail") << u"Label_Mail"_s << u"mailto:"_s + MakerMailAddress() << u"Nachricht an Kestrova..."_s;
    QTest::newRow("web") << u"Label_Web"_s << MakerWebAddress() << u"Kestrova-Online..."_s;
}

void TestInfo::links()
{
    QFETCH(QString, name);
    QFETCH(QString, opened);
    QFETCH(QString, hint);
    // The maker's addresses are made up and can never reach anybody.
    QVERIFY(MakerMailAddress().endsWith(u".example.com"_s));
    QVERIFY(QUrl(MakerWebAddress()).host().endsWith(u"example.com"_s));

    TDLG_Info dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *link = dialog.findChild<TNoxLinkLabel *>(name);
    QVERIFY(link);
    QCOMPARE(link->toolTip(), hint);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(187, 224, 247));
    FRecorder.urls.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(FRecorder.urls.size(), 1);
    QCOMPARE(FRecorder.urls.first().toString(), opened);
    // Opening a link leaves the box open.
    QVERIFY(dialog.isVisible());
}

void TestInfo::closes_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("OK clicked") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestInfo::closes()
{
    QFETCH(int, key);
    TDLG_Info dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (key == 0)
        QTest::mouseClick(dialog.findChild<TVistaQuadButton *>(u"Button_OK"_s), Qt::LeftButton);
    else
        QTest::keyClick(&dialog, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
}

void TestInfo::look()
{
    TDLG_Info dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"Information"_s);
    QCOMPARE(dialog.size(), QSize(400, 400));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.findChild<TVistaQuadButton *>(u"Button_OK"_s)->Caption(), u"OK"_s);
    // The banner fills the window: a corner shows the picture, not the plain background.
    const QImage image = GrabImage(&dialog);
    const QImage banner = QImage(u":/JPG/BANNER"_s).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(banner.size(), QSize(400, 400));
    COMPARE_PIXEL(image, 5, 5, banner.pixel(5, 5), 0);
    COMPARE_PIXEL(image, 395, 390, banner.pixel(395, 390), 0);
    VERIFY_NO_PROBLEMS(LayoutProblems(&dialog, {u"Image_Banner"_s}));
    SaveScreenshot(&dialog, u"info"_s);
}

QTEST_MAIN(TestInfo)
#include "tst_appdlg_info.moc"
