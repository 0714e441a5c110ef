#include "SheetTestSupport.h"
#include "Unit_Fonts.h"
#include "Unit_TitlePage.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
enum class TRenderer { MonthSheet, TitlePage };

// The page drawn with the font name into a page picture, as the windows
// keep it, then replayed into the recorder.
QJsonArray PageOps(TRenderer renderer, const QString &fontName)
{
    TDesignData design = PlainDesign();
    design.CalendarFont = fontName;
    TProgramOptions options;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    QPicture page;
    {
        QPainter painter(&page);
        if (renderer == TRenderer::MonthSheet) {
            DrawMonthSheet(painter, context, QString(), 10, 2027, u"Bildtext"_s, 0);
        } else {
            TTitlePageData title;
            title.Title = u"Unser Jahr"_s;
            title.SubTitle = u"Gestaltet mit Nox Lumisto"_s;
            title.Credit = u"Fotos: Familie"_s;
            title.FontName = fontName;
            DrawTitlePage(painter, context, title, 0);
        }
    }
    TLayoutRecorder recorder(QSize(PageWidth, PageHeight));
    {
        QPainter painter(&recorder);
        ReplayPage(painter, page);
    }
    return recorder.Ops();
}

// Text, family and advance width of every text drawn.
QStringList Texts(const QJsonArray &ops)
{
    QStringList texts;
    for (const QJsonObject &op : OpsOfKind(ops, u"text"_s))
        texts << u"%1 | %2 | %3"_s.arg(TextOf(op), op.value(u"font"_s).toObject().value(u"family"_s).toString())
                     .arg(IntOf(op, "w"));
    return texts;
}
} // namespace

Q_DECLARE_METATYPE(TRenderer)

class TestFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unusableNamesDrawInArial_data();
    void unusableNamesDrawInArial();
    void installedNamesStay_data();
    void installedNamesStay();
};

void TestFonts::unusableNamesDrawInArial_data()
{
    QTest::addColumn<TRenderer>("renderer");
    QTest::addColumn<QString>("fontName");
    const QList<QPair<const char *, QString>> names = {
        {"empty", QString()},
        {"blanks", u"   "_s},
        {"control characters", u"Ar\x01ial\t\n"_s},
        {"300 characters", QString(300, u'W')},
        {"not installed", u"Foo Nicht Installiert"_s},
    };
    for (const auto &[tag, name] : names) {
        QTest::addRow("month sheet, %s", tag) << TRenderer::MonthSheet << name;
        QTest::addRow("title page, %s", tag) << TRenderer::TitlePage << name;
    }
}

void TestFonts::unusableNamesDrawInArial()
{
    QFETCH(TRenderer, renderer);
    QFETCH(QString, fontName);
    QCOMPARE(InstalledFontOrArial(fontName), u"Arial"_s);
    // Same texts in the same places and widths as the page drawn in Arial.
    const QStringList texts = Texts(PageOps(renderer, fontName));
    QVERIFY(texts.size() >= 3);
    QCOMPARE(texts, Texts(PageOps(renderer, u"Arial"_s)));
    for (const QString &text : texts)
        QVERIFY2(text.contains(u"| Arial |"_s), qPrintable(text));
}

void TestFonts::installedNamesStay_data()
{
    QTest::addColumn<TRenderer>("renderer");
    QTest::newRow("month sheet") << TRenderer::MonthSheet;
    QTest::newRow("title page") << TRenderer::TitlePage;
}

void TestFonts::installedNamesStay()
{
    QFETCH(TRenderer, renderer);
    const QString serif = u"Liberation Serif"_s;
    QVERIFY2(IsFontInstalled(serif), "fonts-liberation is part of the install");
    const QStringList texts = Texts(PageOps(renderer, serif));
    QVERIFY(!texts.isEmpty());
    for (const QString &text : texts)
        QVERIFY2(text.contains(u"| Liberation Serif |"_s), qPrintable(text));
    QVERIFY(texts != Texts(PageOps(renderer, u"Arial"_s)));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
