#include "LumistoError.h"
#include "FileBytes.h"
#include "MessageChecks.h"
#include "StoreTestSupport.h"
#include "Unit_Codepage.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"
#include "Unit_StoreTermine.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// A write loop for the crash test: prints each identifier once committed.
int WriteAppointmentsForever(const QString &path)
{
    auto db = OpenProgramDatabase(path);
    for (int i = 0;; ++i) {
        TTerminData termin;
        termin.Datum = u"01.01.2026"_s;
        termin.Anlass = u"Grüße "_s + QString::number(i);
        termin.Aktiv = true;
        if (!SaveTermin(*db, termin))
            return 2;
        std::printf("%s\n", termin.Termin_ID.toLatin1().constData());
        std::fflush(stdout);
    }
}

// Holds an exclusive lock on the file until a line arrives on standard input,
// or, when brief, for a moment only.
int HoldExclusiveLock(const QString &path, bool brief)
{
    RawConnection raw(path);
    if (raw.Exec("BEGIN EXCLUSIVE") != SQLITE_OK)
        return 2;
    std::printf("locked\n");
    std::fflush(stdout);
    if (brief) {
        QThread::msleep(300);
    } else {
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 2;
    }
    return raw.Exec("COMMIT") == SQLITE_OK ? 0 : 2;
}

// On a small disk: saves appointments until the disk is full, then prints
// the error, whether the file is still sound and how many rows it holds.
int FillDisk(const QString &path)
{
    std::printf("helper\n");
    int saved = 0;
    try {
        auto db = OpenProgramDatabase(path);
        for (;; ++saved)
            ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID, Anlass) VALUES ('TM%1', '%2')"_s.arg(saved).arg(
                QString(900, u'x'))});
    } catch (const EDatabaseError &error) {
        RawConnection raw(path);
        const QList<QByteArray> check = raw.Column("PRAGMA integrity_check");
        const QList<QByteArray> rows = raw.Column("SELECT count(*) FROM tab_termine");
        std::printf("%d\n%s\n%s\n%s\n", int(error.Fault()), check.value(0).constData(),
                    rows.value(0).constData(), error.Message().toUtf8().constData());
        return QByteArray::number(saved) == rows.value(0) ? 3 : 4;
    }
}

// A German message for the user: the file's path, no English word.
#define VERIFY_GERMAN_MESSAGE(message, path)                                                              \
    do {                                                                                                   \
        QVERIFY2((message).contains(QDir::toNativeSeparators(path)), qPrintable(message));               \
        QVERIFY2(EnglishWordIn(message).isEmpty(), qPrintable(message));                                  \
    } while (false)

QString Errortext(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ELumistoError &e) {
        return e.Message();
    }
    return QString();
}
} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FPath;

    int CountTermine(TSQLiteDatabase &db)
    {
        return db.GetTable(u"SELECT * FROM tab_termine"_s).Count();
    }

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FPath = FDir->filePath(u"Kalender.dbs"_s);
    }

    void windows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("umlauts and sharp s") << u"Grüße"_s << QByteArray("Gr\xFC\xDF" "e") << u"Grüße"_s;
        QTest::newRow("euro and quotes") << u"€ „x“"_s << QByteArray("\x80 \x84x\x93") << u"€ „x“"_s;
        QTest::newRow("outside the code page") << u"Łódź"_s << QByteArray("?\xF3" "d?") << u"?ód?"_s;
        QTest::newRow("beyond the basic plane") << u"a😀b"_s << QByteArray("a?b") << u"a?b"_s;
    }

    void windows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QCOMPARE(ToWindows1252(text), bytes);
        QCOMPARE(FromWindows1252(bytes), readBack);

        // Through the database: the file holds exactly those bytes.
        auto db = OpenProgramDatabase(FPath);
        ExecWrite(*db, {u"INSERT INTO tab_archive (Archiv_ID,Name,Liste) VALUES ('AV1',"_s
                        + SqlQuote(text) + u",'')"_s});
        RawConnection raw(FPath);
        QCOMPARE(raw.Column("SELECT Name FROM tab_archive"), QList<QByteArray>{bytes});
        QCOMPARE(db->GetTable(u"SELECT Name FROM tab_archive"_s).FieldAsString(0), readBack);
    }

    void earlierProgramsFileReadsBack()
    {
        {
            RawConnection raw(FPath);
            QCOMPARE(raw.Exec("CREATE TABLE tab_termine (Termin_ID VARCHAR(10) PRIMARY KEY,"
                              "Datum DATE,Anlass VARCHAR(100),Einmal TINYINT,Aktiv TINYINT)"),
                     SQLITE_OK);
            QCOMPARE(raw.Exec("INSERT INTO tab_termine VALUES "
                              "('TM00000001','2026-03-14','Gr\xFC\xDF" "e an M\xFCller',1,1)"),
                     SQLITE_OK);
        }
        auto db = OpenProgramDatabase(FPath);
        TDatabaseAppointmentSource source(*db);
        const TAppointmentList list = source.LoadMonthAppointments(3, 2026);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().Text, u"14.03. Grüße an Müller"_s);
        // The colour column was added by the upgrade; its NULL is the default.
        QCOMPARE(list.first().Data.Farbe, DefaultTerminColor);
    }

    void colorText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<quint32>("color");
        QTest::newRow("upper case name") << u"CLWHITE"_s << true << 0xFFFFFFu;
        QTest::newRow("lower case name") << u"clwhite"_s << true << 0xFFFFFFu;
        QTest::newRow("hex") << u"$00FFFFFF"_s << true << 0xFFFFFFu;
        QTest::newRow("lower hex") << u"$00c8350b"_s << true << 0xC8350Bu;
        QTest::newRow("decimal") << u"16777215"_s << true << 0xFFFFFFu;
        QTest::newRow("system colour") << u"clBtnFace"_s << true << 0xFF00000Fu;
        QTest::newRow("garbage") << u"blau"_s << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
        QTest::newRow("dollar alone") << u"$"_s << false << 0u;
        QTest::newRow("nine hex digits") << u"$100000000"_s << false << 0u;
    }

    void colorText()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(quint32, color);
        const auto read = TryStringToColor(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, color);
        else
            QVERIFY_THROWS_EXCEPTION(ELumistoError, StringToColor(text));
    }

    void colorWrite_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("white") << quint32(RGBColor(255, 255, 255)) << u"clWhite"_s;
        QTest::newRow("grey") << quint32(RGBColor(128, 128, 128)) << u"clGray"_s;
        QTest::newRow("appointment default") << quint32(RGBColor(11, 53, 200)) << u"$00C8350B"_s;
        QTest::newRow("head default") << quint32(RGBColor(218, 218, 219)) << u"$00DBDADA"_s;
    }

    void colorWrite()
    {
        QFETCH(quint32, color);
        QFETCH(QString, text);
        QCOMPARE(ColorToString(color), text);
        QCOMPARE(StringToColor(text), color);
    }

    void lineList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("CR LF") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("mixed") << u"a\rb\nc\r\nd"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("empty lines") << u"\r\n\r\nx\r\n"_s << QStringList{QString(), QString(), u"x"_s};
    }

    void lineList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLineList(text), lines);
        QCOMPARE(SplitLineList(JoinLineList(lines)), lines);
    }

    void fieldKinds()
    {
        RawConnection raw(FPath);
        QCOMPARE(raw.Exec("CREATE TABLE t (i INTEGER, f TINYINT, d DATE, r REAL, s TEXT);"
                          "INSERT INTO t VALUES (42, 1, '2026-03-14', 1.5, NULL);"
                          "INSERT INTO t VALUES ('x', 'true', NULL, 2, 'Anlass');"),
                 SQLITE_OK);
        TSQLiteDatabase db(FPath);
        TSQLiteTable table = db.GetTable(u"SELECT i, f, d, r, s, i + 1 AS Computed FROM t"_s);
        QCOMPARE(table.Count(), 2);
        const auto row = [&table] {
            QStringList values;
            for (int c = 0; c < table.ColumnCount(); ++c)
                values.append(table.FieldAsString(c));
            return values;
        };
        QCOMPARE(row(), (QStringList{u"42"_s, u"1"_s, u"2026-03-14"_s, u"1,5"_s, QString(), u"43"_s}));
        table.Next();
        QCOMPARE(row(), (QStringList{u"x"_s, u"true"_s, QString(), u"2"_s, u"Anlass"_s, u"1"_s}));
        QCOMPARE(table.GetFieldIndex(u"COMPUTED"_s), 5);
        QCOMPARE(Errortext([&table] { table.GetFieldIndex(u"Nope"_s); }),
                 u"Die Spalte \"Nope\" fehlt im Ergebnis der Abfrage."_s);
        // No rows, no columns.
        const TSQLiteTable empty = db.GetTable(u"SELECT i FROM t WHERE 0"_s);
        QCOMPARE(empty.ColumnCount(), 0);
        QVERIFY(empty.Eof());
    }

    void newId_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << QStringList() << u"TM00000001"_s;
        QTest::newRow("gap stays") << QStringList{u"TM00000001"_s, u"TM00000007"_s} << u"TM00000008"_s;
        QTest::newRow("nine digits") << QStringList{u"TM99999999"_s} << u"TM100000000"_s;
    }

    void newId()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        auto db = OpenProgramDatabase(FPath);
        for (const QString &id : existing)
            ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ("_s + SqlQuote(id) + u')'});
        QCOMPARE(GetNewID(*db, u"TM"_s, u"tab_termine"_s, u"Termin_ID"_s), expected);
        // The highest number is used again once its row is gone.
        ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ("_s + SqlQuote(expected) + u')'});
        ExecWrite(*db, {u"DELETE FROM tab_termine WHERE Termin_ID="_s + SqlQuote(expected)});
        QCOMPARE(GetNewID(*db, u"TM"_s, u"tab_termine"_s, u"Termin_ID"_s), expected);
        QCOMPARE(GetNewID(*db, u"XX"_s, u"tab_fehlt"_s, u"X_ID"_s), QString());
    }

    void createTablesSchemaText()
    {
        auto db = OpenProgramDatabase(FPath);
        RawConnection raw(FPath);
        QCOMPARE(raw.Column("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
                 (QList<QByteArray>{"tab_termine", "tab_projekte", "tab_vorlagen", "tab_cover",
                                    "tab_archive"}));
        QCOMPARE(raw.Column("SELECT sql FROM sqlite_master WHERE name='tab_termine'"),
                 QList<QByteArray>{"CREATE TABLE tab_termine (\r\nTermin_ID VARCHAR(10) PRIMARY KEY\r\n"
                                   ",Datum DATE\r\n,Anlass VARCHAR(100)\r\n,Einmal TINYINT\r\n"
                                   ",Aktiv TINYINT\r\n,Farbe VARCHAR(10)\r\n)"});
        QCOMPARE(raw.Column("SELECT sql FROM sqlite_master WHERE name='tab_archive'"),
                 QList<QByteArray>{"CREATE TABLE tab_archive (\r\nArchiv_ID VARCHAR(10) PRIMARY KEY\r\n"
                                   ",Name VARCHAR(100)\r\n,Liste TEXT\r\n)"});
        QCOMPARE(raw.Column("SELECT count(*) FROM pragma_table_info('tab_vorlagen')"),
                 QList<QByteArray>{"31"});
    }

    void createTablesKeepsOthersAndReportsFailures()
    {
        {
            RawConnection raw(FPath);
            // A table under another case of its name, and a view in a table's place.
            QCOMPARE(raw.Exec("CREATE TABLE TAB_TERMINE (Termin_ID VARCHAR(10) PRIMARY KEY, Datum DATE);"
                              "CREATE VIEW tab_cover AS SELECT 1;"),
                     SQLITE_OK);
        }
        TMessageRecorder messages;
        TSQLiteDatabase db(FPath);
        QVERIFY(!CreateTables(db));
        QCOMPARE(messages.Texts.size(), 1);
        // The names of the tables, then why the first one failed, with the file.
        QCOMPARE(messages.Texts.first(),
                 u"Fehler beim Erstellen folgender Tabellen:\n\n\"Cover\"\r\n\nDie Datenbank \"%1\" meldet einen "
                 "Fehler (Fehlercode 1)."_s.arg(FPath));
        QVERIFY(db.TableExists(u"tab_archive"_s));
        RawConnection raw(FPath);
        QCOMPARE(raw.Column("SELECT name FROM sqlite_master WHERE lower(name)='tab_termine'"),
                 QList<QByteArray>{"TAB_TERMINE"});
        // The upgrade adds the colour column to the table it found.
        QVERIFY(AddColumn(db, u"tab_termine"_s, u"Farbe"_s, u"VARCHAR(10)"_s));
        QVERIFY(AddColumn(db, u"tab_termine"_s, u"FARBE"_s, u"VARCHAR(10)"_s));
        QCOMPARE(raw.Column("SELECT name FROM pragma_table_info('tab_termine')"),
                 (QList<QByteArray>{"Termin_ID", "Datum", "Farbe"}));
        QVERIFY(!AddColumn(db, u"tab_fehlt"_s, u"Farbe"_s, u"VARCHAR(10)"_s));
    }

    void errorText()
    {
        TSQLiteDatabase db(FPath);
        const QString syntax = Errortext([&db] { db.ExecSQL(u"SELEC 1"_s); });
        QCOMPARE(syntax, u"Die Datenbank \"%1\" meldet einen Fehler (Fehlercode 1)."_s.arg(FPath));
        QVERIFY(Errortext([&db] { db.ExecSQL(u"  "_s); }).contains(u"ist leer"_s));
        db.BeginTransaction();
        const QString twice = Errortext([&db] { db.BeginTransaction(); });
        VERIFY_GERMAN_MESSAGE(twice, FPath);
        db.Rollback();
        QVERIFY(!db.IsTransactionOpen());
    }

    void missingTableOrColumnInAStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("missing");
        QTest::newRow("table") << u"SELECT * FROM tab_cover"_s << u"Die Tabelle \"tab_cover\" fehlt."_s;
        QTest::newRow("column") << u"SELECT Titel FROM tab_termine"_s << u"Die Spalte \"Titel\" fehlt."_s;
        QTest::newRow("insert column") << u"INSERT INTO tab_termine (Titel) VALUES ('x')"_s
                                       << u"Die Spalte \"Titel\" fehlt."_s;
    }

    void missingTableOrColumnInAStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, missing);
        RawConnection(FPath).Exec("CREATE TABLE tab_termine (Termin_ID VARCHAR(10) PRIMARY KEY)");
        TSQLiteDatabase db(FPath);
        try {
            db.ExecSQL(sql);
            QFAIL("no error");
        } catch (const EDatabaseError &error) {
            QCOMPARE(error.Fault(), TDbFault::Incomplete);
            QCOMPARE(error.Message(), u"Die Datenbank \"%1\" ist unvollständig: "_s.arg(FPath) + missing);
        }
    }

    void failedWriteRollsBackAndNextWriteWorks()
    {
        auto db = OpenProgramDatabase(FPath);
        ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s});
        const QString error = Errortext([&db] {
            RunInTransaction(*db, [&db] {
                db->ExecSQL(u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000002')"_s);
                db->ExecSQL(u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s);
            });
        });
        QVERIFY2(error.contains(u"hat die Änderung abgelehnt"_s), qPrintable(error));
        VERIFY_GERMAN_MESSAGE(error, FPath);
        QVERIFY(!db->IsTransactionOpen());
        QCOMPARE(CountTermine(*db), 1);
        ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000002')"_s});
        QCOMPARE(CountTermine(*db), 2);
    }

    void lockedDatabase()
    {
        auto db = OpenProgramDatabase(FPath);
        ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s});
        const QStringList write{u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000002')"_s};

        QProcess locker;
        locker.start(QCoreApplication::applicationFilePath(), {u"--hold-lock"_s, FPath});
        QVERIFY(locker.waitForStarted());
        while (!locker.readAllStandardOutput().contains("locked"))
            QVERIFY(locker.waitForReadyRead(30000));
        try {
            ExecWrite(*db, write);
            QFAIL("the write went through a lock");
        } catch (const EDatabaseError &error) {
            QCOMPARE(error.Fault(), TDbFault::Locked);
            QVERIFY2(error.Message().contains(u"von einem anderen Programm gesperrt"_s), qPrintable(error.Message()));
            VERIFY_GERMAN_MESSAGE(error.Message(), FPath);
        }
        // Opening a locked file says so, too.
        const QString atStart = Errortext([this] { OpenProgramDatabase(FPath); });
        QVERIFY2(atStart.startsWith(u"Fehler beim Öffnen der Datenbank!"_s), qPrintable(atStart));
        QVERIFY2(atStart.contains(u"von einem anderen Programm gesperrt"_s), qPrintable(atStart));
        VERIFY_GERMAN_MESSAGE(atStart, FPath);
        QVERIFY(!db->IsTransactionOpen());
        locker.write("\n");
        QVERIFY(locker.waitForFinished());
        QCOMPARE(locker.exitCode(), 0);

        QCOMPARE(CountTermine(*db), 1);
        ExecWrite(*db, write);
        QCOMPARE(CountTermine(*db), 2);
    }

    void lockHeldForAMomentIsWaitedFor()
    {
        auto db = OpenProgramDatabase(FPath);
        QProcess locker;
        locker.start(QCoreApplication::applicationFilePath(), {u"--hold-lock-briefly"_s, FPath});
        QVERIFY(locker.waitForStarted());
        while (!locker.readAllStandardOutput().contains("locked"))
            QVERIFY(locker.waitForReadyRead(30000));
        ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s});
        QCOMPARE(CountTermine(*db), 1);
        QVERIFY(locker.waitForFinished());
        QCOMPARE(locker.exitCode(), 0);
    }

    void readOnlyFile()
    {
        OpenForEveryone(FDir->path());
        {
            auto db = OpenProgramDatabase(FPath);
            ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s});
        }
        QVERIFY(QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ReadOther));
        OrdinaryUser user;
        auto db = OpenProgramDatabase(FPath);
        const QString error = Errortext([&db] {
            ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000002')"_s});
        });
        QCOMPARE(error, u"Die Datenbank \"%1\" kann nicht geändert werden: keine Berechtigung, die Datei "
                        "\"%1\" zu ändern."_s.arg(FPath));
        QVERIFY(!db->IsTransactionOpen());
        QCOMPARE(CountTermine(*db), 1);
    }

    void readOnlyFolder()
    {
        const QString folder = FDir->filePath(u"alt"_s);
        const QString existing = FDir->filePath(u"alt/Kalender.dbs"_s);
        {
            auto db = OpenProgramDatabase(existing);
            ExecWrite(*db, {u"INSERT INTO tab_termine (Termin_ID) VALUES ('TM00000001')"_s});
        }
        OpenForEveryone(FDir->path());
        QVERIFY(QFile::setPermissions(folder,
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ReadOther | QFileDevice::WriteOther));
        OrdinaryUser user;
        const QString noPermission = u"keine Berechtigung, im Ordner \"%1\" zu schreiben"_s.arg(folder);
        // A new file cannot be made there; the folder cannot be made either.
        const QString newFile = FDir->filePath(u"alt/Neu.dbs"_s);
        const QString cannotCreate = Errortext([&] { OpenProgramDatabase(newFile); });
        QCOMPARE(cannotCreate, u"Fehler beim Öffnen der Datenbank! Das Programm wird beendet.\n\n"
                               "Die Datenbank \"%1\" kann nicht geöffnet werden: %2."_s.arg(newFile, noPermission));
        QCOMPARE(Errortext([&] { OpenProgramDatabase(FDir->filePath(u"alt/sub/Neu.dbs"_s)); }),
                 u"Verzeichnis für die Programmdaten konnte nicht angelegt werden!\n\n"
                 "Der Ordner \"%1/sub\" kann nicht angelegt werden: %2."_s.arg(folder, noPermission));
        // The existing file reads; a write fails cleanly and changes nothing.
        auto db = OpenProgramDatabase(existing);
        const QString write = Errortext([&db] { ExecWrite(*db, {u"DELETE FROM tab_termine"_s}); });
        QCOMPARE(write, u"Die Datenbank \"%1\" kann nicht geändert werden: %2."_s.arg(existing, noPermission));
        QVERIFY(!db->IsTransactionOpen());
        QCOMPARE(CountTermine(*db), 1);
    }

    void damagedFileIsNamedAndNeverChanged_data()
    {
        QTest::addColumn<QByteArray>("garbage");
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QString>("reason");
        const QString notADatabase = u"Die Datei \"%1\" ist keine Datenbank."_s;
        QTest::newRow("garbage") << QByteArray(4096, 'x') << QByteArray() << notADatabase;
        // The engine reads a file of one byte as an empty database and would overwrite it.
        QTest::newRow("one byte") << QByteArray("\xbb") << QByteArray() << notADatabase;
        QTest::newRow("cover without Titel")
            << QByteArray() << QByteArray("CREATE TABLE tab_cover (Cover_ID VARCHAR(10) PRIMARY KEY, Name VARCHAR(50));")
            << u"Die Datenbank \"%1\" ist unvollständig: In der Tabelle \"tab_cover\" fehlt die Spalte \"Titel\"."_s;
        QTest::newRow("appointments without Datum")
            << QByteArray() << QByteArray("CREATE TABLE tab_termine (Termin_ID VARCHAR(10) PRIMARY KEY, Anlass VARCHAR(100));")
            << u"Die Datenbank \"%1\" ist unvollständig: In der Tabelle \"tab_termine\" fehlt die Spalte \"Datum\"."_s;
    }

    void damagedFileIsNamedAndNeverChanged()
    {
        QFETCH(QByteArray, garbage);
        QFETCH(QByteArray, setup);
        QFETCH(QString, reason);
        if (setup.isEmpty()) {
            QFile file(FPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        } else {
            QCOMPARE(RawConnection(FPath).Exec(setup), SQLITE_OK);
        }
        const QByteArray before = ReadAll(FPath);
        QCOMPARE(Errortext([this] { OpenProgramDatabase(FPath); }),
                 u"Fehler beim Öffnen der Datenbank! Das Programm wird beendet.\n\n"_s + reason.arg(FPath));
        QCOMPARE(ReadAll(FPath), before);
    }

    void folderInsteadOfFile()
    {
        QVERIFY(QDir().mkpath(FPath));
        const QString error = Errortext([this] { OpenProgramDatabase(FPath); });
        QVERIFY2(error.contains(u"ist ein Ordner"_s), qPrintable(error));
        VERIFY_GERMAN_MESSAGE(error, FPath);
    }

    // A small disk of its own: a tmpfs in a private mount namespace.
    void diskFull()
    {
        const QString disk = FDir->filePath(u"disk"_s);
        QVERIFY(QDir().mkpath(disk));
        const QString path = disk + u"/Kalender.dbs"_s;
        QProcess run;
        run.start(u"unshare"_s, {u"-rm"_s, u"sh"_s, u"-c"_s,
                                 u"mount -t tmpfs -o size=256k tmpfs \"$1\" && exec \"$2\" --fill-disk \"$3\""_s,
                                 u"sh"_s, disk, QCoreApplication::applicationFilePath(), path});
        QVERIFY(run.waitForFinished(120000));
        const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');
        if (lines.value(0) != u"helper"_s)
            QSKIP("no private mount namespace here (unshare -rm)");
        // Every committed row is there, the failed one is not, and the file is sound.
        QCOMPARE(run.exitCode(), 3);
        QCOMPARE(lines.value(1).toInt(), int(TDbFault::DiskFull));
        QCOMPARE(lines.value(2), u"ok"_s);
        QVERIFY(lines.value(3).toInt() > 10);
        QCOMPARE(lines.value(4), u"Die Datenbank \"%1\" kann nicht geändert werden: der Datenträger mit dem Ordner "
                                 "\"%2\" ist voll."_s.arg(path, disk));
    }

    void killedWhileWriting()
    {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {u"--write-appointments"_s, FPath});
        QVERIFY(writer.waitForStarted());
        QByteArray printed;
        while (printed.count('\n') < 40 && writer.waitForReadyRead(30000))
            printed += writer.readAllStandardOutput();
        writer.kill(); // SIGKILL, in the middle of a write
        QVERIFY(writer.waitForFinished());
        printed += writer.readAllStandardOutput();
        const QList<QByteArray> committed = printed.trimmed().split('\n');
        QVERIFY(committed.size() >= 40);

        RawConnection raw(FPath);
        QCOMPARE(raw.Column("PRAGMA integrity_check"), QList<QByteArray>{"ok"});
        const QList<QByteArray> stored = raw.Column("SELECT Termin_ID FROM tab_termine");
        for (const QByteArray &id : committed)
            QVERIFY2(stored.contains(id), id.constData());
    }

    void appointments_data()
    {
        QTest::addColumn<QStringList>("rows"); // Datum, Anlass, Einmal, Aktiv, Farbe as SQL values
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("expected"); // text and colour

        QTest::newRow("six in March, five listed by day")
            << QStringList{u"'2026-03-20','F',0,1,'clRed'"_s, u"'2026-03-02','A',0,1,'clRed'"_s,
                           u"'2026-03-09','C',0,1,'clRed'"_s, u"'2026-03-05','B',0,1,'clRed'"_s,
                           u"'2026-03-15','E',0,1,'clRed'"_s, u"'2026-03-12','D',0,1,'clRed'"_s}
            << 3 << 2026
            << QStringList{u"02.03. A clRed"_s, u"05.03. B clRed"_s, u"09.03. C clRed"_s,
                           u"12.03. D clRed"_s, u"15.03. E clRed"_s};
        QTest::newRow("yearly in every year")
            << QStringList{u"'1990-03-14','Geburtstag',0,1,'clBlue'"_s} << 3 << 2031
            << QStringList{u"14.03. Geburtstag clBlue"_s};
        QTest::newRow("one-off in its year")
            << QStringList{u"'2026-03-14','Einmal',1,1,'clRed'"_s} << 3 << 2026
            << QStringList{u"14.03. Einmal clRed"_s};
        QTest::newRow("one-off not in another year")
            << QStringList{u"'2026-03-14','Einmal',1,1,'clRed'"_s} << 3 << 2027 << QStringList();
        QTest::newRow("inactive never")
            << QStringList{u"'2026-03-14','Aus',0,0,'clRed'"_s} << 3 << 2026 << QStringList();
        QTest::newRow("other month")
            << QStringList{u"'2026-04-14','April',0,1,'clRed'"_s} << 3 << 2026 << QStringList();
        QTest::newRow("colour missing, blank or unreadable")
            << QStringList{u"'2026-03-01','Null',0,1,NULL"_s, u"'2026-03-02','Leer',0,1,' \t'"_s,
                           u"'2026-03-03','Kaputt',0,1,'lila'"_s, u"'2026-03-04','Rand',0,1,' clLime '"_s}
            << 3 << 2026
            << QStringList{u"01.03. Null $00C8350B"_s, u"02.03. Leer $00C8350B"_s,
                           u"03.03. Kaputt $00C8350B"_s, u"04.03. Rand clLime"_s};
        QTest::newRow("dates that do not read are skipped")
            << QStringList{u"'kaputt','X',0,1,'clRed'"_s, u"NULL,'Y',0,1,'clRed'"_s,
                           u"'2026-02-30','Z',0,1,'clRed'"_s, u"'14.03.2026','Punkt',0,1,'clRed'"_s}
            << 3 << 2026 << QStringList{u"14.03. Punkt clRed"_s};
        QTest::newRow("29 February every year, listed on the 28th without it")
            << QStringList{u"'2024-02-29','Schalttag',0,1,'clRed'"_s} << 2 << 2027
            << QStringList{u"28.02. Schalttag clRed"_s};
        QTest::newRow("text with quotes and umlauts")
            << QStringList{u"'2026-03-01','O''Brien, \"Grüße\"',0,1,'clRed'"_s} << 3 << 2026
            << QStringList{u"01.03. O'Brien, \"Grüße\" clRed"_s};
    }

    void appointments()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        auto db = OpenProgramDatabase(FPath);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            db->ExecSQL(u"INSERT INTO tab_termine (Termin_ID,Datum,Anlass,Einmal,Aktiv,Farbe) VALUES ('TM"_s
                        + QString::number(i + 1) + u"',"_s + rows.at(i) + u')');
        }
        TDatabaseAppointmentSource source(*db);
        QStringList listed;
        for (const TAppointmentEntry &entry : source.LoadMonthAppointments(month, year))
            listed.append(entry.Text + u' ' + ColorToString(entry.Data.Farbe));
        QCOMPARE(listed, expected);
    }

    void appointmentsWithoutTable()
    {
        TSQLiteDatabase db(FPath);
        TDatabaseAppointmentSource source(db);
        QVERIFY(source.LoadMonthAppointments(3, 2026).isEmpty());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--write-appointments")
        return WriteAppointmentsForever(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--hold-lock")
        return HoldExclusiveLock(QString::fromLocal8Bit(argv[2]), false);
    if (argc == 3 && QByteArray(argv[1]) == "--fill-disk")
        return FillDisk(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--hold-lock-briefly")
        return HoldExclusiveLock(QString::fromLocal8Bit(argv[2]), true);
    TestDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Database.moc"
