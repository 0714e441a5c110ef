// German reasons for failed file writes, from the file system as it is.
#include "MessageChecks.h"
#include "Platform_FileError.h"
#include "Platform_IniFile.h"
#include "Platform_Numbers.h"
#include "StoreTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// On a small disk: writes a small settings file, if the disk takes it, then
// one far bigger than the disk. Prints whether the small file was kept whole
// and the message.
int WriteBigSettings(const QString &path)
{
    std::printf("helper\n");
    TIniFile small(path);
    small.WriteString(u"CONFIG"_s, u"Region"_s, u"2"_s);
    const bool hadSmall = small.UpdateFile();
    TIniFile ini(path);
    for (int i = 0; i < 200; ++i)
        ini.WriteString(u"BIG"_s, u"Key%1"_s.arg(i), QString(2000, u'x'));
    if (ini.UpdateFile())
        return 0;
    const bool kept = !hadSmall || TIniFile(path).ReadString(u"BIG"_s, u"Key0"_s, u"-"_s) == u"-"_s;
    std::printf("%s\n%s\n", kept ? "kept" : "broken", ini.ErrorString().toUtf8().constData());
    return 3;
}
} // namespace

class TestFileError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reasonFromTheFileSystem_data();
    void reasonFromTheFileSystem();
    void reasonFromTheSystemText_data();
    void reasonFromTheSystemText();
    void settingsFileOnAFullOrReadOnlyDisk_data();
    void settingsFileOnAFullOrReadOnlyDisk();
    void folderThatCannotBeMade();
    void germanNumber();

private:
    QTemporaryDir FDir;
};

void TestFileError::reasonFromTheFileSystem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("reason");
    const QString base = FDir.path();
    QDir().mkpath(base + u"/ordner"_s);
    QDir().mkpath(base + u"/nur-lesen"_s);
    OpenForEveryone(base);
    QFile::setPermissions(base + u"/nur-lesen"_s, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QTest::newRow("no such folder") << base + u"/fehlt/a.png"_s << false
                                    << u"der Ordner \"%1/fehlt\" existiert nicht"_s.arg(base);
    QTest::newRow("is a folder") << base + u"/ordner"_s << false
                                 << u"\"%1/ordner\" ist ein Ordner, keine Datei"_s.arg(base);
    QTest::newRow("no permission") << base + u"/nur-lesen/a.png"_s << false
                                   << u"keine Berechtigung, im Ordner \"%1/nur-lesen\" zu schreiben"_s.arg(base);
    QTest::newRow("missing file") << base + u"/b.ini"_s << true
                                  << u"die Datei \"%1/b.ini\" existiert nicht"_s.arg(base);
}

void TestFileError::reasonFromTheFileSystem()
{
    QFETCH(QString, path);
    QFETCH(bool, read);
    QFETCH(QString, reason);
    OrdinaryUser user;
    QCOMPARE(FileErrorReason(path, read ? TFileAction::Read : TFileAction::Write, u"Unknown error"_s), reason);
}

void TestFileError::reasonFromTheSystemText_data()
{
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("reason");
    const QString base = FDir.path();
    QTest::newRow("full") << u"No space left on device"_s
                          << u"der Datenträger mit dem Ordner \"%1\" ist voll"_s.arg(base);
    QTest::newRow("read-only") << u"Read-only file system"_s
                               << u"der Ordner \"%1\" liegt auf einem schreibgeschützten Dateisystem"_s.arg(base);
    QTest::newRow("unknown") << u"Unknown error"_s << u"unbekannter Fehler des Dateisystems"_s;
    QTest::newRow("too many open files") << u"Too many open files"_s << u"das Programm hat zu viele offene Dateien"_s;
    // The folder is there, yet the file cannot be made in it (as in /proc).
    QTest::newRow("folder takes no files") << u"No such file or directory"_s
                                           << u"im Ordner \"%1\" können keine Dateien angelegt werden"_s.arg(base);
}

void TestFileError::reasonFromTheSystemText()
{
    QFETCH(QString, systemText);
    QFETCH(QString, reason);
    QCOMPARE(FileErrorReason(FDir.filePath(u"x.jpg"_s), TFileAction::Write, systemText), reason);
}

void TestFileError::settingsFileOnAFullOrReadOnlyDisk_data()
{
    QTest::addColumn<QString>("mountOptions");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << u"size=16k"_s << u"der Datenträger mit dem Ordner \"%1\" ist voll"_s;
    QTest::newRow("read-only") << u"size=16k,ro"_s
                               << u"der Ordner \"%1\" liegt auf einem schreibgeschützten Dateisystem"_s;
}

// A small disk of its own: a tmpfs in a private mount namespace.
void TestFileError::settingsFileOnAFullOrReadOnlyDisk()
{
    QFETCH(QString, mountOptions);
    QFETCH(QString, reason);
    const QString disk = FDir.filePath(u"disk-"_s + QString::fromUtf8(QTest::currentDataTag())).replace(u' ', u'-');
    QVERIFY(QDir().mkpath(disk));
    const QString file = disk + u"/Lumisto.ini"_s;
    QProcess run;
    run.start(u"unshare"_s, {u"-rm"_s, u"sh"_s, u"-c"_s,
                             u"mount -t tmpfs -o \"$1\" tmpfs \"$2\" && exec \"$3\" --write-big \"$4\""_s,
                             u"sh"_s, mountOptions, disk, QCoreApplication::applicationFilePath(), file});
    QVERIFY(run.waitForFinished(60000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    if (!out.startsWith(u"helper"_s))
        QSKIP("no private mount namespace here (unshare -rm)");
    QCOMPARE(run.exitCode(), 3);
    // The file is written whole or not at all.
    QCOMPARE(out.section(u'\n', 1, 1), u"kept"_s);
    const QString message = out.section(u'\n', 2).trimmed();
    QCOMPARE(message, u"Die Datei \"%1\" konnte nicht geschrieben werden: %2."_s.arg(file, reason.arg(disk)));
    QVERIFY2(EnglishWordIn(message).isEmpty(), qPrintable(message));
}

void TestFileError::folderThatCannotBeMade()
{
    QFile blocker(FDir.filePath(u"datei"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(FolderErrorReason(FDir.filePath(u"datei/unter/ordner"_s)),
             u"\"%1\" ist kein Ordner"_s.arg(blocker.fileName()));
}

void TestFileError::germanNumber()
{
    QCOMPARE(GermanNumber(900.0, 1), u"900,0"_s);
    QCOMPARE(GermanNumber(12.345, 2), u"12,35"_s);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--write-big")
        return WriteBigSettings(QString::fromLocal8Bit(argv[2]));
    TestFileError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileError.moc"
