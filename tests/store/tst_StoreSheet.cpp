#include "../calendar/SheetTestSupport.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The sheet draws what the database holds, through the real source.
class TestStoreSheet : public QObject
{
    Q_OBJECT

private slots:
    void sheetShowsStoredAppointments()
    {
        QTemporaryDir dir;
        auto db = OpenProgramDatabase(dir.filePath(u"Kalender.dbs"_s));
        db->ExecSQL(u"INSERT INTO tab_termine VALUES ('TM00000001','1990-03-10','Geburtstag Jörg',0,1,'clLime'),"
                    "('TM00000002','2026-03-12','Zahnarzt',1,1,'Unsinn'),"
                    "('TM00000003','2025-03-13','Voriges Jahr',1,1,'clRed')"_s);
        const TDesignData design = PlainDesign();
        TProgramOptions options;
        options.UseSamplePhoto = false;
        const TDatabaseAppointmentSource source(*db);
        const TRenderContext context{design, options, &source};
        const QJsonArray ops = SheetOps(context, {QString(), 3, 2026, QString(), 0});

        const int listTop = TMonthGeometry::ForMargin(2).ListTop;
        const QList<QJsonObject> listed = OpsWhere(ops, [&](const QJsonObject &op) {
            return IntOf(op, "x") == 1240 && IntOf(op, "y") >= listTop;
        });
        QStringList texts;
        for (const QJsonObject &op : listed)
            texts.append(TextOf(op));
        QCOMPARE(texts, (QStringList{u"10.03. Geburtstag Jörg"_s, u"12.03. Zahnarzt"_s}));

        const auto dayColors = [&ops](const QString &day) {
            QStringList colors;
            for (const QJsonObject &op : OpsWhere(ops, [&](const QJsonObject &o) { return TextOf(o) == day; }))
                colors.append(op.value(u"color"_s).toString());
            return colors;
        };
        QVERIFY(dayColors(u"10"_s).contains(u"#00FF00"_s));
        QVERIFY(dayColors(u"12"_s).contains(u"#0B35C8"_s)); // unreadable colour: the default
        QVERIFY(!dayColors(u"13"_s).contains(u"#FF0000"_s));
    }
};

QTEST_MAIN(TestStoreSheet)
#include "tst_StoreSheet.moc"
