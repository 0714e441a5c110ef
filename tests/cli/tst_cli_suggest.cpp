// Photos suggested from the command line: a folder or a picture archive in,
// one line per month out, and a year export that takes them.
#include "CliProcess.h"
#include "FileBytes.h"
#include "SuggestFixture.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreArchive.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliSuggest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void folderGivesOneLinePerMonth();
    void periodGivesOneLinePerPage();
    void archiveGivesItsPictures();
    void yearExportTakesTheSuggestion();
    void refusals_data();
    void refusals();

private:
    TCliRun Run(const QStringList &arguments) { return RunLumistoCli(arguments, FDir.filePath(u"home"_s)); }
    QString Photos() const { return FDir.filePath(u"Fotos"_s); }
    QTemporaryDir FDir;
    QString FDatabase;
};

void TestCliSuggest::initTestCase()
{
    QVERIFY(FDir.isValid());
    if (!TSuggestFixture::ToolsInstalled())
        QSKIP("ImageMagick or exiftool is not installed (scripts/install-deps.sh --test)");
    const QString problem = TSuggestFixture::Make(Photos());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(QDir().mkpath(FDir.filePath(u"leer/unten"_s)));

    // An archive with January's twins, the undated November photo and a
    // file that has vanished since.
    FDatabase = FDir.filePath(u"Kalender.dbs"_s);
    const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(FDatabase);
    QString id;
    QVERIFY(SaveArchivName(*db, id, u"Urlaub"_s));
    QVERIFY(SaveArchivPictures(*db, u"Urlaub"_s,
                               {Photos() + u"/2024/jan-unscharf.jpg"_s, Photos() + u"/2024/jan-scharf.jpg"_s,
                                Photos() + u"/ohne Datum/november.jpg"_s, Photos() + u"/weg.jpg"_s},
                               id));
    QString empty;
    QVERIFY(SaveArchivName(*db, empty, u"Leer"_s));
}

void TestCliSuggest::folderGivesOneLinePerMonth()
{
    const TCliRun run = Run({u"suggest"_s, u"--year"_s, u"2027"_s, Photos()});
    QCOMPARE(run.Status, 0);
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    const QList<TSuggestFixture::TExpected> expected = TSuggestFixture::Expected();
    QCOMPARE(lines.size(), expected.size());
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(lines.at(month - 1), u"%1\t%2/%3"_s.arg(month, 2, 10, QLatin1Char('0'))
                                          .arg(Photos(), expected.at(month - 1).Name));
    // December took another month's photo, and the user is told why.
    QCOMPARE(run.Err.trimmed(), u"Hinweis: Dezember 2027: "_s + expected.at(11).Reason);
}

void TestCliSuggest::periodGivesOneLinePerPage()
{
    // A school year from September: the lines follow the period, and its
    // January is January 2028.
    const TCliRun run = Run({u"suggest"_s, u"--start"_s, u"9/2027"_s, u"--months"_s, u"13"_s, Photos()});
    QCOMPARE(run.Status, 0);
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 13);
    const QList<int> months{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int page = 0; page < 13; ++page)
        QVERIFY2(lines.at(page).startsWith(u"%1\t"_s.arg(months.at(page), 2, 10, QLatin1Char('0'))),
                 qPrintable(lines.at(page)));
    QStringList files;
    for (const QString &line : lines)
        files.append(line.section(u'\t', 1));
    files.removeAll(QString());
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), files.size());
}

void TestCliSuggest::archiveGivesItsPictures()
{
    const TCliRun run = Run({u"suggest"_s, u"--year"_s, u"2027"_s, u"--archive"_s, u"Urlaub"_s, u"--database"_s,
                             FDatabase});
    QCOMPARE(run.Status, 0);
    const QStringList lines = run.Out.split(u'\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.at(0), u"01\t"_s + Photos() + u"/2024/jan-scharf.jpg"_s);
    QCOMPARE(lines.at(10), u"11\t"_s + Photos() + u"/ohne Datum/november.jpg"_s);
    // The blurred twin is never the second photo; the other months stay empty.
    for (int month : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        QCOMPARE(lines.at(month - 1), u"%1\t"_s.arg(month, 2, 10, QLatin1Char('0')));
    QVERIFY(run.Err.contains(u"Hinweis: Februar 2027: kein Foto übrig für Februar"_s));
}

void TestCliSuggest::yearExportTakesTheSuggestion()
{
    const TCliRun suggested = Run({u"suggest"_s, u"--year"_s, u"2027"_s, Photos()});
    QCOMPARE(suggested.Status, 0);
    QStringList photos;
    for (const QString &line : suggested.Out.split(u'\n', Qt::SkipEmptyParts))
        photos.append(line.section(u'\t', 1));
    const QString byHand = FDir.filePath(u"von Hand"_s);
    const QString fromFolder = FDir.filePath(u"vorgeschlagen"_s);
    TCliRun run = Run(QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s} + photos
                      + QStringList{u"--jpg-dir"_s, byHand});
    QCOMPARE(run.Status, 0);
    run = Run({u"year"_s, u"--year"_s, u"2027"_s, u"--photos-from"_s, Photos(), u"--jpg-dir"_s, fromFolder});
    QCOMPARE(run.Status, 0);
    const QStringList pages = QDir(byHand).entryList(QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), 12);
    QCOMPARE(QDir(fromFolder).entryList(QDir::Files, QDir::Name), pages);
    for (const QString &page : pages)
        QVERIFY2(ReadAll(QDir(byHand).filePath(page)) == ReadAll(QDir(fromFolder).filePath(page)),
                 qPrintable(page));
}

void TestCliSuggest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // %1: the folder of photos, %2: the test folder
    const QStringList year{u"suggest"_s, u"--year"_s, u"2027"_s};
    QTest::newRow("empty folder") << year + QStringList{u"%2/leer"_s} << 2
                                  << u"Im Ordner \"%2/leer\" und seinen Unterordnern wurde kein lesbares Bild gefunden."_s;
    QTest::newRow("missing folder") << year + QStringList{u"%2/fehlt"_s} << 2
                                    << u"Der Ordner \"%2/fehlt\" wurde nicht gefunden."_s;
    QTest::newRow("empty archive") << year + QStringList{u"--archive"_s, u"Leer"_s, u"--database"_s, u"%2/Kalender.dbs"_s}
                                   << 2 << u"Das Bildarchiv \"Leer\" enthält kein lesbares Bild."_s;
    QTest::newRow("unknown archive") << year + QStringList{u"--archive"_s, u"Reise"_s, u"--database"_s, u"%2/Kalender.dbs"_s}
                                     << 2 << u"Das Bildarchiv \"Reise\" wurde nicht gefunden."_s;
    QTest::newRow("year export from an empty folder")
        << QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos-from"_s, u"%2/leer"_s, u"-o"_s, u"%2/x.pdf"_s}
        << 2 << u"Im Ordner \"%2/leer\" und seinen Unterordnern wurde kein lesbares Bild gefunden."_s;
    QTest::newRow("folder and archive") << year + QStringList{u"%1"_s, u"--archive"_s, u"Urlaub"_s} << 1
                                        << u"lumisto-cli suggest: genau eines von ORDNER und --archive angeben."_s;
    QTest::newRow("neither") << year << 1 << u"lumisto-cli suggest: genau eines von ORDNER und --archive angeben."_s;
    QTest::newRow("two folders") << year + QStringList{u"%1"_s, u"%2/leer"_s} << 1
                                 << u"lumisto-cli suggest: Unerwartetes Argument \"%2/leer\"."_s;
    QTest::newRow("no year") << QStringList{u"suggest"_s, u"%1"_s} << 1
                             << u"lumisto-cli suggest: --year oder --start fehlt."_s;
    QTest::newRow("19 months") << QStringList{u"suggest"_s, u"--start"_s, u"9/2027"_s, u"--months"_s, u"19"_s, u"%1"_s}
                               << 1 << u"Ungültiger Wert für --months: \"19\" (erlaubt: 12 bis 18)."_s;
    QTest::newRow("year and start")
        << QStringList{u"suggest"_s, u"--year"_s, u"2027"_s, u"--start"_s, u"9/2027"_s, u"%1"_s} << 1
        << u"lumisto-cli suggest: --year und --start schließen sich aus."_s;
    QTest::newRow("photos and a folder")
        << QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--photos-from"_s, u"%1"_s, u"--project"_s, u"X"_s,
                       u"-o"_s, u"%2/x.pdf"_s}
        << 1 << u"lumisto-cli year: genau eines von --project, --photos und --photos-from angeben."_s;
}

void TestCliSuggest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    for (QString &argument : arguments)
        argument = argument.replace(u"%1"_s, Photos()).replace(u"%2"_s, FDir.path());
    const TCliRun run = Run(arguments);
    QCOMPARE(run.Status, status);
    QVERIFY(run.Out.isEmpty());
    QVERIFY2(run.Err.startsWith(message.replace(u"%1"_s, Photos()).replace(u"%2"_s, FDir.path())), qPrintable(run.Err));
}

QTEST_GUILESS_MAIN(TestCliSuggest)
#include "tst_cli_suggest.moc"
