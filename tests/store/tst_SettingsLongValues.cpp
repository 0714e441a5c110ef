// A value longer than the reader takes is cut so that writing the settings
// and reading them again gives the same design record.

#include "Unit_Settings.h"

#include "Platform_IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsLongValues : public QObject
{
    Q_OBJECT

private slots:
    void cutValueReadsBackTheSame_data();
    void cutValueReadsBackTheSame();
};

void TestSettingsLongValues::cutValueReadsBackTheSame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    const QString a(TIniFile::MaxValueLength - 1, u'a');
    QTest::newRow("cut just after a blank") << a + QStringLiteral(" b") << a;
    QTest::newRow("cut inside a character") << a + QString::fromUtf8("\xF0\x9F\x98\x80") << a;
    QTest::newRow("cut after a whole character") << a.left(a.size() - 1) + QString::fromUtf8("\xF0\x9F\x98\x80x")
                                                 << a.left(a.size() - 1) + QString::fromUtf8("\xF0\x9F\x98\x80");
}

void TestSettingsLongValues::cutValueReadsBackTheSame()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Lumisto.ini"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CONFIG]\nText=" + text.toUtf8() + "\n");
    }
    TSystemInfo system;
    system.PrinterCount = 1;
    TDesignData design;
    TProgramOptions options;
    TWindowPlacement placement;
    LoadSettings(path, design, options, placement, system);
    QCOMPARE(design.CalendarText, read);

    QVERIFY(SaveSettings(path, design, options, placement));
    TDesignData again;
    LoadSettings(path, again, options, placement, system);
    QCOMPARE(again.CalendarText, read);
    QVERIFY(again == design);
}

QTEST_MAIN(TestSettingsLongValues)
#include "tst_SettingsLongValues.moc"
