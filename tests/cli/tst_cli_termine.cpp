// lumisto-cli termine as scripts use it, and ages on a rendered sheet.
#include "CliProcess.h"
#include "StoreTestSupport.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreTermine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// An address book as a phone exports it: one birthday with year, one
// without, one contact without birthday.
const QByteArray Contacts = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lea Sommer\r\nN:Sommer;Lea;;;\r\nBDAY:2000-02-29\r\n"
                            "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Erna;Oma;;;\r\nFN:Oma Erna\r\n"
                            "BDAY;X-APPLE-OMIT-YEAR=1604:1604-05-12\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                            "FN:Klaus Nachbar\r\nTEL:0221 123456\r\nEND:VCARD\r\n";
} // namespace

class TestCliTermine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void importListAndExport();
    void wrongUsageAndBadFiles_data();
    void wrongUsageAndBadFiles();
    void refusedWritePrintsOnlyItsMessage();
    void renderShowsAgesWhenTheSettingsSaySo();

private:
    TCliRun Run(const QStringList &arguments);
    QString Write(const QString &name, const QByteArray &bytes);
    QStringList SheetTexts(const QStringList &settings);

    std::unique_ptr<QTemporaryDir> FDir;
    QString FDatabase;
};

void TestCliTermine::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FDatabase = FDir->filePath(u"Kalender.dbs"_s);
}

// Runs the tool with a home of its own, so no real user's files are touched.
TCliRun TestCliTermine::Run(const QStringList &arguments)
{
    return RunLumistoCli(arguments, FDir->filePath(u"home"_s));
}

QString TestCliTermine::Write(const QString &name, const QByteArray &bytes)
{
    const QString path = FDir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

void TestCliTermine::importListAndExport()
{
    const QString contacts = Write(u"kontakte.vcf"_s, Contacts);
    const QStringList database{u"--database"_s, FDatabase};
    const QString taken = u"übernehmen\t29.02.2000\tGeburtstag Lea Sommer\n"
                          u"übernehmen\t12.05.1604\tGeburtstag Oma Erna\n"_s;

    TCliRun run = Run(QStringList{u"termine"_s, u"import"_s, contacts, u"--dry-run"_s} + database);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, taken + u"Probelauf: 2 würden übernommen, 0 übersprungen; nichts gespeichert. "
                              u"Ohne Datum und nicht aufgeführt: 1.\n"_s);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    QCOMPARE(Run(QStringList{u"termine"_s, u"list"_s} + database).Out, QString());

    run = Run(QStringList{u"termine"_s, u"import"_s, contacts} + database);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, taken + u"2 übernommen, 0 übersprungen. Ohne Datum und nicht aufgeführt: 1.\n"_s);

    run = Run(QStringList{u"termine"_s, u"import"_s, contacts} + database);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, u"überspringen\t29.02.2000\tGeburtstag Lea Sommer\tbereits vorhanden\n"
                      u"überspringen\t12.05.1604\tGeburtstag Oma Erna\tbereits vorhanden\n"
                      u"0 übernommen, 2 übersprungen. Ohne Datum und nicht aufgeführt: 1.\n"_s);

    const TCliRun listed = Run(QStringList{u"termine"_s, u"list"_s} + database);
    QCOMPARE(listed.Status, 0);
    QCOMPARE(listed.Out, u"12.05.1604\tGeburtstag Oma Erna\tjährlich\taktiv\n"
                         u"29.02.2000\tGeburtstag Lea Sommer\tjährlich\taktiv\n"_s);

    const QString calendar = FDir->filePath(u"Termine.ics"_s);
    run = Run(QStringList{u"termine"_s, u"export"_s, u"-o"_s, calendar} + database);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, u"2 Termine nach \"%1\" exportiert.\n"_s.arg(calendar));
    QFile file(calendar);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("RRULE:FREQ=YEARLY\r\n"), 2);

    // The exported file brings the same rows into another database.
    const QStringList other{u"--database"_s, FDir->filePath(u"Neu.dbs"_s)};
    QCOMPARE(Run(QStringList{u"termine"_s, u"import"_s, calendar} + other).Status, 0);
    QCOMPARE(Run(QStringList{u"termine"_s, u"list"_s} + other).Out, listed.Out);
}

void TestCliTermine::wrongUsageAndBadFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString termine = u"termine"_s;
    QTest::newRow("no sub-command") << QStringList{termine} << 1 << u"Aufruf: lumisto-cli termine"_s;
    QTest::newRow("unknown sub-command") << QStringList{termine, u"malen"_s} << 1
                                         << u"Unbekannter Unterbefehl \"malen\""_s;
    QTest::newRow("import without file") << QStringList{termine, u"import"_s} << 1 << u"Die Datei fehlt."_s;
    QTest::newRow("import of two files") << QStringList{termine, u"import"_s, u"a.ics"_s, u"b.ics"_s} << 1
                                         << u"Unerwartetes Argument"_s;
    QTest::newRow("unknown option") << QStringList{termine, u"list"_s, u"--alle"_s} << 1 << u"alle"_s;
    QTest::newRow("export without -o") << QStringList{termine, u"export"_s} << 1 << u"-o fehlt."_s;
    QTest::newRow("export not to .ics") << QStringList{termine, u"export"_s, u"-o"_s, u"termine.txt"_s} << 1
                                        << u"muss auf \".ics\" enden"_s;
    QTest::newRow("missing file") << QStringList{termine, u"import"_s, u"fehlt.ics"_s} << 2
                                  << u"fehlt.ics\" wurde nicht gefunden.\nEs wurde nichts importiert."_s;
    QTest::newRow("broken file") << QStringList{termine, u"import"_s, u"kaputt.vcf"_s} << 2
                                 << u"kaputt.vcf\" ist unvollständig: \"BEGIN:VCARD\" in Zeile 13 wird nicht "
                                    u"beendet.\nEs wurde nichts importiert."_s;
    QTest::newRow("broken file, dry run") << QStringList{termine, u"import"_s, u"kaputt.vcf"_s, u"--dry-run"_s}
                                          << 2 << u"ist unvollständig"_s;
    QTest::newRow("import from a pipe") << QStringList{termine, u"import"_s, u"pipe.ics"_s} << 2
                                        << u"pipe.ics\" ist keine gewöhnliche Datei"_s;
    QTest::newRow("export onto a pipe") << QStringList{termine, u"export"_s, u"-o"_s, u"pipe.ics"_s} << 2
                                        << u"pipe.ics\" konnte nicht geschrieben werden: Sie ist keine gewöhnliche"_s;
    QTest::newRow("export into a missing folder")
        << QStringList{termine, u"export"_s, u"-o"_s, u"fehlt/termine.ics"_s} << 2
        << u"termine.ics\" konnte nicht geschrieben werden: der Ordner"_s;
}

void TestCliTermine::wrongUsageAndBadFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    Write(u"kaputt.vcf"_s, Contacts.left(Contacts.lastIndexOf("END:VCARD")));
    const QByteArray pipe = QFile::encodeName(FDir->filePath(u"pipe.ics"_s));
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0 || errno == EEXIST);
    for (QString &argument : arguments) {
        if (argument.contains(u'.') && !argument.startsWith(u'-'))
            argument = FDir->filePath(argument);
    }
    // A database named on the command line must be there: an empty one.
    OpenProgramDatabase(FDatabase);
    const TCliRun run = Run(arguments + QStringList{u"--database"_s, FDatabase});
    QCOMPARE(run.Status, status);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    struct stat info {};
    QVERIFY(::stat(pipe.constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    // Nothing of a broken file reached the database.
    if (QFile::exists(FDatabase))
        QVERIFY(LoadTermineList(*OpenProgramDatabase(FDatabase)).isEmpty());
}

void TestCliTermine::refusedWritePrintsOnlyItsMessage()
{
    OpenProgramDatabase(FDatabase);
    QCOMPARE(RawConnection(FDatabase).Exec("CREATE TRIGGER voll BEFORE INSERT ON tab_termine "
                                           "WHEN NEW.Anlass LIKE '%Oma%' BEGIN SELECT RAISE(ABORT, 'voll'); END;"),
             SQLITE_OK);
    const QString contacts = Write(u"kontakte.vcf"_s, Contacts);
    const TCliRun run = Run({u"termine"_s, u"import"_s, contacts, u"--database"_s, FDatabase});
    QCOMPARE(run.Status, 2);
    QVERIFY(run.Out.isEmpty());
    QVERIFY2(run.Err.startsWith(u"Die Termine aus \"%1\" konnten nicht gespeichert werden. Es wurde nichts "
                                u"importiert."_s.arg(contacts)),
             qPrintable(run.Err));
    // Lea's row, written before Oma's was refused, is gone with it.
    QVERIFY(LoadTermineList(*OpenProgramDatabase(FDatabase)).isEmpty());
}

// The texts of the sheet January 2027 with the given settings file lines.
QStringList TestCliTermine::SheetTexts(const QStringList &settings)
{
    const QString ini = Write(u"Lumisto.ini"_s, settings.join(u"\r\n"_s).toUtf8());
    const QString json = FDir->filePath(u"januar.json"_s);
    const TCliRun run = Run({u"render"_s, u"--month"_s, u"1"_s, u"--year"_s, u"2027"_s, u"--settings"_s, ini,
                             u"--database"_s, FDatabase, u"-o"_s, FDir->filePath(u"januar.png"_s),
                             u"--dump-layout"_s, json});
    if (run.Status != 0)
        qWarning("%s", qPrintable(run.Err));
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    const QJsonArray ops = QJsonDocument::fromJson(file.readAll()).object().value(u"ops"_s).toArray();
    for (const QJsonValue &op : ops) {
        // The appointment list starts at the middle of the page.
        if (op.toObject().value(u"x"_s).toInt() == 1240)
            texts.append(op.toObject().value(u"text"_s).toString());
    }
    return texts;
}

void TestCliTermine::renderShowsAgesWhenTheSettingsSaySo()
{
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(FDatabase);
        for (const auto &[datum, anlass, einmal] : {std::tuple{"05.01.1947", "Oma Erna", false},
                                                     std::tuple{"07.01.2027", "Zahnarzt", true},
                                                     std::tuple{"12.01.1604", "Geburtstag Paul", false},
                                                     std::tuple{"31.01.2026", "Enkel Tim", false}}) {
            TTerminData termin;
            termin.Datum = QString::fromLatin1(datum);
            termin.Anlass = QString::fromLatin1(anlass);
            termin.Einmal = einmal;
            termin.Aktiv = true;
            QVERIFY(SaveTermin(*db, termin));
        }
    }
    const QStringList plain{u"05.01. Oma Erna"_s, u"07.01. Zahnarzt"_s, u"12.01. Geburtstag Paul"_s,
                            u"31.01. Enkel Tim"_s};
    QCOMPARE(SheetTexts({u"[CONFIG]"_s}), plain);
    QCOMPARE(SheetTexts({u"[CONFIG]"_s, u"Alter=0"_s}), plain);
    QCOMPARE(SheetTexts({u"[CONFIG]"_s, u"Alter=1"_s}),
             (QStringList{u"05.01. Oma Erna (80)"_s, u"07.01. Zahnarzt"_s, u"12.01. Geburtstag Paul"_s,
                          u"31.01. Enkel Tim (1)"_s}));
}

QTEST_GUILESS_MAIN(TestCliTermine)
#include "tst_cli_termine.moc"
