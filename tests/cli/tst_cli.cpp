// The command line as scripts use it: a real process, real files.
#include "CliProcess.h"
#include "Unit_DbFunc.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"
#include "Unit_StoreTermine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;


class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void holidaysLines();
    void holidayRegionFromSettings();
    void holidayRegionCodes_data();
    void holidayRegionCodes();
    void regionCodeRefused_data();
    void regionCodeRefused();
    void renderWithAustrianRegion();
    void yearTakesRegion();
    void wrongUsageAndBadInput_data();
    void wrongUsageAndBadInput();
    void renderWritesPageAndLayout();
    void renderDrawsAppointmentsOfTheDatabase();
    void yearAndTitleFromTheDatabase();
    void projectBringsItsPeriod();
    void onlyPrintingLoadsWidgets_data();
    void onlyPrintingLoadsWidgets();
    void printWithoutItsProgram();

private:
    TCliRun Run(const QStringList &arguments);
    QTemporaryDir FDir;
    QString FRedPhoto;
};

void TestCli::initTestCase()
{
    QVERIFY(FDir.isValid());
    QImage red(800, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    FRedPhoto = FDir.filePath(u"rot.png"_s);
    QVERIFY(red.save(FRedPhoto));
}

// The red photo in the photo box of a sheet.
static bool ShowsRedPhoto(const QImage &sheet)
{
    return qRed(sheet.pixel(1240, 989)) > 230 && qGreen(sheet.pixel(1240, 989)) < 30;
}

// Runs the tool with a home of its own, so no real user's files are touched.
TCliRun TestCli::Run(const QStringList &arguments)
{
    return RunLumistoCli(arguments, FDir.filePath(u"home"_s));
}

void TestCli::holidaysLines()
{
    const TCliRun run = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, u"13"_s});
    QCOMPARE(run.Status, 0);
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.first(), u"01.01.2025\tNeujahr"_s);
    QVERIFY(lines.contains(u"19.11.2025\tBuß- und Bettag"_s));
    QCOMPARE(lines.last(), u"26.12.2025\t2. Weihnachtsfeiertag"_s);
}

void TestCli::holidayRegionFromSettings()
{
    const QString settings = FDir.filePath(u"bayern.ini"_s);
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[CONFIG]\r\nRegion=2\r\n");
    file.close();
    TCliRun run = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--settings"_s, settings});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Out.contains(u"15.08.2025\tMariä Himmelfahrt"_s));
    QVERIFY(!run.Out.contains(u"Reformationstag"_s));
    run = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--settings"_s, settings, u"--region"_s, u"4"_s});
    QVERIFY(run.Out.contains(u"Reformationstag"_s));
}

void TestCli::holidayRegionCodes_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("AT-9 Wien") << u"AT-9"_s
        << QStringList{u"06.01.2025\tHeilige Drei Könige"_s, u"26.10.2025\tNationalfeiertag"_s,
                       u"25.12.2025\tChristtag"_s, u"26.12.2025\tStefanitag"_s}
        << QStringList{u"Karfreitag"_s, u"15.11.2025"_s};
    QTest::newRow("CH-ZH Zürich") << u"CH-ZH"_s
        << QStringList{u"18.04.2025\tKarfreitag"_s, u"01.05.2025\tTag der Arbeit"_s, u"01.08.2025\tBundesfeier"_s,
                       u"26.12.2025\tStephanstag"_s}
        << QStringList{u"Berchtoldstag"_s, u"Fronleichnam"_s};
    QTest::newRow("ch-lu in lower case") << u"ch-lu"_s
        << QStringList{u"02.01.2025\tBerchtoldstag"_s, u"08.12.2025\tMariä Empfängnis"_s}
        << QStringList{u"Tag der Arbeit"_s};
}

void TestCli::holidayRegionCodes()
{
    QFETCH(QString, region);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, absent);
    const TCliRun run = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, region});
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : listed)
        QVERIFY2(lines.contains(line), qPrintable(line));
    for (const QString &text : absent)
        QVERIFY2(!run.Out.contains(text), qPrintable(text));
    // A German code is the state's number.
    const TCliRun byCode = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, u"DE-BY"_s});
    const TCliRun byNumber = Run({u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, u"2"_s});
    QCOMPARE(byCode.Status, 0);
    QCOMPARE(byCode.Out, byNumber.Out);
    QVERIFY(byCode.Out.contains(u"15.08.2025\tMariä Himmelfahrt"_s));
}

void TestCli::regionCodeRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList year12 = {u"year"_s, u"--year"_s, u"2027"_s, u"--photos"_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s};
    for (const QString &bad : {u"CH-XX"_s, u"AT-10"_s, u"Bayern"_s, u"-1"_s}) {
        QTest::addRow("holidays %s", qPrintable(bad))
            << QStringList{u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, bad};
        QTest::addRow("render %s", qPrintable(bad))
            << QStringList{u"render"_s, u"--month"_s, u"1"_s, u"--year"_s, u"2027"_s, u"--region"_s, bad,
                           u"-o"_s, FDir.filePath(u"seite.png"_s)};
        QTest::addRow("year %s", qPrintable(bad))
            << year12 + QStringList{u"--region"_s, bad, u"-o"_s, FDir.filePath(u"jahr.pdf"_s)};
        QTest::addRow("print month %s", qPrintable(bad))
            << QStringList{u"print"_s, u"month"_s, u"--month"_s, u"1"_s, u"--year"_s, u"2027"_s, u"--region"_s,
                           bad, u"--printer"_s, u"KeinDrucker"_s};
    }
}

void TestCli::regionCodeRefused()
{
    QFETCH(QStringList, arguments);
    const QString bad = arguments.at(arguments.indexOf(u"--region"_s) + 1);
    const TCliRun run = Run(arguments);
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(u"Unbekannte Region für --region: \"%1\""_s.arg(bad)), qPrintable(run.Err));
    QVERIFY2(run.Err.contains(u"AT-1 bis AT-9"_s), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    QVERIFY(!QFile::exists(FDir.filePath(u"seite.png"_s)));
    QVERIFY(!QFile::exists(FDir.filePath(u"jahr.pdf"_s)));
}

void TestCli::renderWithAustrianRegion()
{
    const QString json = FDir.filePath(u"wien.json"_s);
    const TCliRun run = Run({u"render"_s, u"--month"_s, u"12"_s, u"--year"_s, u"2025"_s, u"--region"_s, u"AT-9"_s,
                          u"-o"_s, FDir.filePath(u"wien.png"_s), u"--dump-layout"_s, json});
    QCOMPARE(run.Status, 0);
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList texts;
    for (const QJsonValue &op : QJsonDocument::fromJson(file.readAll()).object().value(u"ops"_s).toArray())
        texts << op.toObject().value(u"text"_s).toString();
    QVERIFY(texts.contains(u"08.12. Mariä Empfängnis"_s));
    QVERIFY(texts.contains(u"25.12. Christtag"_s));
    QVERIFY(texts.contains(u"26.12. Stefanitag"_s));
    QVERIFY(!texts.contains(u"25.12. 1. Weihnachtsfeiertag"_s));
}

void TestCli::yearTakesRegion()
{
    QStringList arguments{u"year"_s, u"--year"_s, u"2025"_s, u"--photos"_s};
    for (int month = 1; month <= 12; ++month)
        arguments << QString();
    const auto pages = [&](const QString &region) {
        const QString folder = FDir.filePath(u"jahr-"_s + region);
        const TCliRun run = Run(arguments + QStringList{u"--region"_s, region, u"--jpg-dir"_s, folder});
        return run.Status == 0 ? folder : QString();
    };
    const QString geneva = pages(u"CH-GE"_s);
    const QString all = pages(u"17"_s);
    QVERIFY(!geneva.isEmpty() && !all.isEmpty());
    const auto page = [](const QString &folder, const char *name) { return QImage(folder + u'/' + QLatin1String(name)); };
    // February has no holiday in either; December's differ (Genf keeps no 26th, but the 31st).
    QVERIFY(!page(geneva, "02-2025.jpg").isNull());
    QCOMPARE(page(geneva, "02-2025.jpg"), page(all, "02-2025.jpg"));
    QVERIFY(page(geneva, "12-2025.jpg") != page(all, "12-2025.jpg"));
}

void TestCli::wrongUsageAndBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString out = FDir.filePath(u"seite.png"_s);
    const QString broken = FDir.filePath(u"kaputt.jpg"_s);
    QTest::newRow("no command") << QStringList() << 1 << u"Aufruf"_s;
    QTest::newRow("unknown command") << QStringList{u"malen"_s} << 1 << u"Unbekannter Befehl"_s;
    QTest::newRow("holidays without year") << QStringList{u"holidays"_s} << 1 << u"--year fehlt"_s;
    QTest::newRow("region out of range") << QStringList{u"holidays"_s, u"--year"_s, u"2025"_s, u"--region"_s, u"18"_s}
                                         << 1 << u"Unbekannte Region für --region: \"18\""_s;
    QTest::newRow("month 13") << QStringList{u"render"_s, u"--month"_s, u"13"_s, u"--year"_s, u"2027"_s, u"-o"_s, out}
                              << 1 << u"--month"_s;
    QTest::newRow("unknown format") << QStringList{u"render"_s, u"--month"_s, u"2"_s, u"--year"_s, u"2027"_s, u"-o"_s,
                                                   FDir.filePath(u"seite.gif"_s)}
                                    << 1 << u"Unbekanntes Ausgabeformat"_s;
    QTest::newRow("missing photo") << QStringList{u"render"_s, u"--month"_s, u"2"_s, u"--year"_s, u"2027"_s,
                                                  u"--photo"_s, FDir.filePath(u"fehlt.jpg"_s), u"-o"_s, out}
                                   << 2 << u"wurde nicht gefunden"_s;
    QTest::newRow("broken photo") << QStringList{u"render"_s, u"--month"_s, u"2"_s, u"--year"_s, u"2027"_s,
                                                 u"--photo"_s, broken, u"-o"_s, out}
                                  << 2 << u"beschädigt"_s;
}

void TestCli::wrongUsageAndBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFile broken(FDir.filePath(u"kaputt.jpg"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xDB kein JPEG");
    broken.close();
    const TCliRun run = Run(arguments);
    QCOMPARE(run.Status, status);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    // Nothing half-written is left behind.
    QVERIFY(!QFile::exists(FDir.filePath(u"seite.png"_s)));
    QVERIFY(!QFile::exists(FDir.filePath(u"seite.gif"_s)));
}

void TestCli::renderWritesPageAndLayout()
{
    const QString png = FDir.filePath(u"februar.png"_s);
    const QString json = FDir.filePath(u"februar.json"_s);
    const TCliRun run = Run({u"render"_s, u"--month"_s, u"2"_s, u"--year"_s, u"2027"_s, u"--preset"_s, u"7"_s,
                          u"-o"_s, png, u"--dump-layout"_s, json});
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    QCOMPARE(QImage(png).size(), QSize(2480, 3508));

    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject dump = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(dump.value(u"page"_s).toArray(), (QJsonArray{2480, 3508}));
    const QJsonArray ops = dump.value(u"ops"_s).toArray();
    // Texture tiles, then the sample photo, then the title.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(ops.at(i).toObject().value(u"op"_s).toString(), u"image"_s);
    const QJsonObject photo = ops.at(40).toObject();
    QCOMPARE(photo.value(u"w"_s).toInt(), 2008);
    QCOMPARE(photo.value(u"h"_s).toInt(), 1506);
    const QJsonObject frame = ops.at(41).toObject();
    QCOMPARE(frame.value(u"op"_s).toString(), u"rect"_s);
    QCOMPARE(frame.value(u"color"_s).toString(), u"#F1A5A9"_s);
    const QJsonObject title = ops.at(42).toObject();
    QCOMPARE(title.value(u"text"_s).toString(), u"Februar 2027"_s);
    QCOMPARE(title.value(u"font"_s).toObject().value(u"height"_s).toInt(), 120);
}

void TestCli::renderDrawsAppointmentsOfTheDatabase()
{
    const QString database = FDir.filePath(u"kalender.dbs"_s);
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(database);
        TTerminData termin;
        termin.Datum = u"17.02.1990"_s;
        termin.Anlass = u"Omas Geburtstag"_s;
        termin.Aktiv = true;
        termin.Farbe = RGBColor(0, 128, 0);
        QVERIFY(SaveTermin(*db, termin));
    }
    const QString json = FDir.filePath(u"termine.json"_s);
    const TCliRun run = Run({u"render"_s, u"--month"_s, u"2"_s, u"--year"_s, u"2027"_s, u"--database"_s, database,
                          u"-o"_s, FDir.filePath(u"termine.bmp"_s), u"--dump-layout"_s, json});
    QCOMPARE(run.Status, 0);
    QFile file(json);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray ops = QJsonDocument::fromJson(file.readAll()).object().value(u"ops"_s).toArray();
    bool listed = false, coloured = false;
    for (const QJsonValue &value : ops) {
        const QJsonObject op = value.toObject();
        if (op.value(u"text"_s).toString() == u"17.02. Omas Geburtstag"_s && op.value(u"x"_s).toInt() == 1240)
            listed = true;
        if (op.value(u"text"_s).toString() == u"17"_s && op.value(u"color"_s).toString() == u"#008000"_s)
            coloured = true;
    }
    QVERIFY(listed);
    QVERIFY(coloured);
    QCOMPARE(QImage(FDir.filePath(u"termine.bmp"_s)).size(), QSize(2480, 3508));
}

void TestCli::yearAndTitleFromTheDatabase()
{
    const QString database = FDir.filePath(u"projekte.dbs"_s);
    const QString photo = FRedPhoto;
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(database);
        TProjektData projekt;
        projekt.Name = u"Familie 2027"_s;
        projekt.Datei[0] = photo;
        projekt.Titel[0] = u"Neujahr am See"_s;
        QVERIFY(SaveProjekt(*db, projekt));
        TCoverRecord cover;
        cover.Titel = u"Unser Jahr"_s;
        cover.Picture1 = photo;
        cover.Layout = 2;
        QString coverID;
        QVERIFY(SaveCover(*db, coverID, u"Deckblatt"_s, cover));
    }
    const QString folder = FDir.filePath(u"jahr"_s);
    TCliRun run = Run({u"year"_s, u"--year"_s, u"2027"_s, u"--project"_s, u"Familie 2027"_s, u"--database"_s, database,
                    u"--jpg-dir"_s, folder});
    QCOMPARE(run.Status, 0);
    const QImage january(folder + u"/01-2027.jpg"_s);
    const QImage february(folder + u"/02-2027.jpg"_s);
    QCOMPARE(january.size(), QSize(2480, 3508));
    // January shows the project's photo, February (no photo stored) the sample photo.
    QVERIFY(ShowsRedPhoto(january));
    QVERIFY(qGreen(february.pixel(1240, 989)) > 60);

    const QString title = FDir.filePath(u"titel.png"_s);
    run = Run({u"title"_s, u"--cover"_s, u"Deckblatt"_s, u"--database"_s, database, u"-o"_s, title});
    QCOMPARE(run.Status, 0);
    // Layout 2: the photo centred on the page's upper middle, down to y 2271.
    QCOMPARE(QImage(title).pixelColor(1240, 2200), QColor(Qt::red));

    run = Run({u"year"_s, u"--year"_s, u"2027"_s, u"--project"_s, u"Gibt es nicht"_s, u"--database"_s, database,
               u"--jpg-dir"_s, folder});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"wurde nicht gefunden"_s), qPrintable(run.Err));
}

void TestCli::projectBringsItsPeriod()
{
    const QString database = FDir.filePath(u"zeitraum.dbs"_s);
    {
        const std::unique_ptr<TSQLiteDatabase> db = OpenProgramDatabase(database);
        TProjektData projekt;
        projekt.Name = u"Schuljahr"_s;
        projekt.Period = TCalendarPeriod::Make(9, 2027, 13);
        projekt.Datei = QStringList(13);
        projekt.Titel = QStringList(13);
        projekt.Datei[12] = FRedPhoto;
        QVERIFY(SaveProjekt(*db, projekt));
    }
    const QString folder = FDir.filePath(u"schuljahr"_s);
    TCliRun run = Run({u"year"_s, u"--project"_s, u"Schuljahr"_s, u"--database"_s, database, u"--jpg-dir"_s, folder});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QStringList expected;
    for (int month = 9; month <= 21; ++month)
        expected.append(u"%1-%2.jpg"_s.arg((month - 1) % 12 + 1, 2, 10, QChar(u'0')).arg(2027 + (month - 1) / 12));
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    // The thirteenth month, September of the next year, has the photo; the first does not.
    const QImage last(folder + u"/09-2028.jpg"_s);
    const QImage first(folder + u"/09-2027.jpg"_s);
    QVERIFY(ShowsRedPhoto(last));
    QVERIFY(qGreen(first.pixel(1240, 989)) > 60);

    run = Run({u"year"_s, u"--year"_s, u"2027"_s, u"--project"_s, u"Schuljahr"_s, u"--database"_s, database,
               u"--jpg-dir"_s, FDir.filePath(u"anders"_s)});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(u"September 2027 – September 2028"_s), qPrintable(run.Err));
    QVERIFY(!QFileInfo::exists(FDir.filePath(u"anders"_s)));
}

void TestCli::onlyPrintingLoadsWidgets_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("prints");
    QTest::newRow("lumisto-cli") << u"lumisto-cli"_s << false;
    QTest::newRow("lumisto-cli-print") << u"lumisto-cli-print"_s << true;
}

void TestCli::onlyPrintingLoadsWidgets()
{
    // The libraries a program loads at start, as the dynamic loader resolves them.
    QFETCH(QString, program);
    QFETCH(bool, prints);
    QProcess ldd;
    ldd.start(u"ldd"_s, {QStringLiteral(LUMISTO_BINARY_DIR "/cli/") + program});
    QVERIFY(ldd.waitForFinished(60000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains(u"libQt6Gui"_s), qPrintable(libraries));
    QCOMPARE(libraries.contains(u"libQt6Widgets"_s), prints);
    QCOMPARE(libraries.contains(u"libQt6PrintSupport"_s), prints);
}

void TestCli::printWithoutItsProgram()
{
    // A lumisto-cli copied alone: the print command says what is missing.
    const QString alone = FDir.filePath(u"allein/lumisto-cli"_s);
    QVERIFY(QDir().mkpath(FDir.filePath(u"allein"_s)));
    QVERIFY(QFile::copy(QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli"), alone));
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, FDir.filePath(u"home"_s));
    cli.setProcessEnvironment(env);
    cli.start(alone, {u"print"_s, u"title"_s});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 2);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.contains(u"Das Druckprogramm"_s) && err.contains(u"lumisto-cli-print"_s), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
