#include "Unit_Presets.h"

#include <QTest>

class TestPresets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void standardKeepsWhatPresetsNeverTouch();
    void textureNumbers_data();
    void textureNumbers();
    void otherNumbersChangeNothing_data();
    void otherNumbersChangeNothing();
    void swatchTags();
    void tilesShowThePreset_data();
    void tilesShowThePreset();
};

static TDesignData UserDesign()
{
    TDesignData design;
    design.BackPicture = QStringLiteral("/home/anna/wand.jpg");
    design.ShowDaysBack = true;
    design.ShowHolidays = true;
    design.ShowTermine = false;
    design.TexturIndex = 11;
    design.BackAlign = 3;
    design.CalendarText = QStringLiteral("Urlaub");
    design.SmoothWidth = 50;
    return design;
}

void TestPresets::standardKeepsWhatPresetsNeverTouch()
{
    TDesignData design = UserDesign();
    QVERIFY(ApplyPreset(design, 1));
    QVERIFY(design.BackPicture.isEmpty());
    QVERIFY(!design.ShowDaysBack);
    QCOMPARE(design.TexturIndex, 11);
    QCOMPARE(design.ShowHolidays, true);
    QCOMPARE(design.ShowTermine, false);
    QCOMPARE(design.BackAlign, 3);
    QCOMPARE(design.CalendarText, QStringLiteral("Urlaub"));
    QCOMPARE(design.SmoothWidth, 125);
    QCOMPARE(design.ColorHead, RGBColor(0xDA, 0xDA, 0xDB));
    QCOMPARE(design.ColorGra1, RGBColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(design.CalendarFont, QStringLiteral("Arial"));
}

void TestPresets::textureNumbers_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("backMode");
    QTest::addColumn<int>("texture");
    QTest::addColumn<TColor>("colorHoli");
    QTest::addColumn<QString>("font");
    QTest::newRow("7 Dream") << 7 << 2 << 5 << RGBColor(0xFF, 0, 0) << QStringLiteral("Arial");
    QTest::newRow("8 Wave") << 8 << 2 << 7 << RGBColor(0xFF, 0, 0) << QStringLiteral("Arial");
    QTest::newRow("9 Muse") << 9 << 2 << 14 << RGBColor(0xF5, 0x2D, 0x16) << QStringLiteral("Goudy Old Style");
    QTest::newRow("10 Antique: gradient, texture kept for later") << 10 << 1 << 4 << RGBColor(0x96, 0x21, 0x21) << QStringLiteral("Georgia");
    QTest::newRow("2 Sandy leaves the texture") << 2 << 1 << 11 << RGBColor(0x00, 0x60, 0xBF) << QStringLiteral("Arial");
}

void TestPresets::textureNumbers()
{
    QFETCH(int, preset);
    TDesignData design = UserDesign();
    QVERIFY(ApplyPreset(design, preset));
    QTEST(int(design.BackMode), "backMode");
    QTEST(int(design.TexturIndex), "texture");
    QTEST(design.ColorHoli, "colorHoli");
    QTEST(design.CalendarFont, "font");
}

void TestPresets::otherNumbersChangeNothing_data()
{
    QTest::addColumn<int>("preset");
    QTest::newRow("0") << 0;
    QTest::newRow("11") << 11;
    QTest::newRow("-1") << -1;
}

void TestPresets::otherNumbersChangeNothing()
{
    QFETCH(int, preset);
    TDesignData design = UserDesign();
    QVERIFY(!ApplyPreset(design, preset));
    QVERIFY(design == UserDesign());
}

void TestPresets::swatchTags()
{
    const int expected[] = {1, 2, 4, 6, 3, 5, 7, 8, 9, 10};
    for (int tag = 0; tag < 10; ++tag)
        QCOMPARE(PresetForSwatchTag(tag), expected[tag]);
    QCOMPARE(PresetName(3), QStringLiteral("Black"));
}

void TestPresets::tilesShowThePreset_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QColor>("corner");
    QTest::newRow("1 Standard: white page") << 1 << QColor(255, 255, 255);
    QTest::newRow("3 Black: black page") << 3 << QColor(0, 0, 0);
    QTest::newRow("4 Blue") << 4 << QColor(0x00, 0x66, 0x97);
    QTest::newRow("7 Dream: pink texture") << 7 << QColor(0xF2, 0xBB, 0xC9);
}

void TestPresets::tilesShowThePreset()
{
    QFETCH(int, preset);
    QFETCH(QColor, corner);
    TProgramOptions options;
    options.CurrentMonth = 2;
    options.CurrentYear = 2027;
    const QImage tile = PresetTile(preset, QSize(62, 88), options);
    QCOMPARE(tile.size(), QSize(62, 88));
    const QColor found = tile.pixelColor(1, 86);
    QVERIFY2(qAbs(found.red() - corner.red()) < 24 && qAbs(found.green() - corner.green()) < 24
                 && qAbs(found.blue() - corner.blue()) < 24,
             qPrintable(found.name()));
    // The sample photo sits in the upper half.
    QVERIFY(tile.pixelColor(31, 20) != found);
}

QTEST_MAIN(TestPresets)
#include "tst_presets.moc"
