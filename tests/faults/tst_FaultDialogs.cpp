// A second program holds the database's write lock while the template save
// dialog saves: the failure is shown, the dialog stays open with what the
// user typed, nothing is written; once the lock is gone the same save works.

#include "StoreDialogTestSupport.h"
#include "StoreTestSupport.h"
#include "TestRecorders.h"

#include "TNoxDsgEdit.h"
#include "Unit_DLG_Vorlage_Save.h"
#include "Unit_Presets.h"
#include "Unit_StoreVorlagen.h"

#include <QtTest>

#include <sqlite3.h>

class TestFaultDialogs : public QObject
{
    Q_OBJECT

private slots:
    void templateSaveWhileAnotherProgramWrites();
};

void TestFaultDialogs::templateSaveWhileAnotherProgramWrites()
{
    TTempDatabase t;
    TDesignData design;
    ApplyPreset(design, 4);
    TMessageRecorder messages;
    TDLG_Vorlage_Save dialog(*t.Db, design);
    ShowDialog(&dialog);
    auto *name = Child<TNoxDsgEdit>(&dialog, QStringLiteral("Edit_Name"));
    name->setText(QStringLiteral("Herbst"));
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Button_Save"))->isEnabled());

    RawConnection other(t.Path);
    QCOMPARE(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts.first().contains(t.Path) && messages.Texts.first().contains(QStringLiteral("gesperrt")),
             qPrintable(messages.Texts.first()));
    QVERIFY(dialog.isVisible());
    QCOMPARE(name->text(), QStringLiteral("Herbst"));
    QVERIFY(!t.Db->IsTransactionOpen());
    QVERIFY(LoadVorlagenList(*t.Db).isEmpty());

    QCOMPARE(other.Exec("ROLLBACK"), SQLITE_OK);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<TVorlageData> list = LoadVorlagenList(*t.Db);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().Name, QStringLiteral("Herbst"));
    TDesignData loaded;
    QVERIFY(LoadVorlage(*t.Db, list.first().Vorlage_ID, loaded));
    QVERIFY(loaded == design);
}

QTEST_MAIN(TestFaultDialogs)
#include "tst_FaultDialogs.moc"
