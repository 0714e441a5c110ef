#include "DrawListItem.h"
#include "NoxFontList.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestListItem : public QObject
{
    Q_OBJECT

private slots:
    void entriesLookTheSameInListsAndCombos();
    void fontNamesAreReadable_data();
    void fontNamesAreReadable();
};

namespace {
// Counts the pixels of one colour in a row band of the picture.
int CountColor(const QImage &image, const QRect &band, QRgb color)
{
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}
} // namespace

void TestListItem::entriesLookTheSameInListsAndCombos()
{
    QListWidget list;
    list.addItems({u"Urlaub 2026"_s, u"Familie"_s});
    SetListItemPainter(&list);
    list.resize(200, 80);
    list.setCurrentRow(1);
    list.show();
    const QRect selected = list.visualItemRect(list.item(1));
    const QRect plain = list.visualItemRect(list.item(0));
    const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The selected entry is grey with white text; the other white with black text, nothing else in between.
    QVERIFY(CountColor(image, selected, qRgb(138, 150, 158)) > selected.width() * selected.height() / 2);
    QVERIFY(CountColor(image, selected, qRgb(255, 255, 255)) > 5);
    QVERIFY(CountColor(image, plain, qRgb(255, 255, 255)) > plain.width() * plain.height() / 2);
    QVERIFY(CountColor(image, plain, qRgb(0, 0, 0)) > 5);
    QCOMPARE(CountColor(image, plain, qRgb(138, 150, 158)), 0);
    // Text starts two pixels in: the first two columns stay background.
    for (int y = selected.top(); y <= selected.bottom(); ++y)
        QCOMPARE(image.pixel(selected.left() + 1, y), qRgb(138, 150, 158));

    QComboBox combo;
    SetListItemPainter(&combo);
    QVERIFY(qobject_cast<TListItemDelegate *>(combo.itemDelegate()));
    QWidget other;
    SetListItemPainter(&other); // left alone, no crash
}

void TestListItem::fontNamesAreReadable_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("ownFace");
    QTest::newRow("a text font in its own face") << u"DejaVu Sans"_s << true;
    QTest::newRow("a symbol font in a face with letters") << u"Standard Symbols PS"_s << false;
}

// A font list shows each name in its face, but a symbol font's name would be pictures, not letters.
void TestListItem::fontNamesAreReadable()
{
    QFETCH(QString, family);
    QFETCH(bool, ownFace);
    // Fonts of several foundries are listed as "Name [foundry]".
    const QStringList families = QFontDatabase::families();
    QVERIFY2(std::any_of(families.begin(), families.end(),
                         [&](const QString &f) { return f == family || f.startsWith(family + u" ["_s); }),
             qPrintable(family + u" is missing: scripts/install-deps.sh --test installs it"_s));
    const QFont face = FontListItemFont(family);
    QCOMPARE(face.family() == family, ownFace);
    QVERIFY(QFontDatabase::writingSystems(QFontInfo(face).family()).contains(QFontDatabase::Latin));
    QCOMPARE(FontItemHeight(family), QFontMetrics(face).height() + 2);
}

QTEST_MAIN(TestListItem)
#include "tst_listitem.moc"
