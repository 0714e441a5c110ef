#include "ControlTestUtils.h"

#include "TEventChange.h"
#include "TNoxMenuDesigner.h"
#include "TNoxPopupMenu.h"
#include "TNoxToolBar.h"

#include <QActionGroup>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TNoxMenuDesigner::TMenuDesign)

namespace {

QIcon RedIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

bool HasColor(const QImage &image, const QRect &area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == color)
                return true;
    return false;
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void schemes_data();
    void schemes();
    void changeLinks();
    void linkedControlsFollowDesign();
    void itemHeights();
    void itemWidthWithShortcut();
    void itemDrawing();
    void checkedRadioItem();
    void checkedSymbolPicture();
    void menuKeyboard();
    void toolBarButtons();
};

void TestMenus::schemes_data()
{
    QTest::addColumn<TNoxMenuDesigner::TMenuDesign>("design");
    QTest::addColumn<QList<QRgb>>("colors");  // Gutter, ItemHoverColor1, ItemDownFrame, ToolBarFrame, CheckedArrow
    QTest::newRow("blue") << TNoxMenuDesigner::mdBLUE << QList<QRgb>{0xEFEFEF, 0xFFFDE8, 0x7A6544, 0x7EA2CE, 0x30337A};
    QTest::newRow("silver") << TNoxMenuDesigner::mdSILVER << QList<QRgb>{0xDDE2E5, 0xEBECEE, 0x7C8A96, 0x9FA9AF, 0x404051};
    QTest::newRow("sand") << TNoxMenuDesigner::mdSAND << QList<QRgb>{0xDEDAC7, 0xDBEBE2, 0x668E74, 0x668E74, 0x000000};
    QTest::newRow("flat") << TNoxMenuDesigner::mdFLAT << QList<QRgb>{0xEFEFEF, 0xC0DCF3, 0x91C9F7, 0x7EA2CE, 0x00156E};
    QTest::newRow("modern") << TNoxMenuDesigner::mdMODERN << QList<QRgb>{0xF1F1F1, 0xDADADA, 0xCDCDCD, 0xCDCDCD, 0x333333};
    QTest::newRow("office") << TNoxMenuDesigner::mdOFFICE << QList<QRgb>{0xF1F1F1, 0xD5E1F0, 0xBFD2E8, 0xBFD2E8, 0x333333};
    QTest::newRow("windows 10") << TNoxMenuDesigner::mdWINDOWS10 << QList<QRgb>{0xF1F1F1, 0xFECB6F, 0xFFA500, 0x2B2B2B, 0x2B2B2B};
}

void TestMenus::schemes()
{
    QFETCH(TNoxMenuDesigner::TMenuDesign, design);
    QFETCH(QList<QRgb>, colors);
    TNoxMenuDesigner designer;
    designer.SetMenuDesign(design);
    QCOMPARE(designer.MenuDesign(), design);
    const TMenuColors &c = designer.MenuColors();
    const TMenuColors::TRole roles[] = {TMenuColors::GutterColor, TMenuColors::ItemHoverColor1, TMenuColors::ItemDownFrame,
                                        TMenuColors::ToolBarFrame, TMenuColors::CheckedArrow};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(c.Color(roles[i]).rgb() & 0xFFFFFF, colors[i]);
}

void TestMenus::changeLinks()
{
    TNoxMenuDesigner designer;
    QStringList calls;
    TEventChange first([&](TNoxMenuDesigner *) { calls << u"first"_s; });
    auto second = std::make_unique<TEventChange>([&](TNoxMenuDesigner *) { calls << u"second"_s; });
    connect(&designer, &TNoxMenuDesigner::OnChange, &designer, [&] { calls << u"designer"_s; });
    first.Attach(&designer);
    second->Attach(&designer);
    QCOMPARE(calls, (QStringList{u"first"_s, u"second"_s}));  // each takes the colours at once

    calls.clear();
    designer.SetMenuDesign(TNoxMenuDesigner::mdSAND);
    QCOMPARE(calls, (QStringList{u"first"_s, u"second"_s, u"designer"_s}));

    calls.clear();
    second.reset();  // a dying link leaves the designer
    designer.SetMenuColors(TNoxMenuDesigner::SchemeColors(TNoxMenuDesigner::mdFLAT));
    QCOMPARE(calls, (QStringList{u"first"_s, u"designer"_s}));
    QCOMPARE(designer.MenuColors(), TNoxMenuDesigner::SchemeColors(TNoxMenuDesigner::mdFLAT));
}

void TestMenus::linkedControlsFollowDesign()
{
    TNoxMenuDesigner designer;
    designer.SetMenuDesign(TNoxMenuDesigner::mdSILVER);
    TNoxToolBar bar;
    bar.resize(200, 30);
    TNoxPopupMenu menu;
    const TMenuColors blue = TNoxMenuDesigner::SchemeColors(TNoxMenuDesigner::mdBLUE);
    QCOMPARE(bar.MenuColors().Color(TMenuColors::ToolBarBackColor), QColor(0xBFDBFF));
    bar.SetMenuDesigner(&designer);
    menu.SetMenuDesigner(&designer);
    QCOMPARE(GrabImage(&bar).pixel(100, 10) & 0xFFFFFF, 0xDDE2E5u);

    designer.SetMenuDesign(TNoxMenuDesigner::mdWINDOWS10);
    const TMenuColors win10 = designer.MenuColors();
    const QImage image = GrabImage(&bar);
    COMPARE_PIXEL(image, 100, 10, 0xF1F1F1, 0);
    COMPARE_PIXEL(image, 100, 29, 0x2B2B2B, 0);  // bottom line in ToolBarFrame
    QVERIFY(PixelMismatch(image, 100, 0, 0x2B2B2B).size() > 0);  // no top line by default

    // Each control copies only its own colours.
    for (auto role : {TMenuColors::GutterColor, TMenuColors::ItemHoverFrame, TMenuColors::CheckedArrow})
        QCOMPARE(menu.MenuColors().Color(role), win10.Color(role));
    QCOMPARE(menu.MenuColors().Color(TMenuColors::ItemDownColor1), blue.Color(TMenuColors::ItemDownColor1));
    QCOMPARE(menu.MenuColors().Color(TMenuColors::ToolBarBackColor), blue.Color(TMenuColors::ToolBarBackColor));
    for (auto role : {TMenuColors::LineColor, TMenuColors::ItemFontColor, TMenuColors::ItemFontDisabled,
                      TMenuColors::ItemDownFrame, TMenuColors::ToolBarFrame})
        QCOMPARE(bar.MenuColors().Color(role), win10.Color(role));
    QCOMPARE(bar.MenuColors().Color(TMenuColors::GutterColor), blue.Color(TMenuColors::GutterColor));
    QCOMPARE(bar.MenuColors().Color(TMenuColors::ItemHintColor), blue.Color(TMenuColors::ItemHintColor));

    bar.SetMenuDesigner(nullptr);
    designer.SetMenuDesign(TNoxMenuDesigner::mdSAND);
    QCOMPARE(bar.MenuColors().Color(TMenuColors::ToolBarBackColor), QColor(0xF1F1F1));
}

void TestMenus::itemHeights()
{
    TNoxPopupMenu menu;
    QAction *plain = menu.addAction(u"&Öffnen"_s);
    QAction *hinted = menu.addAction(u"&Speichern"_s);
    hinted->setStatusTip(u"Die Vorlage speichern"_s);
    QAction *separator = menu.addSeparator();
    QAction *shortcut = menu.addAction(u"&Drucken"_s);
    shortcut->setShortcut(QKeySequence(u"Ctrl+P"_s));
    menu.adjustSize();

    QFont bold = menu.font();
    bold.setBold(true);
    const int captionHeight = QFontMetrics(bold).height();
    const int hintHeight = QFontMetrics(menu.font()).height();
    QCOMPARE(menu.actionGeometry(plain).height(), captionHeight + 8);
    QCOMPARE(menu.actionGeometry(hinted).height(), captionHeight + hintHeight + 8);
    QCOMPARE(menu.actionGeometry(separator).height(), 4);
    QCOMPARE(menu.actionGeometry(shortcut).height(), captionHeight + 8);

    menu.SetShowItemHint(false);
    menu.adjustSize();
    QCOMPARE(menu.actionGeometry(hinted).height(), captionHeight + 8);
}

void TestMenus::itemDrawing()
{
    TNoxPopupMenu menu;
    QAction *first = menu.addAction(u"Bild"_s);
    QAction *separator = menu.addSeparator();
    QAction *second = menu.addAction(u"Text"_s);
    second->setEnabled(false);
    menu.adjustSize();
    const TMenuColors &c = menu.MenuColors();
    const QRgb gutter = c.Color(TMenuColors::GutterColor).rgb() & 0xFFFFFF;
    const QRgb back = c.Color(TMenuColors::ItemBackColor).rgb() & 0xFFFFFF;
    const QRgb line = c.Color(TMenuColors::LineColor).rgb() & 0xFFFFFF;

    QImage image = GrabImage(&menu);
    const QRect r = menu.actionGeometry(first);
    const int L = r.left();
    COMPARE_PIXEL(image, L + 10, r.center().y(), gutter, 0);
    COMPARE_PIXEL(image, L + 26, r.center().y(), line, 0);
    COMPARE_PIXEL(image, r.right() - 3, r.center().y(), back, 0);

    const QRect s = menu.actionGeometry(separator);
    const int lineY = s.bottom() + 1 - 3;
    COMPARE_PIXEL(image, L + 36, lineY, line, 0);
    COMPARE_PIXEL(image, s.right(), lineY, line, 0);
    COMPARE_PIXEL(image, L + 33, lineY, back, 0);
    COMPARE_PIXEL(image, L + 10, lineY, gutter, 0);
    COMPARE_PIXEL(image, L + 36, lineY - 1, back, 0);

    // Disabled caption in ItemFontDisabled.
    const QRect d = menu.actionGeometry(second);
    QVERIFY(HasColor(image, d.adjusted(37, 0, 0, 0), c.Color(TMenuColors::ItemFontDisabled).rgb() & 0xFFFFFF));
    QVERIFY(!HasColor(image, d.adjusted(37, 0, 0, 0), c.Color(TMenuColors::ItemFontColor).rgb() & 0xFFFFFF));

    // The highlighted item: frame around, bands inside.
    menu.setActiveAction(first);
    image = GrabImage(&menu);
    const int M = r.top() + r.height() / 2;
    const int x = L + 30;  // between the gutter and the caption
    COMPARE_PIXEL(image, x, r.top(), c.Color(TMenuColors::ItemHoverFrame).rgb(), 0);
    COMPARE_PIXEL(image, x, r.bottom() - 1, c.Color(TMenuColors::ItemHoverFrame).rgb(), 0);
    COMPARE_PIXEL(image, x, M, c.Color(TMenuColors::ItemHoverColor3).rgb(), 0);
    COMPARE_PIXEL(image, x, M - 1, c.Color(TMenuColors::ItemHoverColor2).rgb(), 0);
}

void TestMenus::checkedRadioItem()
{
    TNoxPopupMenu menu;
    auto *group = new QActionGroup(&menu);
    QAction *radio = menu.addAction(RedIcon(), u"Hochformat"_s);
    radio->setCheckable(true);
    radio->setActionGroup(group);
    radio->setChecked(true);
    QAction *plain = menu.addAction(RedIcon(), u"Querformat"_s);
    menu.adjustSize();
    const TMenuColors &c = menu.MenuColors();
    const QImage image = GrabImage(&menu);

    const QRect r = menu.actionGeometry(radio);
    const QRect box(r.left() + 4, r.top() + 2, 16, 16);
    COMPARE_PIXEL(image, box.left(), box.top() + 8, c.Color(TMenuColors::CheckedFrame).rgb(), 0);
    COMPARE_PIXEL(image, box.right(), box.top() + 8, c.Color(TMenuColors::CheckedFrame).rgb(), 0);
    COMPARE_PIXEL(image, box.left() + 7, box.top() + 11, c.Color(TMenuColors::CheckedArrow).rgb(), 0);
    COMPARE_PIXEL(image, box.left() + 2, box.top() + 2, c.Color(TMenuColors::CheckedColor).rgb(), 8);
    QVERIFY(!HasColor(image, box, 0xFF0000));  // its image is not drawn
    const QRect p = menu.actionGeometry(plain);
    COMPARE_PIXEL(image, p.left() + 4 + 8, p.top() + 2 + 8, 0xFF0000, 0);  // an unchecked item shows its image
}

void TestMenus::checkedSymbolPicture()
{
    QImage symbol(16, 16, QImage::Format_RGB32);
    symbol.fill(Qt::magenta);  // the corner colour is transparent
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            symbol.setPixel(x, y, qRgb(0, 0, 200));

    TNoxPopupMenu menu;
    menu.SetCheckedSymbol(symbol);
    QAction *on = menu.addAction(u"An"_s);
    on->setCheckable(true);
    on->setChecked(true);
    QAction *off = menu.addAction(u"Aus"_s);
    off->setCheckable(true);
    off->setChecked(true);
    off->setEnabled(false);
    menu.adjustSize();
    const QImage image = GrabImage(&menu);
    const QRgb gutter = menu.MenuColors().Color(TMenuColors::GutterColor).rgb();
    const int gray = (28 * 200) >> 8;

    const QRect r = menu.actionGeometry(on);
    COMPARE_PIXEL(image, r.left() + 4 + 8, r.top() + 2 + 8, qRgb(0, 0, 200), 0);
    COMPARE_PIXEL(image, r.left() + 4 + 1, r.top() + 2 + 1, gutter, 0);  // no magenta
    const QRect d = menu.actionGeometry(off);
    COMPARE_PIXEL(image, d.left() + 4 + 8, d.top() + 2 + 8, qRgb(gray, gray, gray), 0);
    COMPARE_PIXEL(image, d.left() + 4 + 1, d.top() + 2 + 1, gutter, 0);
}

void TestMenus::menuKeyboard()
{
    TNoxPopupMenu menu;
    QAction *open = menu.addAction(u"&Öffnen"_s);
    QAction *save = menu.addAction(u"&Speichern"_s);
    menu.addSeparator();
    QAction *print = menu.addAction(u"&Drucken"_s);
    QSignalSpy triggered(&menu, &QMenu::triggered);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), open);
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), save);
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), print);  // the separator is skipped
    QTest::keyClick(&menu, Qt::Key_S);  // access key
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), save);
}

void TestMenus::toolBarButtons()
{
    TNoxToolBar bar;
    bar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *open = bar.addAction(u"Öffnen"_s);
    QAction *separator = bar.addSeparator();
    bar.addAction(u"Drucken"_s);
    bar.resize(300, 50);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const TMenuColors &c = bar.MenuColors();
    const QRgb back = c.Color(TMenuColors::ToolBarBackColor).rgb();

    QCOMPARE(bar.widgetForAction(separator)->width(), 7);
    const QRect sep = bar.widgetForAction(separator)->geometry();
    QImage image = GrabImage(&bar);
    COMPARE_PIXEL(image, sep.left() + 3, sep.center().y(), c.Color(TMenuColors::ToolBarFrame).rgb(), 0);
    COMPARE_PIXEL(image, sep.left() + 4, sep.center().y(), 0xFFFFFF, 0);

    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(open));
    QVERIFY(button);
    // A resting button is the bar's colour, frame included.
    image = GrabImage(button);
    COMPARE_PIXEL(image, 0, button->height() / 2, back, 0);
    COMPARE_PIXEL(image, button->width() / 2, 1, back, 0);

    button->setAttribute(Qt::WA_UnderMouse, true);
    image = GrabImage(button);
    COMPARE_PIXEL(image, 0, button->height() / 2, c.Color(TMenuColors::ItemHoverFrame).rgb(), 0);
    COMPARE_PIXEL(image, 3, 1 + (button->height() - 2) / 2, c.Color(TMenuColors::ItemHoverColor3).rgb(), 0);

    button->setDown(true);
    image = GrabImage(button);
    COMPARE_PIXEL(image, 0, button->height() / 2, c.Color(TMenuColors::ItemDownFrame).rgb(), 0);
    COMPARE_PIXEL(image, 3, (button->height() - 2) / 2 + 1, c.Color(TMenuColors::ItemDownColor3).rgb(), 0);
    // The face starts one pixel down, so the bar's bottom line stays visible below the button.
    image = GrabImage(&bar);
    const QRect g = button->geometry();
    COMPARE_PIXEL(image, g.left() + 3, g.top() + 1, c.Color(TMenuColors::ItemDownFrame).rgb(), 0);
    if (g.bottom() == bar.height() - 1)
        COMPARE_PIXEL(image, g.left() + 3, g.bottom(), c.Color(TMenuColors::ToolBarFrame).rgb(), 0);
    else
        COMPARE_PIXEL(image, g.left() + 3, g.bottom(), back, 0);
}

void TestMenus::itemWidthWithShortcut()
{
    // Width: bold caption + shortcut + 8, plus 34 and the desktop's check-mark
    // allowance of 15 — the shortcut counted once.
    TNoxPopupMenu menu;
    QAction *open = menu.addAction(u"Öffnen"_s);
    open->setShortcut(QKeySequence(u"Ctrl+O"_s));
    menu.addAction(u"Schließen"_s);
    menu.adjustSize();
    QFont bold = menu.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int expected = metrics.horizontalAdvance(u"Öffnen"_s)
        + metrics.horizontalAdvance(open->shortcut().toString(QKeySequence::NativeText)) + 8 + 34 + 15;
    QVERIFY2(qAbs(menu.actionGeometry(open).width() - expected) <= 2,
             qPrintable(u"%1 instead of %2"_s.arg(menu.actionGeometry(open).width()).arg(expected)));
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
