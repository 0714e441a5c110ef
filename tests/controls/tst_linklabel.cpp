#include "ControlTestUtils.h"
#include "UrlRecorder.h"

#include "TNoxLinkLabel.h"

#include <QDesktopServices>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TNoxLinkLabel::TLinkKind)

class TestLinkLabel : public QObject
{
    Q_OBJECT

private slots:
    void click_data();
    void click();
    void hoverUnderlineAndColor();

private:
    UrlRecorder FRecorder;
};

void TestLinkLabel::click_data()
{
    QTest::addColumn<TNoxLinkLabel::TLinkKind>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("mail") << TNoxLinkLabel::lkMail << u"info@kestrova.example"_s << u"mailto:info@kestrova.example"_s;
    QTest::newRow("mail already with scheme") << TNoxLinkLabel::lkMail << u"mailto:info@kestrova.example"_s
                                              << u"mailto:info@kestrova.example"_s;
    QTest::newRow("web") << TNoxLinkLabel::lkWeb << u"https://www.kestrova.example/"_s << u"https://www.kestrova.example/"_s;
    QTest::newRow("web without scheme") << TNoxLinkLabel::lkWeb << u"www.kestrova.example"_s << u"http://www.kestrova.example"_s;
    QTest::newRow("shell characters stay text") << TNoxLinkLabel::lkMail << u"a@b.example;rm -rf ~"_s
                                                << u"mailto:a@b.example;rm%20-rf%20~"_s;
}

void TestLinkLabel::click()
{
    QFETCH(TNoxLinkLabel::TLinkKind, kind);
    QFETCH(QString, address);
    QFETCH(QString, opened);
    FRecorder.urls.clear();
    TNoxLinkLabel label(kind, address);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(FRecorder.urls.size(), 1);
    QCOMPARE(FRecorder.urls.first().toString(QUrl::FullyEncoded), opened);
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(FRecorder.urls.size(), 1);
}

void TestLinkLabel::hoverUnderlineAndColor()
{
    TNoxLinkLabel label(TNoxLinkLabel::lkWeb, u"www.kestrova.example"_s);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(187, 224, 247));
    QVERIFY(!label.font().underline());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&label, &enter);
    QVERIFY(label.font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QVERIFY(!label.font().underline());
    // The text itself is painted in the link colour.
    const QImage image = GrabImage(&label);
    bool linkColored = false;
    for (int y = 0; y < image.height() && !linkColored; ++y)
        for (int x = 0; x < image.width(); ++x)
            linkColored |= (image.pixel(x, y) & 0xFFFFFF) == 0xBBE0F7;
    QVERIFY(linkColored);
}

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
