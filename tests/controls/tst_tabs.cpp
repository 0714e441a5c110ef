#include "ControlTestUtils.h"

#include "TNoxTabsControl.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TNoxTab::TStyle)

namespace {
constexpr QRgb Line = 0x8AA4B4;
constexpr QRgb Active4 = 0xE6EAED;
constexpr QRgb Active1 = 0xEFF2F3;
constexpr QRgb Inactive1 = 0xECF0F2;
constexpr QRgb Inactive3 = 0xCED7DC;
constexpr QRgb Over1 = 0xDFEDF7;

const QStringList Items = {u"Eigenschaften"_s, u"Vorlagen"_s, u"Bildarchiv"_s};
} // namespace

class TestTabs : public QObject
{
    Q_OBJECT

private slots:
    void activeTab_data();
    void activeTab();
    void hoverColors();
    void beforeChangeVeto_data();
    void beforeChangeVeto();
    void clicks();
    void removingActiveLastItem();
    void symbols();
};

void TestTabs::activeTab_data()
{
    QTest::addColumn<TNoxTab::TStyle>("style");
    QTest::newRow("top to bottom") << TNoxTab::sTopToBottom;
    QTest::newRow("bottom to top") << TNoxTab::sBottomToTop;
}

void TestTabs::activeTab()
{
    QFETCH(TNoxTab::TStyle, style);
    TNoxTabsControl strip;
    strip.resize(400, 10);
    strip.SetTabStyle(style);
    strip.SetTabItems(Items);
    strip.SetTabIndex(0);
    QCOMPARE(strip.height(), 24);

    const bool standing = style == TNoxTab::sTopToBottom;
    TNoxTab *active = strip.Tab(0);
    TNoxTab *second = strip.Tab(1);
    QCOMPARE(active->size(), QSize(QFontMetrics(strip.font()).horizontalAdvance(Items[0]) + 5, 22));
    QCOMPARE(second->height(), 20);
    QCOMPARE(active->pos(), QPoint(8, standing ? 2 : 1));
    QCOMPARE(second->pos(), QPoint(8 + active->width(), standing ? 4 : 1));
    QCOMPARE(strip.Tab(2)->x(), second->x() + second->width());

    const QImage image = GrabImage(&strip);
    const int ax = 8 + active->width() / 2;
    const int sx = second->x() + second->width() / 2;
    const int baseLine = standing ? 23 : 1;
    const int pageSide = standing ? 23 : 1;      // the active tab's edge towards its page
    const int farSide = standing ? 2 : 22;       // its edge away from the page
    COMPARE_PIXEL(image, 2, baseLine, Line, 0);  // strip line left of the tabs
    COMPARE_PIXEL(image, 399, baseLine, Line, 0);
    COMPARE_PIXEL(image, sx, baseLine, Line, 0);  // an inactive tab closes the line
    COMPARE_PIXEL(image, ax, farSide, Line, 0);
    COMPARE_PIXEL(image, ax, pageSide, standing ? Active4 : Active1, 0);  // open, in front of the line
    COMPARE_PIXEL(image, 8, 10, Line, 0);
    COMPARE_PIXEL(image, 8 + active->width() - 1, 10, Line, 0);
    COMPARE_PIXEL(image, second->x() + 1, second->y() + 10, Inactive3, 0);  // left of the caption
    COMPARE_PIXEL(image, second->x() + 1, second->y() + 1, Inactive1, 4);
}

void TestTabs::hoverColors()
{
    TNoxTabsControl strip;
    strip.resize(400, 24);
    strip.SetTabItems(Items);
    strip.SetTabIndex(0);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(strip.Tab(1), &enter);
    QCoreApplication::sendEvent(strip.Tab(0), &enter);
    COMPARE_PIXEL(GrabImage(strip.Tab(1)), 5, 1, Over1, 4);
    COMPARE_PIXEL(GrabImage(strip.Tab(0)), 5, 1, Active1, 4);  // the active tab ignores hovering
}

void TestTabs::beforeChangeVeto_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("changes");
    QTest::newRow("allowed") << 2 << true << 2 << 1;
    QTest::newRow("refused") << 2 << false << 1 << 0;
    QTest::newRow("same index") << 1 << true << 1 << 1;
    QTest::newRow("none") << -1 << true << -1 << 1;
}

void TestTabs::beforeChangeVeto()
{
    QFETCH(int, target);
    QFETCH(bool, allow);
    QFETCH(int, expectedIndex);
    QFETCH(int, changes);

    TNoxTabsControl strip;
    strip.SetTabItems(Items);
    strip.SetTabIndex(1);
    QList<int> asked;
    connect(&strip, &TNoxTabsControl::OnBeforeChange, &strip,
            [&](TNoxTabsControl *, int newIndex, bool *ok) {
                asked.append(newIndex);
                *ok = allow;
            });
    QSignalSpy changed(&strip, &TNoxTabsControl::OnChange);
    strip.SetTabIndex(target);
    QCOMPARE(asked, QList<int>{target});
    QCOMPARE(changed.count(), changes);
    QCOMPARE(strip.TabIndex(), expectedIndex);
    for (int i = 0; i < strip.TabCount(); ++i)
        QCOMPARE(strip.Tab(i)->Active(), i == expectedIndex);
}

void TestTabs::clicks()
{
    TNoxTabsControl strip;
    strip.resize(400, 24);
    strip.SetTabItems(Items);
    strip.SetTabIndex(0);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy changed(&strip, &TNoxTabsControl::OnChange);
    QTest::mouseClick(strip.Tab(2), Qt::LeftButton);
    QCOMPARE(strip.TabIndex(), 2);
    QCOMPARE(changed.count(), 1);
    QTest::mouseClick(strip.Tab(2), Qt::LeftButton);  // already active
    QCOMPARE(changed.count(), 1);
}

void TestTabs::removingActiveLastItem()
{
    TNoxTabsControl strip;
    strip.SetTabItems(Items);
    strip.SetTabIndex(2);
    QSignalSpy changed(&strip, &TNoxTabsControl::OnChange);
    strip.SetTabItems(Items.mid(0, 2));
    QCOMPARE(strip.TabIndex(), 1);
    QCOMPARE(strip.TabCount(), 2);
    QVERIFY(!strip.Tab(0)->Active());
    QVERIFY(!strip.Tab(1)->Active());
    strip.SetTabItems({});
    QCOMPARE(strip.TabIndex(), -1);
    QCOMPARE(strip.TabCount(), 0);
}

void TestTabs::symbols()
{
    TNoxImageList images;
    QImage symbol(12, 10, QImage::Format_RGB32);
    symbol.fill(Qt::magenta);
    symbol.setPixel(6, 5, qRgb(0, 128, 0));
    images.Add(symbol);

    TNoxTabsControl strip;
    strip.resize(400, 24);
    strip.SetImages(&images);
    strip.SetTabItems(Items);
    const QFontMetrics fm(strip.font());
    QCOMPARE(strip.Tab(0)->width(), fm.horizontalAdvance(Items[0]) + 12 + 7);
    QCOMPARE(strip.Tab(1)->width(), fm.horizontalAdvance(Items[1]) + 5);  // no image of that index
    QVERIFY(strip.Tab(1)->Symbol().isNull());
    const QImage image = GrabImage(strip.Tab(0));
    COMPARE_PIXEL(image, 2 + 6, 10 - 5 + 5, qRgb(0, 128, 0), 0);
    QVERIFY(PixelMismatch(image, 2, 5, qRgb(255, 0, 255), 30).size() > 0);  // magenta is transparent
}

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
