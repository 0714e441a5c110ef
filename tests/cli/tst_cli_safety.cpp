// What the command line must never do to a user's files, and inputs that
// must neither hang it nor pass silently: a real process, real files.
#include "CliProcess.h"
#include "FileBytes.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreProjekte.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {
// Long enough for any honest run, short enough to report a hang.
constexpr int HangTimeoutMs = 90000;

// Uses lstat, so a symbolic link to a FIFO counts as no FIFO: the check asks whether the named
// entry itself is still a pipe. A path that does not exist gives false.
bool IsFifo(const QString &path)
{
    struct stat info {};
    // The && short-circuits, so st_mode is only read after lstat succeeded.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Every file of the folder (hidden ones too) with its bytes.
QHash<QString, QByteArray> Contents(const QString &folder)
{
    // Keys are bare file names, so two results compare equal only when the same names hold the
    // same bytes. An added or removed file changes the set and fails a QCOMPARE.
    QHash<QString, QByteArray> contents;
    const QDir dir(folder);
    // QDir::System would also list FIFOs, sockets and devices. In this file Contents is only given
    // folders that hold no pipes, so no read waits for a writer.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        contents.insert(name, ReadAll(dir.filePath(name)));
    return contents;
}

// Every entry of the folder: the bytes of regular files, the names of the
// others (pipes are not read: that would wait for a writer).
QHash<QString, QByteArray> Snapshot(const QString &folder)
{
    QHash<QString, QByteArray> entries;
    const QDir dir(folder);
    // Folders, pipes and links to pipes get an empty array, so only their presence is compared.
    // isFile() follows links, so link-to-photo.jpg carries the March photo's bytes. A new
    // subfolder such as a created home appears as a new key.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries.insert(entry.fileName(), entry.isFile() ? ReadAll(entry.filePath()) : QByteArray());
    return entries;
}

// A failed QVERIFY or QCOMPARE here returns only from WriteFile. The caller carries on, but the
// test is already marked failed. The file is closed and flushed when it leaves scope.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

// QTest runs the private slots in declaration order, each _data slot filling the rows of its test.
// initTestCase builds every shared file once in FDir. The rows then point the real tool at those
// files. Tests that must not change them compare bytes or snapshots taken before the run.
class TestCliSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outputsNeverReplaceInputs_data();
    void outputsNeverReplaceInputs();
    void specialOutputsAreRefused_data();
    void specialOutputsAreRefused();
    void specialInputsAreErrors_data();
    void specialInputsAreErrors();
    void jpgFolderIsAllOrNothing();
    void holidaysReportAnOutputThatFails_data();
    void holidaysReportAnOutputThatFails();
    void missingProjectPhotosAreNamed();
    void unusableFontNamesDrawInArial_data();
    void unusableFontNamesDrawInArial();
    void namesInAnotherEncodingAreRefused_data();
    void namesInAnotherEncodingAreRefused();
    void readsNeverChangeFiles_data();
    void readsNeverChangeFiles();
    void yearJpgsWithFewFileHandles();
    void hugeImportsEndSoon_data();
    void hugeImportsEndSoon();
    void shortMemoryEndsWithAMessage_data();
    void shortMemoryEndsWithAMessage();

private:
    // Every run is given FDir/home as its home path. readsNeverChangeFiles checks that path for a
    // created Dokumente or Documents folder.
    TCliRun Run(const QStringList &arguments, const TCliRunSetup &setup = {});
    /// Runs the tool through the shell's script: $0 is the tool, then the arguments.
    TCliRun RunShell(const QString &script, const QStringList &arguments);
    // Only joins the name to the temporary folder; subfolders in the name, such as fotos/, are not
    // created here.
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // The photos follow --photos, so callers append further options after the list, e.g. --jpg-dir
    // or -o.
    QStringList YearArguments(const QStringList &photos) const;

    // QTemporaryDir removes the folder and everything in it when the test object is destroyed.
    QTemporaryDir FDir;
    // Index i holds month i+1, so at(2) is March and at(3) April.
    QStringList FPhotos; // fotos/01-2027.jpg .. 12-2027.jpg: the names of a year export
};

void TestCliSafety::initTestCase()
{
    QVERIFY(FDir.isValid());
    QVERIFY(QDir(FDir.path()).mkpath(u"fotos"_s));
    for (int month = 1; month <= 12; ++month) {
        // Hue steps of 30 give twelve different solid colours, from 0 for January to 330 for
        // December, so pages of different months differ in their bytes.
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv((month - 1) * 30, 180, 200));
        // The month is padded to two digits, e.g. 3 becomes fotos/03-2027.jpg.
        FPhotos << Path(u"fotos/%1-2027.jpg"_s.arg(month, 2, 10, QChar(u'0')));
        QVERIFY(photo.save(FPhotos.last(), "JPEG", 90));
    }
    // The FIFOs carry image extensions so that output and photo checks cannot refuse them by their
    // name alone.
    QVERIFY(::mkfifo(QFile::encodeName(Path(u"pipe.png"_s)).constData(), 0600) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(Path(u"pipe.jpg"_s)).constData(), 0600) == 0);
    // A link to the pipe, for outputs that reach a FIFO only through a symbolic link.
    QVERIFY(QFile::link(Path(u"pipe.png"_s), Path(u"link-to-pipe.png"_s)));
    // A second name for the March photo, used as an output that is secretly an input.
    QVERIFY(QFile::link(FPhotos.at(2), Path(u"link-to-photo.jpg"_s)));
    // Folders named like image files, for outputs and photos that are no regular file.
    QVERIFY(QDir(FDir.path()).mkpath(u"ordner.png"_s));
    QVERIFY(QDir(FDir.path()).mkpath(u"ordner.jpg"_s));
    // The settings file is named .pdf, so a year PDF output can be the very same path.
    WriteFile(Path(u"settings.pdf"_s), "[CONFIG]\r\nRegion=2\r\n");
    // The returned pointer is tested and dropped at once, so only the database file remains.
    QVERIFY(OpenProgramDatabase(Path(u"Kalender.dbs"_s)));
    // A link with a calendar extension pointing at a database, for an export whose output reaches
    // its own database.
    QVERIFY(QFile::link(Path(u"Kalender.dbs"_s), Path(u"link-to-db.ics"_s)));
    // A program database named .ics, so an export's output path can equal its --database path.
    QVERIFY(OpenProgramDatabase(Path(u"datenbank.ics"_s)));
    // Twelve caption lines, one per month.
    WriteFile(Path(u"bildtexte.txt"_s), QByteArray("Bildtext\n").repeated(12));
    QVERIFY(QFile::link(Path(u"bildtexte.txt"_s), Path(u"link-to-captions.pdf"_s)));
    // Another program's database, and one of an early version of ours: only
    // the appointments, without their colour.
    {
        // Inside a block, so both databases are destroyed before any test runs. fremd.db has no
        // tab_termine table. alt.dbs has tab_termine with only five columns.
        TSQLiteDatabase foreign(Path(u"fremd.db"_s));
        foreign.ExecSQL(u"CREATE TABLE kunden (name TEXT)"_s);
        foreign.ExecSQL(u"INSERT INTO kunden VALUES ('Anna')"_s);
        TSQLiteDatabase early(Path(u"alt.dbs"_s));
        early.ExecSQL(u"CREATE TABLE tab_termine (Termin_ID VARCHAR(10) PRIMARY KEY, Datum DATE, Anlass VARCHAR(100), "
                      u"Einmal TINYINT, Aktiv TINYINT)"_s);
        early.ExecSQL(u"INSERT INTO tab_termine VALUES ('TM00000001', '2027-03-14', 'Pi-Tag', 1, 1)"_s);
    }
    // 5 << 20 = 5,242,880 semicolons after the header, the "settings file of 5 MB" row.
    WriteFile(Path(u"gross.ini"_s), "[CONFIG]\r\nRegion=3\r\n" + QByteArray(5 << 20, ';'));
    // One all-day event on 14 March 2027 named Pi-Tag, the same one that alt.dbs already holds.
    WriteFile(Path(u"termine.ics"_s), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270314\r\n"
                                      "SUMMARY:Pi-Tag\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
}

TCliRun TestCliSafety::Run(const QStringList &arguments, const TCliRunSetup &setup)
{
    return RunLumistoCli(arguments, Path(u"home"_s), setup);
}

// With sh -c, the first word after the script becomes $0 and the rest $1, $2 and so on. So the
// tool's path is $0 and the given arguments follow.
TCliRun TestCliSafety::RunShell(const QString &script, const QStringList &arguments)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen lets image and font code run without a display. C.UTF-8 fixes the locale, so
    // non-UTF-8 names are judged the same on every machine.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, Path(u"home"_s));
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    cli.setProcessEnvironment(env);
    cli.start(u"/bin/sh"_s, QStringList{u"-c"_s, script, QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli")}
                                + arguments);
    // On a hang the process is killed and reaped, and a default-built result is returned instead
    // of the process's.
    if (!cli.waitForFinished(HangTimeoutMs)) {
        cli.kill();
        cli.waitForFinished();
        return {};
    }
    // A crash maps to -1, never to 2, so rows expecting status 2 fail on a crash. Standard output
    // is not read here.
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, QString(),
            QString::fromUtf8(cli.readAllStandardError())};
}

QStringList TestCliSafety::YearArguments(const QStringList &photos) const
{
    return QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + photos;
}

// Each row gives the arguments and the inputs that must keep their bytes. The output reaches an
// input by the same string, a link, a ./.. spelling or an exported name.
void TestCliSafety::outputsNeverReplaceInputs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    const QString march = FPhotos.at(2);
    const QStringList render{u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, u"2027"_s, u"--photo"_s, march};
    QTest::newRow("render over its photo") << (render + QStringList{u"-o"_s, march}) << QStringList{march};
    QTest::newRow("render over its photo through a link")
        << (render + QStringList{u"-o"_s, Path(u"link-to-photo.jpg"_s)}) << QStringList{march};
    // fotos/../fotos/./03-2027.jpg resolves to the March photo.
    QTest::newRow("render over its photo by another spelling")
        << (render + QStringList{u"-o"_s, Path(u"fotos/../fotos/./03-2027.jpg"_s)}) << QStringList{march};
    // The page goes to a new seite.png while the layout dump targets the photo. The test later
    // checks seite.png was not made either, so the refusal must come before any output.
    QTest::newRow("layout dump over the photo")
        << (render + QStringList{u"-o"_s, Path(u"seite.png"_s), u"--dump-layout"_s, march}) << QStringList{march};
    // The year's pages are named like 01-2027.jpg, as jpgFolderIsAllOrNothing shows. Written into
    // fotos, they would replace all twelve photos.
    QTest::newRow("year JPGs over the year's photos")
        << (YearArguments(FPhotos) + QStringList{u"--jpg-dir"_s, Path(u"fotos"_s)}) << FPhotos;
    QTest::newRow("year PDF over the settings file")
        << (YearArguments(FPhotos) + QStringList{u"--settings"_s, Path(u"settings.pdf"_s), u"-o"_s, Path(u"settings.pdf"_s)})
        << QStringList{Path(u"settings.pdf"_s)};
    QTest::newRow("year PDF through a link to its captions file")
        << (YearArguments(FPhotos) + QStringList{u"--captions-file"_s, Path(u"bildtexte.txt"_s), u"-o"_s,
                                                 Path(u"link-to-captions.pdf"_s)})
        << QStringList{Path(u"bildtexte.txt"_s)};
    QTest::newRow("appointment export over its database")
        << QStringList{u"termine"_s, u"export"_s, u"-o"_s, Path(u"datenbank.ics"_s), u"--database"_s,
                       Path(u"datenbank.ics"_s)}
        << QStringList{Path(u"datenbank.ics"_s)};
    QTest::newRow("appointment export through a link to its database")
        << QStringList{u"termine"_s, u"export"_s, u"-o"_s, Path(u"link-to-db.ics"_s), u"--database"_s,
                       Path(u"Kalender.dbs"_s)}
        << QStringList{Path(u"Kalender.dbs"_s)};
    QTest::newRow("title over its picture")
        << QStringList{u"title"_s, u"--picture1"_s, march, u"-o"_s, march} << QStringList{march};
}

// Bytes are read before the run so each kept input can be compared after it.
void TestCliSafety::outputsNeverReplaceInputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QHash<QString, QByteArray> before;
    for (const QString &file : kept)
        before.insert(file, ReadAll(file));
    const TCliRun run = Run(arguments);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"zugleich eine Eingabe"_s), qPrintable(run.Err));
    for (const QString &file : kept)
        QVERIFY2(ReadAll(file) == before.value(file), qPrintable(file));
    // Checked for every row: no row may leave a page output behind.
    QVERIFY(!QFile::exists(Path(u"seite.png"_s)));
}

// The outputs are a FIFO, a link to it and a folder, each named like a PNG.
void TestCliSafety::specialOutputsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList render{u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, u"2027"_s, u"-o"_s};
    QTest::newRow("render into a FIFO") << (render + QStringList{Path(u"pipe.png"_s)});
    QTest::newRow("render into a link to a FIFO") << (render + QStringList{Path(u"link-to-pipe.png"_s)});
    QTest::newRow("render onto a folder") << (render + QStringList{Path(u"ordner.png"_s)});
    QTest::newRow("title into a FIFO") << QStringList{u"title"_s, u"-o"_s, Path(u"pipe.png"_s)};
    QTest::newRow("layout dump into a FIFO")
        << (render + QStringList{Path(u"seite.png"_s), u"--dump-layout"_s, Path(u"pipe.png"_s)});
}

void TestCliSafety::specialOutputsAreRefused()
{
    QFETCH(QStringList, arguments);
    // Opening a FIFO for writing waits for a reader, so a tool that tried would be killed after
    // HangTimeoutMs and fail the status check.
    const TCliRun run = Run(arguments, {HangTimeoutMs, {}, false});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"keine gewöhnliche Datei"_s), qPrintable(run.Err));
    // After every row, the special entries are still what they were and were not replaced by a
    // regular file.
    QVERIFY(IsFifo(Path(u"pipe.png"_s)));
    QVERIFY(QFileInfo(Path(u"link-to-pipe.png"_s)).isSymLink());
    QVERIFY(QFileInfo(Path(u"ordner.png"_s)).isDir());
    QVERIFY(!QFile::exists(Path(u"seite.png"_s)));
}

void TestCliSafety::specialInputsAreErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("message");
    // Pictures that are a FIFO or a folder get the message of a missing file; only the settings
    // row expects "keine gewöhnliche Datei".
    const QString notFound = u"wurde nicht gefunden"_s;
    const QString out = Path(u"seite.png"_s);
    const QStringList render{u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, u"2027"_s, u"-o"_s, out, u"--photo"_s};
    QTest::newRow("photo is a FIFO") << (render + QStringList{Path(u"pipe.jpg"_s)}) << u"pipe.jpg"_s << notFound;
    QTest::newRow("photo is a folder") << (render + QStringList{Path(u"ordner.jpg"_s)}) << u"ordner.jpg"_s << notFound;
    QTest::newRow("title picture is a FIFO")
        << QStringList{u"title"_s, u"--picture1"_s, Path(u"pipe.jpg"_s), u"-o"_s, out} << u"pipe.jpg"_s << notFound;
    QTest::newRow("settings file is a FIFO")
        << QStringList{u"holidays"_s, u"--year"_s, u"2027"_s, u"--settings"_s, Path(u"pipe.jpg"_s)} << u"pipe.jpg"_s
        << u"keine gewöhnliche Datei"_s;
    QStringList photos = FPhotos;
    // The sixth photo, June's, becomes a folder, so the year fails partway through its list.
    photos[5] = Path(u"ordner.jpg"_s);
    QTest::newRow("a year photo is a folder")
        << (YearArguments(photos) + QStringList{u"-o"_s, Path(u"jahr.pdf"_s)}) << u"ordner.jpg"_s << notFound;
}

void TestCliSafety::specialInputsAreErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QFETCH(QString, message);
    // Reading a FIFO would wait for a writer, so the hang timeout bounds each row.
    const TCliRun run = Run(arguments, {HangTimeoutMs, {}, false});
    QCOMPARE(run.Status, 2);
    // Pictures: the same message as for a file that does not exist.
    QVERIFY2(run.Err.contains(message) && run.Err.contains(named), qPrintable(run.Err));
    // Neither output may exist, whichever row ran.
    QVERIFY(!QFile::exists(Path(u"seite.png"_s)));
    QVERIFY(!QFile::exists(Path(u"jahr.pdf"_s)));
}

// Three runs into one folder: a full export, a failing one that must change nothing, and a
// successful one that must replace every page.
void TestCliSafety::jpgFolderIsAllOrNothing()
{
    const QString folder = Path(u"jahr-jpg"_s);
    TCliRun run = Run(YearArguments(FPhotos) + QStringList{u"--jpg-dir"_s, folder});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QHash<QString, QByteArray> first = Contents(folder);
    QCOMPARE(first.size(), 12);

    // The fourth photo is cut off: its page cannot be made.
    const QString truncated = Path(u"abgeschnitten.jpg"_s);
    // The first 300 bytes of April's photo: a JPEG cut off partway.
    WriteFile(truncated, ReadAll(FPhotos.at(3)).left(300));
    QStringList photos = FPhotos;
    // Reversed, index 0 holds December and index 3 holds September, now replaced by the truncated
    // file. Every page would change if written, so any page written before the failure would
    // differ from first.
    std::reverse(photos.begin(), photos.end());
    photos[3] = truncated;
    run = Run(YearArguments(photos) + QStringList{u"--jpg-dir"_s, folder});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"abgeschnitten.jpg"_s), qPrintable(run.Err));
    // Not one file replaced, nothing left behind.
    QCOMPARE(Contents(folder), first);

    // A run that succeeds replaces all twelve and leaves nothing else.
    std::reverse(photos.begin(), photos.end());
    photos[8] = FPhotos.at(3);
    run = Run(YearArguments(photos) + QStringList{u"--jpg-dir"_s, folder});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QHash<QString, QByteArray> second = Contents(folder);
    // Exactly twelve names: no leftover files beside the pages.
    QCOMPARE(second.keys().size(), 12);
    // January's photo is unchanged, so its page must come out byte-identical.
    QCOMPARE(second.value(u"01-2027.jpg"_s), first.value(u"01-2027.jpg"_s));
    QVERIFY(second.value(u"09-2027.jpg"_s) != first.value(u"09-2027.jpg"_s));
}

void TestCliSafety::holidaysReportAnOutputThatFails_data()
{
    QTest::addColumn<TCliRunSetup>("setup");
    // The second field names /dev/full, where every write fails for lack of space. The third is
    // set only in the row named for a closed standard output.
    QTest::newRow("full disk") << TCliRunSetup{HangTimeoutMs, u"/dev/full"_s, false};
    QTest::newRow("closed standard output") << TCliRunSetup{HangTimeoutMs, {}, true};
}

void TestCliSafety::holidaysReportAnOutputThatFails()
{
    QFETCH(TCliRunSetup, setup);
    // No -o is given, and the failing output must still end in status 2 with the message.
    const TCliRun run = Run({u"holidays"_s, u"--year"_s, u"2027"_s}, setup);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"Feiertage konnten nicht"_s), qPrintable(run.Err));
}

void TestCliSafety::missingProjectPhotosAreNamed()
{
    const QString database = Path(u"projekt.dbs"_s);
    {
        // Inside a block, so the database is released before the tool opens it.
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(database);
        TProjektData projekt;
        projekt.Name = u"Urlaub"_s;
        // Datei's index is the month minus one: 0 is January, 2 March, 10 November. The folder
        // verschoben is never created.
        projekt.Datei[0] = FPhotos.at(0);
        projekt.Datei[2] = Path(u"verschoben/maerz.jpg"_s);
        projekt.Datei[10] = Path(u"verschoben/november.jpg"_s);
        QVERIFY(SaveProjekt(*db, projekt));
    }
    const TCliRun run = Run({u"year"_s, u"--year"_s, u"2027"_s, u"--project"_s, u"Urlaub"_s, u"--database"_s,
                             database, u"-o"_s, Path(u"urlaub.pdf"_s)});
    // Missing photos do not stop the export: status 0 and the PDF exists.
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QVERIFY(QFile::exists(Path(u"urlaub.pdf"_s)));
    // Exactly two non-empty lines in month order, each naming the file and its month: March first,
    // then November.
    const QStringList lines = run.Err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains(u"maerz.jpg"_s) && lines.at(0).contains(u"März"_s), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(u"november.jpg"_s) && lines.at(1).contains(u"November"_s), qPrintable(lines.at(1)));
    // Only the first line is checked for Musterfoto.
    QVERIFY(lines.at(0).contains(u"Musterfoto"_s));
}

void TestCliSafety::unusableFontNamesDrawInArial_data()
{
    QTest::addColumn<QByteArray>("fontLine");
    QTest::newRow("empty") << QByteArray("Font=");
    QTest::newRow("blanks") << QByteArray("Font=    ");
    // The literal is split so that "al" is not read as further hex digits of \x1b, which would
    // change the escape.
    QTest::newRow("control characters") << QByteArray("Font=Ar\x01i\x1b" "al");
    // A name of 300 W characters.
    QTest::newRow("300 characters") << (QByteArray("Font=") + QByteArray(300, 'W'));
    QTest::newRow("not installed") << QByteArray("Font=Foo");
}

void TestCliSafety::unusableFontNamesDrawInArial()
{
    QFETCH(QByteArray, fontLine);
    const QString settings = Path(u"schrift.ini"_s);
    // Rewritten for each row, so only that row's Font line is in the file.
    WriteFile(settings, "[CONFIG]\r\n" + fontLine + "\r\n");
    const QString json = Path(u"schrift.json"_s);
    // An October page with a caption; --dump-layout writes the drawing operations as JSON.
    const TCliRun run = Run({u"render"_s, u"--month"_s, u"10"_s, u"--year"_s, u"2027"_s, u"--caption"_s, u"Bildtext"_s,
                             u"--settings"_s, settings, u"-o"_s, Path(u"schrift.png"_s), u"--dump-layout"_s, json});
    QCOMPARE(run.Status, 0);
    const QJsonArray ops = QJsonDocument::fromJson(ReadAll(json)).object().value(u"ops"_s).toArray();
    int texts = 0;
    for (const QJsonValue &value : ops) {
        const QJsonObject op = value.toObject();
        // Only text operations carry a font.
        if (op.value(u"op"_s).toString() != u"text"_s)
            continue;
        ++texts;
        QCOMPARE(op.value(u"font"_s).toObject().value(u"family"_s).toString(), u"Arial"_s);
    }
    // At least 41 text operations, so an empty or nearly empty layout cannot pass the Arial check
    // vacuously.
    QVERIFY(texts > 40);
}

void TestCliSafety::namesInAnotherEncodingAreRefused_data()
{
    // Run by the shell: only it can hand over bytes that are no UTF-8 text.
    // $0 the program, $1 the folder, $2 a photo; \344 is a Latin-1 "ä".
    QTest::addColumn<QString>("script");
    // The doubled backslash reaches the shell as \344, which printf turns into a single byte. cp
    // makes the photo under that name before the tool runs.
    QTest::newRow("a photo named in Latin-1")
        << u"cp \"$2\" \"$1/B$(printf '\\344')r.jpg\" && exec \"$0\" render --month 2 --year 2027 "
           u"--photo \"$1/B$(printf '\\344')r.jpg\" -o \"$1/aus.png\""_s;
    QTest::newRow("an output named in Latin-1")
        << u"exec \"$0\" render --month 2 --year 2027 --photo \"$2\" -o \"$1/M$(printf '\\344')rz.png\""_s;
    // Twelve copies of the same photo fill the year; only the folder name carries the byte.
    QTest::newRow("a year folder named in Latin-1")
        << u"exec \"$0\" year --year 2027 --photos \"$2\" \"$2\" \"$2\" \"$2\" \"$2\" \"$2\" \"$2\" \"$2\" "
           u"\"$2\" \"$2\" \"$2\" \"$2\" --jpg-dir \"$1/J$(printf '\\344')hr\""_s;
}

void TestCliSafety::namesInAnotherEncodingAreRefused()
{
    QFETCH(QString, script);
    // A fresh folder for each row, so its contents after the run show exactly what the tool wrote.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TCliRun run = RunShell(script, {folder.path(), FPhotos.first()});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"kein gültiger UTF-8-Text"_s), qPrintable(run.Err));
    // Nothing was written under a name the user did not give.
    const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // At most one entry may remain: the photo that cp copied, whose name ends in r.jpg. A written
    // page or created folder would be a further entry.
    QVERIFY2(left.size() <= 1 && (left.isEmpty() || left.first().endsWith(u"r.jpg"_s)), qPrintable(left.join(u' ')));
}

// The macro expands to main(); the slots defined below are already declared in the class, and the
// moc output is included at the end.
QTEST_GUILESS_MAIN(TestCliSafety)
void TestCliSafety::readsNeverChangeFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString foreign = Path(u"fremd.db"_s);
    // The message quotes the database's full path.
    const QString notOurs = u"\"%1\" ist die Datenbank eines anderen Programms"_s.arg(foreign);
    const QStringList dryRun{u"termine"_s, u"import"_s, Path(u"termine.ics"_s), u"--dry-run"_s};
    const QStringList render{u"render"_s, u"--month"_s, u"3"_s, u"--year"_s, u"2027"_s, u"-o"_s,
                             Path(u"seite.png"_s), u"--database"_s};
    // Without --database the user's own database is used. The home path is empty, so that database
    // does not exist, and the dry run must not create it.
    QTest::newRow("dry run, the user's database not there") << dryRun << 0 << u"nichts gespeichert"_s;
    // neu.dbs does not exist and must still not exist after the dry run.
    QTest::newRow("dry run, the named database not there")
        << dryRun + QStringList{u"--database"_s, Path(u"neu.dbs"_s)} << 0 << u"nichts gespeichert"_s;
    QTest::newRow("dry run into a foreign database")
        << dryRun + QStringList{u"--database"_s, foreign} << 2 << notOurs;
    QTest::newRow("list of a foreign database")
        << QStringList{u"termine"_s, u"list"_s, u"--database"_s, foreign} << 2 << notOurs;
    QTest::newRow("export of a foreign database")
        << QStringList{u"termine"_s, u"export"_s, u"-o"_s, Path(u"export.ics"_s), u"--database"_s, foreign} << 2
        << notOurs;
    QTest::newRow("render with a foreign database") << render + QStringList{foreign} << 2 << notOurs;
    QTest::newRow("import into a foreign database")
        << QStringList{u"termine"_s, u"import"_s, Path(u"termine.ics"_s), u"--database"_s, foreign} << 2 << notOurs;
    // termine.ics holds the Pi-Tag event that alt.dbs already has, so the dry run reports it as
    // present.
    QTest::newRow("dry run with an early database")
        << dryRun + QStringList{u"--database"_s, Path(u"alt.dbs"_s)} << 0 << u"bereits vorhanden"_s;
    // gross.ini is refused for its size, with its path in the message.
    QTest::newRow("settings file of 5 MB")
        << QStringList{u"holidays"_s, u"--year"_s, u"2027"_s, u"--settings"_s, Path(u"gross.ini"_s)} << 2
        << u"\"%1\" ist zu groß"_s.arg(Path(u"gross.ini"_s));
    // An early database without colour can still be listed; its Pi-Tag appointment appears.
    QTest::newRow("list of an early database")
        << QStringList{u"termine"_s, u"list"_s, u"--database"_s, Path(u"alt.dbs"_s)} << 0 << u"Pi-Tag"_s;
}

// Reading and dry runs leave every file as it was and make none, not even
// the user's data folder; a database of another program is refused by name.
void TestCliSafety::readsNeverChangeFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The snapshot spans all of FDir, so any file changed, added or removed by the run fails the
    // comparison.
    const QHash<QString, QByteArray> before = Snapshot(FDir.path());
    const TCliRun run = Run(arguments, {HangTimeoutMs, {}, false});
    QVERIFY2(run.Status == status, qPrintable(run.Err));
    QVERIFY2((run.Out + run.Err).contains(message), qPrintable(run.Out + run.Err));
    QCOMPARE(Snapshot(FDir.path()), before);
    // No user data folder may appear under the home path, in either spelling.
    QVERIFY(!QFile::exists(Path(u"home/Dokumente"_s)) && !QFile::exists(Path(u"home/Documents"_s)));
}

// Twelve pages are written one file at a time: ten handles are enough.
void TestCliSafety::yearJpgsWithFewFileHandles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The limit is set in the shell and kept across exec, so the tool runs with at most ten open
    // file descriptors. "$@" passes the year arguments on.
    const TCliRun run = RunShell(u"ulimit -n 10 && exec \"$0\" \"$@\""_s,
                                 YearArguments(FPhotos) + QStringList{u"--jpg-dir"_s, folder.path()});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    // All twelve pages were written despite the limit.
    QCOMPARE(Contents(folder.path()).size(), 12);
}

void TestCliSafety::hugeImportsEndSoon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QByteArray event = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270101\r\nSUMMARY:";
    const QByteArray end = "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's strict string checks read the whole rest of the text on
    // every search inside the calendar library: a smaller line there.
    constexpr int lineBytes = 2 << 20;
#else
    // 20 << 20 = 20,971,520 x characters on the SUMMARY line.
    constexpr int lineBytes = 20 << 20;
#endif
    // The line is accepted, status 0, and the output says it was cut to 100 characters.
    QTest::newRow("20 MB in one line") << u"zeile.ics"_s << event + QByteArray(lineBytes, 'x') + end << 0
                                       << u"auf 100 Zeichen gekürzt"_s;
    // Pieces ending in "=" without any ":" in the line.
    QTest::newRow("12 MB of folded card line")
        << u"gefaltet.vcf"_s
        << "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;ENCODING=QUOTED-PRINTABLE" + QByteArray("=\r\nab").repeated(4 << 20)
               + "\r\nEND:VCARD\r\n"
        << 0 << u"Ohne Datum und nicht aufgeführt: 1"_s;
    // A rule starting in 1601 that repeats every minute, with no change of offset. Up to 2027 that
    // is about 426 × 525,960, roughly 224 million transitions, and the expected result is a
    // refusal with status 2.
    QTest::newRow("time zone changing every minute")
        << u"takt.ics"_s
        << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Takt\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
           "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=MINUTELY\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
           "BEGIN:VEVENT\r\nDTSTART;TZID=Takt:20270101T120000\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        << 2 << u"wechselt öfter als einmal am Tag"_s;
}

// Inputs of any shape are read or refused in one pass, never crashing.
void TestCliSafety::hugeImportsEndSoon()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Each row's input is written into its own fresh folder under the row's name.
    WriteFile(folder.filePath(name), bytes);
    // A dry run, so a success imports nothing.
    const TCliRun run = Run({u"termine"_s, u"import"_s, folder.filePath(name), u"--dry-run"_s}, {HangTimeoutMs, {}, false});
    QVERIFY2(run.Status == status, qPrintable(run.Err));
    // The message may be on either stream; stdout is cut to 300 characters in the failure text.
    QVERIFY2((run.Out + run.Err).contains(message), qPrintable(run.Out.left(300) + run.Err));
}

void TestCliSafety::shortMemoryEndsWithAMessage_data()
{
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("calendarMegabytes");
    // Every thread reserves its stack, as large as the stack limit: with
    // stacks of 4 GB in 3 GB of address space no thread can start, while
    // everything else has room.
    const QString noThreads = u"ulimit -s 4194304 && ulimit -v 3145728"_s;
    // The relative output name lands in the test folder, since the script changes into it first.
    QTest::newRow("year, no thread starts")
        << noThreads << YearArguments(FPhotos) + QStringList{u"-o"_s, u"kalender.pdf"_s} << 0;
    QTest::newRow("render, no thread starts")
        << noThreads
        << QStringList{u"render"_s, u"--month"_s, u"5"_s, u"--year"_s, u"2027"_s, u"--photo"_s, FPhotos.first(),
                       u"-o"_s, u"mai.png"_s}
        << 0;
    // Half a million appointments: libical would need more than the limit.
    QTest::newRow("63 MB calendar in 1 GB")
        << u"ulimit -v 1000000"_s
        << QStringList{u"termine"_s, u"import"_s, u"gross.ics"_s, u"--dry-run"_s} << 63;
}

// Short of memory, every command ends with the German message and status 2:
// never a hang, never a crash, no file left behind.
void TestCliSafety::shortMemoryEndsWithAMessage()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer reserves more address space than any limit allows");
#endif
    QFETCH(QString, limits);
    QFETCH(QStringList, arguments);
    QFETCH(int, calendarMegabytes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Events are appended until the text reaches calendarMegabytes << 20 bytes, 66,060,288 for 63.
    // Each event has its number as UID and summary, on the 14th of month i % 12 + 1, so i = 0 is
    // 20270114 and i = 11 is 20271214.
    if (calendarMegabytes > 0) {
        QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; calendar.size() < calendarMegabytes << 20; ++i)
            calendar += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART;VALUE=DATE:2027"
                        + QByteArray::number(i % 12 + 1).rightJustified(2, '0') + "14\r\nSUMMARY:Termin "
                        + QByteArray::number(i) + "\r\nEND:VEVENT\r\n";
        calendar += "END:VCALENDAR\r\n";
        WriteFile(folder.filePath(u"gross.ics"_s), calendar);
    }
    // Taken after the calendar is written, so the comparison demands that the tool leave the input
    // as it was and create nothing.
    const QHash<QString, QByteArray> before = Contents(folder.path());
    // Names relative to the folder: the script runs the tool there.
    const TCliRun run = RunShell(u"cd \"$1\" && shift && %1 && exec \"$0\" \"$@\""_s.arg(limits),
                                 QStringList{folder.path()} + arguments);
    // The failure text shows the actual status next to the standard error.
    QVERIFY2(run.Status == 2, qPrintable(u"status %1: %2"_s.arg(run.Status).arg(run.Err)));
    QVERIFY2(run.Err.contains(u"Zu wenig Arbeitsspeicher"_s), qPrintable(run.Err));
    // Same names and bytes: no partial PDF, PNG or other file was left in the folder.
    QCOMPARE(Contents(folder.path()), before);
}

#include "tst_cli_safety.moc"
