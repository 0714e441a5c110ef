// What lumisto-cli says when it cannot do its work: wrong usage (status 1)
// and failures (status 2), each in German with the file it concerns, and
// nothing written or changed. Run as a real process on real files.
#include "CliProcess.h"
#include "MessageChecks.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreCover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Holds an exclusive lock on the database until a line arrives on standard input.
int HoldExclusiveLock(const QString &path)
{
    TSQLiteDatabase db(path);
    db.ExecSQL(u"BEGIN EXCLUSIVE"_s);
    std::printf("locked\n");
    std::fflush(stdout);
    char line[16];
    return std::fgets(line, sizeof line, stdin) ? 0 : 2;
}

/// How the tool is started for a case.
enum class TRunAs {
    User,       ///< as the test itself
    Ordinary,   ///< as an ordinary user, so file permissions hold also for root
    FullDisk,   ///< with the case's folder "disk" a tiny disk of its own
    ReadOnlyFs, ///< with the case's folder "disk" a read-only file system
};

/// Runs lumisto-cli through a program that starts it (the wrapper's last
/// argument is the tool), with the home of RunLumistoCli.
TCliRun RunCommand(const QString &wrapper, const QStringList &arguments, const QString &home)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, home);
    env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    env.insert(u"XDG_DOCUMENTS_DIR"_s, home + u"/Dokumente"_s);
    run.setProcessEnvironment(env);
    run.start(wrapper, arguments);
    if (!run.waitForFinished(600000))
        return {};
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
            QString::fromUtf8(run.readAllStandardOutput()), QString::fromUtf8(run.readAllStandardError())};
}

/// A PNG file of a picture of width x height whose header alone is there:
/// enough for the size check that comes before any decoding.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto be32 = [](quint32 value) {
        const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
    };
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9c", 2))
           + chunk("IEND", QByteArray());
}

/// Every file below the folder with a hash of its contents.
QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly)
                               ? QByteArray("dir")
                               : QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}
} // namespace

class TestCliMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void failures_data();
    void failures();
    void helpAndVersion_data();
    void helpAndVersion();
    void lockedDatabase();
    void databaseOpenedOnlyWhenNeeded();
    void storedTitlePageWithABadColour();
    void standardOutputOnAFullDisk();
    void programsOwnForms_data();
    void programsOwnForms();

private:
    TCliRun Run(const QStringList &arguments, TRunAs runAs = TRunAs::User, const QString &disk = QString(),
                const QString &home = QString());
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QString Home() const { return FDir.filePath(u"home"_s); }

    QTemporaryDir FDir;
};

void TestCliMessages::initTestCase()
{
    QVERIFY(FDir.isValid());
    QVERIFY(QDir().mkpath(Home()));
    // The ordinary user must reach the fixtures.
    for (const QString &folder : {FDir.path(), Home()})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther
                                          | QFileDevice::ExeOther);

    QFile garbage(Path(u"kaputt.dbs"_s));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    {
        TSQLiteDatabase incomplete(Path(u"unvollstaendig.dbs"_s));
        incomplete.ExecSQL(u"CREATE TABLE tab_cover (Cover_ID VARCHAR(10) PRIMARY KEY, Name VARCHAR(50))"_s);
    }
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(Path(u"kalender.dbs"_s));
        QString id;
        TCoverRecord cover;
        cover.Titel = u"Unser Jahr"_s;
        QVERIFY(SaveCover(*db, id, u"Familie"_s, cover));
    }
    QVERIFY(QFile::copy(Path(u"kalender.dbs"_s), Path(u"geheim.dbs"_s)));
    QVERIFY(QFile::setPermissions(Path(u"geheim.dbs"_s), QFileDevice::WriteOwner));
    QFile settings(Path(u"geheim.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\r\nRegion=2\r\n");
    settings.close();
    QVERIFY(QFile::setPermissions(Path(u"geheim.ini"_s), QFileDevice::WriteOwner));
    QVERIFY(QDir().mkpath(Path(u"ordner.png"_s)));
    QVERIFY(QDir().mkpath(Path(u"nur-lesen"_s)));
    QVERIFY(QFile::setPermissions(Path(u"nur-lesen"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                            | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QDir().mkpath(Path(u"disk"_s)));

    QFile huge(Path(u"riesig.png"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(PngHeaderOnly(30000, 30000));
    huge.close();
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(Path(u"rot.png"_s)));
    QFile captions(Path(u"bildtexte.txt"_s));
    QVERIFY(captions.open(QIODevice::WriteOnly));
    captions.write("--Urlaub--\nFebruar\r\nM\xc3\xa4rz\nApril\nMai\nJuni\nJuli\nAugust\nSeptember\nOktober\nNovember\n"
                   "Dezember\n");
    captions.close();
}

TCliRun TestCliMessages::Run(const QStringList &arguments, TRunAs runAs, const QString &disk,
                             const QString &givenHome)
{
    const QString home = givenHome.isEmpty() ? Home() : givenHome;
    const QString cli = QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli");
    switch (runAs) {
    case TRunAs::User:
        return RunLumistoCli(arguments, home);
    case TRunAs::Ordinary:
        if (::geteuid() != 0)
            return RunLumistoCli(arguments, home);
        return RunCommand(u"setpriv"_s,
                          QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, cli} + arguments,
                          home);
    case TRunAs::FullDisk:
    case TRunAs::ReadOnlyFs:
        return RunCommand(u"unshare"_s,
                          QStringList{u"-rm"_s, u"sh"_s, u"-c"_s,
                                      u"mount -t tmpfs -o \"$1\" tmpfs \"$2\" && shift 2 && exec \"$@\""_s, u"sh"_s,
                                      runAs == TRunAs::FullDisk ? u"size=32k"_s : u"size=32k,ro"_s, disk, cli}
                              + arguments,
                          home);
    }
    return {};
}

void TestCliMessages::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("runAs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("named");

    const QString out = Path(u"seite.png"_s);
    const QStringList render{u"render"_s, u"--month"_s, u"7"_s, u"--year"_s, u"2027"_s};
    const QStringList title{u"title"_s, u"--cover"_s, u"Familie"_s, u"-o"_s, Path(u"titel.jpg"_s)};
    const auto row = [](const char *name, const QStringList &arguments, TRunAs runAs, int status,
                        const QString &message, const QString &named = QString()) {
        QTest::newRow(name) << arguments << int(runAs) << status << message << named;
    };

    // Wrong usage.
    row("unknown option", render + QStringList{u"--farbe"_s, u"rot"_s, u"-o"_s, out}, TRunAs::User, 1,
        u"lumisto-cli render: Unbekannte Option \"--farbe\"."_s);
    row("option of another command", {u"holidays"_s, u"--year"_s, u"2027"_s, u"--month"_s, u"3"_s}, TRunAs::User,
        1, u"lumisto-cli holidays: Unbekannte Option \"--month\"."_s);
    row("missing value", {u"render"_s, u"--year"_s, u"2027"_s, u"-o"_s, out, u"--month"_s}, TRunAs::User, 1,
        u"Nach \"--month\" fehlt der Wert."_s);
    row("month given twice", {u"render"_s, u"--month"_s, u"1"_s, u"--month"_s, u"7"_s, u"--year"_s, u"2027"_s,
                              u"-o"_s, out},
        TRunAs::User, 1, u"Die Option \"--month\" ist mehrfach angegeben (\"1\", \"7\")"_s);
    row("output given twice under both names", render + QStringList{u"-o"_s, out, u"--output"_s, out},
        TRunAs::User, 1, u"ist mehrfach angegeben"_s);
    row("unknown command", {u"drucken"_s}, TRunAs::User, 1, u"Unbekannter Befehl \"drucken\"."_s);
    row("system colour", {u"title"_s, u"--color"_s, u"clBtnFace"_s, u"-o"_s, Path(u"titel.png"_s)}, TRunAs::User,
        1, u"Ungültige Farbe \"clBtnFace\""_s);
    row("caption beginning with a dash without \"--\"",
        QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--jpg-dir"_s, Path(u"jahr"_s), u"--photos"_s}
            + QStringList(12, Path(u"rot.png"_s)) + QStringList{u"--captions"_s, u"--Urlaub--"_s}
            + QStringList(11, u"x"_s),
        TRunAs::User, 1, u"Werte, die mit \"-\" beginnen, stehen nach \"--captions --\"."_s);

    // A picture too big to draw, with German numbers.
    row("picture too big", render + QStringList{u"--photo"_s, Path(u"riesig.png"_s), u"-o"_s, out}, TRunAs::User, 2,
        u"ist zu groß: 900,0 Megapixel (30000 x 30000). Nox Lumisto verarbeitet Bilder bis 120,0 Megapixel."_s,
        Path(u"riesig.png"_s));

    // Named files that are not there or cannot be read.
    row("settings missing", {u"holidays"_s, u"--year"_s, u"2027"_s, u"--settings"_s, Path(u"fehlt.ini"_s)},
        TRunAs::User, 2, u"Die Einstellungsdatei \"%1\" kann nicht gelesen werden: die Datei \"%1\" existiert nicht."_s.arg(Path(u"fehlt.ini"_s)));
    row("settings missing where the command needs none",
        {u"holidays"_s, u"--year"_s, u"2027"_s, u"--region"_s, u"4"_s, u"--settings"_s, Path(u"fehlt.ini"_s)},
        TRunAs::User, 2, u"die Datei \"%1\" existiert nicht"_s.arg(Path(u"fehlt.ini"_s)));
    row("settings is a folder", {u"holidays"_s, u"--year"_s, u"2027"_s, u"--settings"_s, FDir.path()},
        TRunAs::User, 2, u"\"%1\" ist ein Ordner, keine Datei"_s.arg(FDir.path()));
    row("settings unreadable", {u"holidays"_s, u"--year"_s, u"2027"_s, u"--settings"_s, Path(u"geheim.ini"_s)},
        TRunAs::Ordinary, 2, u"keine Berechtigung, die Datei \"%1\" zu lesen"_s.arg(Path(u"geheim.ini"_s)));
    row("database in a folder that does not exist",
        render + QStringList{u"-o"_s, out, u"--database"_s, Path(u"neu/Kalender.dbs"_s)}, TRunAs::User, 2,
        u"der Ordner \"%1\" existiert nicht"_s.arg(Path(u"neu"_s)), Path(u"neu/Kalender.dbs"_s));
    row("database missing", title + QStringList{u"--database"_s, Path(u"fehlt.dbs"_s)}, TRunAs::User, 2,
        u"die Datei \"%1\" existiert nicht"_s.arg(Path(u"fehlt.dbs"_s)));
    row("database unreadable", title + QStringList{u"--database"_s, Path(u"geheim.dbs"_s)}, TRunAs::Ordinary, 2,
        u"keine Berechtigung, die Datei \"%1\" zu lesen"_s.arg(Path(u"geheim.dbs"_s)));
    row("not a database", title + QStringList{u"--database"_s, Path(u"kaputt.dbs"_s)}, TRunAs::User, 2,
        u"Fehler beim Öffnen der Datenbank! Das Programm wird beendet.\n\nDie Datei \"%1\" ist keine Datenbank."_s
            .arg(Path(u"kaputt.dbs"_s)));
    row("incomplete database", title + QStringList{u"--database"_s, Path(u"unvollstaendig.dbs"_s)}, TRunAs::User,
        2, u"In der Tabelle \"tab_cover\" fehlt die Spalte \"Titel\"."_s, Path(u"unvollstaendig.dbs"_s));

    // Files that cannot be written.
    row("output folder does not exist", render + QStringList{u"-o"_s, Path(u"fehlt/seite.png"_s)}, TRunAs::User, 2,
        u"der Ordner \"%1\" existiert nicht"_s.arg(Path(u"fehlt"_s)), Path(u"fehlt/seite.png"_s));
    row("output is a folder", render + QStringList{u"-o"_s, Path(u"ordner.png"_s)}, TRunAs::User, 2,
        u"Die Datei \"%1\" konnte nicht geschrieben werden: Sie ist keine gewöhnliche Datei (ein Ordner"_s.arg(
            Path(u"ordner.png"_s)));
    row("no permission", render + QStringList{u"-o"_s, Path(u"nur-lesen/seite.png"_s)}, TRunAs::Ordinary, 2,
        u"keine Berechtigung, im Ordner \"%1\" zu schreiben"_s.arg(Path(u"nur-lesen"_s)),
        Path(u"nur-lesen/seite.png"_s));
    row("folder for the year's pictures under a file",
        QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--jpg-dir"_s, Path(u"bildtexte.txt/jahr"_s), u"--photos"_s}
            + QStringList(12, Path(u"rot.png"_s)),
        TRunAs::User, 2, u"\"%1\" ist kein Ordner"_s.arg(Path(u"bildtexte.txt"_s)), Path(u"bildtexte.txt/jahr"_s));
    row("disk full", render + QStringList{u"-o"_s, Path(u"disk/seite.png"_s)}, TRunAs::FullDisk, 2,
        u"der Datenträger mit dem Ordner \"%1\" ist voll"_s.arg(Path(u"disk"_s)), Path(u"disk/seite.png"_s));
    row("read-only file system", render + QStringList{u"-o"_s, Path(u"disk/seite.png"_s)}, TRunAs::ReadOnlyFs, 2,
        u"der Ordner \"%1\" liegt auf einem schreibgeschützten Dateisystem"_s.arg(Path(u"disk"_s)),
        Path(u"disk/seite.png"_s));
}

void TestCliMessages::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, runAs);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, named);

    const QMap<QString, QByteArray> before = Snapshot(FDir.path());
    const TCliRun run = Run(arguments, TRunAs(runAs), Path(u"disk"_s));
    if ((runAs == int(TRunAs::FullDisk) || runAs == int(TRunAs::ReadOnlyFs)) && run.Err.contains(u"unshare:"_s))
        QSKIP("no private mount namespace here (unshare -rm)");
    QCOMPARE(run.Status, status);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    if (!named.isEmpty())
        QVERIFY2(run.Err.contains(u'"' + named + u'"'), qPrintable(run.Err));
    QVERIFY2(EnglishWordIn(run.Err).isEmpty(), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(Snapshot(FDir.path()), before);
}

void TestCliMessages::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{u"Befehle:"_s, u"lumisto-cli holidays"_s, u"lumisto-cli print"_s};
    QTest::newRow("program --help") << QStringList{u"--help"_s} << all;
    QTest::newRow("program -h") << QStringList{u"-h"_s} << all;
    QTest::newRow("version") << QStringList{u"--version"_s} << QStringList{u"lumisto-cli 1.5.0"_s};
    QTest::newRow("render --help")
        << QStringList{u"render"_s, u"--help"_s}
        << QStringList{u"Aufruf: lumisto-cli render"_s, u"--month <M>"_s, u"Monat des Blatts, 1 bis 12"_s,
                       u"--photo-scale <S>"_s, u"Beispiel:"_s};
    QTest::newRow("holidays -h") << QStringList{u"holidays"_s, u"-h"_s}
                                 << QStringList{u"--region <R>"_s, u"Region der Feiertage"_s,
                                                u"Regionen für --region"_s, u"2   DE-BY  Bayern"_s,
                                                u"AT-9   Wien"_s, u"CH-AI  Appenzell Innerrhoden"_s,
                                                u"Zürich"_s};
    QTest::newRow("print month --help lists the regions")
        << QStringList{u"print"_s, u"month"_s, u"--help"_s} << QStringList{u"--region <R>"_s, u"AT-1   Burgenland"_s};
    QTest::newRow("year --help, other options ignored")
        << QStringList{u"year"_s, u"--gibtsnicht"_s, u"--help"_s}
        << QStringList{u"--photos F1 .. FN"_s, u"--captions-file <DATEI>"_s, u"--jpg-dir <DIR>"_s};
    QTest::newRow("title --help") << QStringList{u"title"_s, u"--help"_s}
                                  << QStringList{u"--color <C>"_s, u"clRed"_s, u"--cover <NAME>"_s};
    QTest::newRow("print --help") << QStringList{u"print"_s, u"--help"_s}
                                  << QStringList{u"month|year|title"_s, u"Beispiel:"_s};
    QTest::newRow("termine --help") << QStringList{u"termine"_s, u"--help"_s}
                                    << QStringList{u"list | import DATEI"_s, u"Beispiel:"_s};
    QTest::newRow("termine import -h") << QStringList{u"termine"_s, u"import"_s, u"-h"_s}
                                       << QStringList{u"--dry-run"_s, u"nichts wird gespeichert"_s};
    QTest::newRow("print month --help") << QStringList{u"print"_s, u"month"_s, u"--help"_s}
                                        << QStringList{u"--printer <NAME>"_s, u"--month <M>"_s};
}

void TestCliMessages::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    const TCliRun run = Run(arguments);
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    for (const QString &text : shown)
        QVERIFY2(run.Out.contains(text), qPrintable(text + u"\n---\n"_s + run.Out));
    QVERIFY2(EnglishWordIn(run.Out).isEmpty(), qPrintable(run.Out));
    // Every option line explains its option.
    const QStringList lines = run.Out.split(u'\n');
    for (const QString &line : lines)
        if (line.startsWith(u"  -"_s))
            QVERIFY2(line.contains(QRegularExpression(u"\\S  +\\S"_s)), qPrintable(line));
}

void TestCliMessages::lockedDatabase()
{
    const QString database = Path(u"gesperrt.dbs"_s);
    QFile::remove(database);
    QVERIFY(QFile::copy(Path(u"kalender.dbs"_s), database));
    QProcess locker;
    locker.start(QCoreApplication::applicationFilePath(), {u"--hold-lock"_s, database});
    QVERIFY(locker.waitForStarted());
    while (!locker.readAllStandardOutput().contains("locked"))
        QVERIFY(locker.waitForReadyRead(30000));
    const QString out = Path(u"gesperrt.jpg"_s);
    const TCliRun run = Run({u"title"_s, u"--cover"_s, u"Familie"_s, u"-o"_s, out, u"--database"_s, database});
    locker.write("\n");
    QVERIFY(locker.waitForFinished());
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"Die Datenbank \"%1\" ist von einem anderen Programm gesperrt."_s.arg(database)),
             qPrintable(run.Err));
    QVERIFY2(EnglishWordIn(run.Err).isEmpty(), qPrintable(run.Err));
    QVERIFY(!QFile::exists(out));
    // Once free, the same call works.
    QCOMPARE(Run({u"title"_s, u"--cover"_s, u"Familie"_s, u"-o"_s, out, u"--database"_s, database}).Status, 0);
    QVERIFY(QFile::exists(out));
}

// Pages without appointments never touch the database: no file is made in
// the documents folder, and a read-only one does not stop them.
void TestCliMessages::databaseOpenedOnlyWhenNeeded()
{
    const QString home = Path(u"leer"_s);
    const QString documents = home + u"/Dokumente"_s;
    QVERIFY(QDir().mkpath(documents));
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                         | QFileDevice::ExeOther);
    const QString settings = Path(u"ohne-termine.ini"_s);
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[CONFIG]\r\nTermine=0\r\n");
    file.close();
    const QString out = Path(u"ohne.png"_s);
    // With the first-start settings (appointments on, but no database yet)
    // and with appointments switched off.
    for (const QStringList &options : {QStringList(), QStringList{u"--settings"_s, settings}}) {
        for (const QStringList &arguments :
             {QStringList{u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, u"2027"_s, u"-o"_s, out},
              QStringList{u"title"_s, u"--title"_s, u"Jahr"_s, u"-o"_s, out}}) {
            QFile::remove(out);
            // As an ordinary user, for whom the read-only folder really is read-only.
            const TCliRun run = Run(arguments + options, TRunAs::Ordinary, QString(), home);
            QCOMPARE(run.Status, 0);
            QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
            QVERIFY(QFile::exists(out));
            QVERIFY(QDir(documents).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        }
    }
    QVERIFY(!QFile::exists(home + u"/Dokumente/Nox Lumisto"_s));
}

void TestCliMessages::storedTitlePageWithABadColour()
{
    const QString database = Path(u"farbe.dbs"_s);
    QFile::remove(database);
    QVERIFY(QFile::copy(Path(u"kalender.dbs"_s), database));
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        TSQLiteDatabase db(database);
        db.ExecSQL(u"UPDATE tab_cover SET FontColor='xyz'"_s);
    }
    const QString out = Path(u"farbe.png"_s);
    const TCliRun run = Run({u"title"_s, u"--cover"_s, u"Familie"_s, u"-o"_s, out, u"--database"_s, database});
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Err.contains(u"\"xyz\""_s), qPrintable(run.Err));
    QCOMPARE(QImage(out).size(), QSize(2480, 3508));
}

void TestCliMessages::standardOutputOnAFullDisk()
{
    const TCliRun run = RunCommand(u"sh"_s,
                                   {u"-c"_s, u"exec \"$0\" holidays --year 2027 >/dev/full"_s,
                                    QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli")},
                                   Home());
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Err.trimmed(),
             u"Die Feiertage konnten nicht auf die Standardausgabe geschrieben werden: der Datenträger ist voll."_s);
}

// The forms the program itself uses for colours, file names and captions
// give the same page as the plain forms.
void TestCliMessages::programsOwnForms_data()
{
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QString>("plainOut");
    QTest::addColumn<QString>("ownOut");
    const QString a = Path(u"a.png"_s);
    const QString b = Path(u"b.png"_s);
    const QStringList title{u"title"_s, u"--title"_s, u"Rot"_s, u"--color"_s};
    QTest::newRow("clRed") << title + QStringList{u"#FF0000"_s, u"-o"_s, a}
                           << title + QStringList{u"clRed"_s, u"-o"_s, b} << a << b;
    QTest::newRow("clnavy in any case") << title + QStringList{u"#000080"_s, u"-o"_s, a}
                                        << title + QStringList{u"clnavy"_s, u"-o"_s, b} << a << b;
    QTest::newRow("stored hex") << title + QStringList{u"#0B35C8"_s, u"-o"_s, a}
                                << title + QStringList{u"$00C8350B"_s, u"-o"_s, b} << a << b;
    QTest::newRow("decimal") << title + QStringList{u"#FFFFFF"_s, u"-o"_s, a}
                             << title + QStringList{u"16777215"_s, u"-o"_s, b} << a << b;
    const QStringList render{u"render"_s, u"--month"_s, u"5"_s, u"--year"_s, u"2027"_s, u"-o"_s};
    QTest::newRow(".jpeg") << render + QStringList{Path(u"mai.jpg"_s)} << render + QStringList{Path(u"mai.JPEG"_s)}
                           << Path(u"mai.jpg"_s) << Path(u"mai.JPEG"_s);
    QStringList year{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s};
    year += QStringList(12, Path(u"rot.png"_s));
    QStringList listed = year + QStringList{u"--jpg-dir"_s, Path(u"liste"_s), u"--captions"_s, u"--"_s,
                                            u"--Urlaub--"_s, u"Februar"_s, u"März"_s};
    listed += QStringList{u"April"_s, u"Mai"_s, u"Juni"_s, u"Juli"_s, u"August"_s, u"September"_s, u"Oktober"_s,
                          u"November"_s, u"Dezember"_s};
    QTest::newRow("captions from a file")
        << listed << year + QStringList{u"--jpg-dir"_s, Path(u"datei"_s), u"--captions-file"_s, Path(u"bildtexte.txt"_s)}
        << Path(u"liste/01-2027.jpg"_s) << Path(u"datei/01-2027.jpg"_s);
}

void TestCliMessages::programsOwnForms()
{
    QFETCH(QStringList, plain);
    QFETCH(QStringList, own);
    QFETCH(QString, plainOut);
    QFETCH(QString, ownOut);
    const TCliRun first = Run(plain);
    QCOMPARE(first.Status, 0);
    const TCliRun second = Run(own);
    QVERIFY2(second.Err.isEmpty(), qPrintable(second.Err));
    QCOMPARE(second.Status, 0);
    QFile one(plainOut), two(ownOut);
    QVERIFY(one.open(QIODevice::ReadOnly));
    QVERIFY(two.open(QIODevice::ReadOnly));
    const QByteArray bytes = one.readAll();
    QVERIFY(bytes.size() > 1000);
    QVERIFY(bytes == two.readAll());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--hold-lock")
        return HoldExclusiveLock(QString::fromLocal8Bit(argv[2]));
    TestCliMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cli_messages.moc"
