#include "../calendar/SheetTestSupport.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The drawing operations of a month sheet whose appointments come from a
// database holding these rows of tab_termine.
QJsonArray SheetOfRows(const QString &rows, int month, int year)
{
    QTemporaryDir dir;
    auto db = OpenProgramDatabase(dir.filePath(u"Kalender.dbs"_s));
    db->ExecSQL(u"INSERT INTO tab_termine VALUES "_s + rows);
    const TDesignData design = PlainDesign();
    TProgramOptions options;
    options.UseSamplePhoto = false;
    const TDatabaseAppointmentSource source(*db);
    const TRenderContext context{design, options, &source};
    return SheetOps(context, {QString(), month, year, QString(), 0});
}

// The texts of the appointment list, top to bottom.
QStringList ListedTexts(const QJsonArray &ops)
{
    const int listTop = TMonthGeometry::ForMargin(2).ListTop;
    QStringList texts;
    for (const QJsonObject &op :
         OpsWhere(ops, [&](const QJsonObject &o) { return IntOf(o, "x") == 1240 && IntOf(o, "y") >= listTop; }))
        texts.append(TextOf(op));
    return texts;
}

// The colours the day's number was drawn in.
QStringList DayColors(const QJsonArray &ops, const QString &day)
{
    QStringList colors;
    for (const QJsonObject &op : OpsWhere(ops, [&](const QJsonObject &o) { return TextOf(o) == day; }))
        colors.append(op.value(u"color"_s).toString());
    return colors;
}
} // namespace

// The sheet draws what the database holds, through the real source.
class TestStoreSheet : public QObject
{
    Q_OBJECT

private slots:
    void sheetShowsStoredAppointments()
    {
        const QJsonArray ops = SheetOfRows(u"('TM00000001','1990-03-10','Geburtstag Jörg',0,1,'clLime'),"
                                           "('TM00000002','2026-03-12','Zahnarzt',1,1,'Unsinn'),"
                                           "('TM00000003','2025-03-13','Voriges Jahr',1,1,'clRed')"_s,
                                           3, 2026);
        QCOMPARE(ListedTexts(ops), (QStringList{u"10.03. Geburtstag Jörg"_s, u"12.03. Zahnarzt"_s}));
        QVERIFY(DayColors(ops, u"10"_s).contains(u"#00FF00"_s));
        QVERIFY(DayColors(ops, u"12"_s).contains(u"#0B35C8"_s)); // unreadable colour: the default
        QVERIFY(!DayColors(ops, u"13"_s).contains(u"#FF0000"_s));
    }

    // A birthday on 29 February is listed, and its day coloured, on
    // 28 February in a year without that day.
    void leapDayBirthday_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("day");
        // Years whose 28 February is no Sunday, which keeps its own colour.
        QTest::newRow("2026, no leap year") << 2026 << u"28"_s;
        QTest::newRow("2028, leap year") << 2028 << u"29"_s;
        QTest::newRow("2029, no leap year") << 2029 << u"28"_s;
    }
    void leapDayBirthday()
    {
        QFETCH(int, year);
        QFETCH(QString, day);
        const QJsonArray ops = SheetOfRows(u"('TM00000001','2000-02-29','Geburtstag Lea',0,1,'clLime'),"
                                           "('TM00000002','2026-02-27','Elternabend',1,1,'clRed')"_s,
                                           2, year);
        const QStringList texts = ListedTexts(ops);
        QVERIFY2(texts.contains(day + u".02. Geburtstag Lea"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY(DayColors(ops, day).contains(u"#00FF00"_s));
    }
};

QTEST_MAIN(TestStoreSheet)
#include "tst_StoreSheet.moc"
