#include "LumistoError.h"
#include "StoreTestSupport.h"
#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreCover.h"
#include "Unit_StoreProjekte.h"
#include "Unit_StoreTermine.h"
#include "Unit_StoreVorlagen.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {
TDesignData SampleDesign()
{
    TDesignData d;
    d.ShowHorLines = true;
    d.ShowTermine = true;
    d.ShowFrame = true;
    d.ColorBack = RGBColor(255, 255, 255);
    d.ColorGra1 = RGBColor(1, 2, 3);
    d.ColorHead = RGBColor(218, 218, 219);
    d.ColorHoli = RGBColor(255, 0, 0);
    d.ColorFram = RGBColor(10, 20, 30);
    d.BackMode = 2;
    d.TexturIndex = 7;
    d.BackPicture = u"/bilder/hinter grund.jpg"_s;
    d.BackAlign = 3;
    d.SmoothEdges = true;
    d.SmoothWidth = 140;
    d.SmoothColor = RGBColor(11, 53, 200);
    d.CalendarFont = u"Liberation Serif"_s;
    d.CalendarText = u"Mein Jahr"_s;
    return d;
}

QStringList Months(std::initializer_list<std::pair<int, QString>> set)
{
    QStringList months(12);
    for (const auto &[month, text] : set)
        months[month - 1] = text;
    return months;
}
} // namespace

class TestStores : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FPath;
    std::unique_ptr<TSQLiteDatabase> FDb;

    QList<QByteArray> Raw(const QByteArray &sql)
    {
        RawConnection raw(FPath);
        return raw.Column(sql);
    }

    void RawExec(const QByteArray &sql)
    {
        RawConnection raw(FPath);
        QCOMPARE(raw.Exec(sql), SQLITE_OK);
    }

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FPath = FDir->filePath(u"Kalender.dbs"_s);
        FDb = OpenProgramDatabase(FPath);
    }

    void cleanup() { FDb.reset(); }

    void textThroughEveryStore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("single quote") << u"O'Neil's"_s << u"O'Neil's"_s;
        QTest::newRow("double quote and comma") << u"\"Tag\", Nacht"_s << u"\"Tag\", Nacht"_s;
        QTest::newRow("line break") << u"eins\r\nzwei"_s << u"eins\r\nzwei"_s;
        QTest::newRow("umlauts") << u"Grüße aus Köln"_s << u"Grüße aus Köln"_s;
        QTest::newRow("outside the code page") << u"Łódź"_s << u"?ód?"_s;
        QTest::newRow("a column name") << u"Name"_s << u"Name"_s;
        QTest::newRow("statement text") << u"'); DROP TABLE tab_termine; --"_s << u"'); DROP TABLE tab_termine; --"_s;
    }

    void textThroughEveryStore()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        // An entry of a line list is one line: its breaks become blanks.
        QString inList = readBack;
        inList.replace(u"\r\n"_s, u" "_s);

        for (int pass = 0; pass < 2; ++pass) { // insert, then update
            TDesignData design = SampleDesign();
            design.CalendarText = text;
            design.BackPicture = text;
            const QString vorlageID = pass ? LoadVorlagenList(*FDb).first().Vorlage_ID : QString();
            QVERIFY(SaveVorlage(*FDb, vorlageID, text, design));
            TDesignData loaded;
            QVERIFY(LoadVorlage(*FDb, LoadVorlagenList(*FDb).first().Vorlage_ID, loaded));
            QCOMPARE(loaded.CalendarText, readBack);
            QCOMPARE(loaded.BackPicture, readBack);
            QCOMPARE(LoadVorlagenList(*FDb).first().Name, readBack);

            TProjektData projekt;
            projekt.Projekt_ID = pass ? FindProjektID() : QString();
            projekt.Name = text;
            projekt.Datei = Months({{3, text}});
            projekt.Titel = Months({{1, text}, {12, text}});
            QVERIFY(SaveProjekt(*FDb, projekt));
            TProjektData read;
            QVERIFY(FindProjekt(*FDb, projekt.Projekt_ID, read));
            QCOMPARE(read.Name, readBack);
            QCOMPARE(read.Datei, Months({{3, inList}}));
            QCOMPARE(read.Titel, Months({{1, inList}, {12, inList}}));

            TCoverRecord cover;
            cover.Titel = text;
            cover.Copyright = text;
            cover.FontColor = RGBColor(1, 2, 3);
            QString coverID = pass ? LoadProjektList(*FDb, TProjektMode::PM_COVER).first().ID : QString();
            QVERIFY(SaveCover(*FDb, coverID, text, cover));
            const auto coverRead = LoadCover(*FDb, coverID);
            QVERIFY(coverRead);
            QCOMPARE(coverRead->Cover.Titel, readBack);
            QCOMPARE(coverRead->Cover.Copyright, readBack);
            QCOMPARE(LoadProjektList(*FDb, TProjektMode::PM_COVER).first().Name, readBack);

            TTerminData termin;
            termin.Termin_ID = pass ? LoadTermineList(*FDb).first().Termin_ID : QString();
            termin.Datum = u"14.03.2026"_s;
            termin.Anlass = text;
            QVERIFY(SaveTermin(*FDb, termin));
            TTerminData terminRead;
            QVERIFY(LoadTermin(*FDb, termin.Termin_ID, terminRead));
            QCOMPARE(terminRead.Anlass, readBack);

            QString archivID = pass ? LoadArchivList(*FDb).first().Archiv_ID : QString();
            QVERIFY(SaveArchivName(*FDb, archivID, text));
            QVERIFY(SaveArchivPictures(*FDb, text, {text, u"/b.jpg"_s}, archivID));
            QStringList pictures;
            QVERIFY(LoadArchivPictures(*FDb, pictures, archivID));
            QCOMPARE(pictures, (QStringList{inList, u"/b.jpg"_s}));
            QCOMPARE(LoadArchivName(*FDb, archivID), readBack);
        }
        // Updates changed the rows, they added none.
        QCOMPARE(Raw("SELECT (SELECT count(*) FROM tab_vorlagen) || (SELECT count(*) FROM tab_projekte)"
                     " || (SELECT count(*) FROM tab_cover) || (SELECT count(*) FROM tab_termine)"
                     " || (SELECT count(*) FROM tab_archive)"),
                 QList<QByteArray>{"11111"});
    }

    void templates()
    {
        const TDesignData design = SampleDesign();
        QVERIFY(SaveVorlage(*FDb, QString(), u"Blau"_s, design));
        QVERIFY(SaveVorlage(*FDb, QString(), u"Anders"_s, TDesignData()));
        QVERIFY(SaveVorlage(*FDb, QString(), u"Blau"_s, TDesignData()));
        const QList<TVorlageData> list = LoadVorlagenList(*FDb);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).Vorlage_ID, u"VL00000001"_s);
        QCOMPARE(list.at(1).Name, u"Anders"_s); // database order, not sorted
        QCOMPARE(Raw("SELECT ColorTerm || ColorBack || ColorHead || SmoothColor FROM tab_vorlagen"
                     " WHERE Vorlage_ID='VL00000001'"),
                 QList<QByteArray>{"clBlackclWhite$00DBDADA$00C8350B"});

        TDesignData loaded;
        QVERIFY(LoadVorlage(*FDb, u"VL00000001"_s, loaded));
        QCOMPARE(loaded, design);

        // Overwriting keeps name and identifier and replaces every value.
        QVERIFY(SaveVorlage(*FDb, u"VL00000002"_s, u"Ignoriert"_s, design));
        QVERIFY(LoadVorlage(*FDb, u"VL00000002"_s, loaded = TDesignData()));
        QCOMPARE(loaded, design);
        QCOMPARE(LoadVorlagenList(*FDb).at(1).Name, u"Anders"_s);

        // Numbers that do not read take their fallbacks.
        RawExec("UPDATE tab_vorlagen SET TexturIndex='x', SmoothWidth='', BackMode=NULL"
                " WHERE Vorlage_ID='VL00000001'");
        QVERIFY(LoadVorlage(*FDb, u"VL00000001"_s, loaded));
        QCOMPARE(loaded.TexturIndex, 1);
        QCOMPARE(loaded.SmoothWidth, 125);
        QCOMPARE(loaded.BackMode, 0);

        // A colour that does not read leaves the record as it was.
        RawExec("UPDATE tab_vorlagen SET ColorFram='rostig' WHERE Vorlage_ID='VL00000002'");
        TDesignData untouched = TDesignData();
        untouched.CalendarText = u"bleibt"_s;
        TDesignData target = untouched;
        QVERIFY(!LoadVorlage(*FDb, u"VL00000002"_s, target));
        QCOMPARE(target, untouched);
        QVERIFY(!LoadVorlage(*FDb, u"  "_s, target));
        QVERIFY(!LoadVorlage(*FDb, u"VL00000099"_s, target));

        TMessageRecorder messages;
        QVERIFY(!DeleteVorlage(*FDb, u" "_s));
        QCOMPARE(messages.Texts, QStringList{u"Keine \"Vorlage_ID\" zum Löschen vorhanden!"_s});
        QVERIFY(DeleteVorlage(*FDb, u"VL00000003"_s));
        QCOMPARE(LoadVorlagenList(*FDb).size(), 2);
        // The highest number is free again.
        QVERIFY(SaveVorlage(*FDb, QString(), u"Neu"_s, design));
        QCOMPARE(LoadVorlagenList(*FDb).last().Vorlage_ID, u"VL00000003"_s);
    }

    void projects()
    {
        TProjektData projekt;
        projekt.Name = u"Urlaub 2026"_s;
        projekt.Datei = Months({{1, u"/fotos/jan.jpg"_s}, {3, u"/fotos/mär.jpg"_s}});
        projekt.Titel = Months({{3, u"Frühling"_s}});
        QVERIFY(SaveProjekt(*FDb, projekt));
        QCOMPARE(projekt.Projekt_ID, u"PR00000001"_s);
        QCOMPARE(Raw("SELECT Datei FROM tab_projekte"),
                 QList<QByteArray>{"/fotos/jan.jpg\r\n\r\n/fotos/m\xE4r.jpg\r\n" + QByteArray("\r\n").repeated(9)});

        // Overwriting keeps name and identifier.
        projekt.Name = u"Neuer Name"_s;
        projekt.Titel = Months({{12, u"Winter"_s}});
        QVERIFY(SaveProjekt(*FDb, projekt));
        TProjektData read;
        QVERIFY(FindProjekt(*FDb, u"Urlaub 2026"_s, read));
        QCOMPARE(read.Projekt_ID, u"PR00000001"_s);
        QCOMPARE(read.Datei, projekt.Datei);
        QCOMPARE(read.Titel, Months({{12, u"Winter"_s}}));

        // Lists written by hand: short, LF only, CR only, too long.
        RawExec("INSERT INTO tab_projekte VALUES ('PR00000002','Hand','a\nb\n','x\ry\rz\r'),"
                " ('PR00000003','Lang','1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n',NULL)");
        QVERIFY(LoadProjekt(*FDb, u"PR00000002"_s, read));
        QCOMPARE(read.Datei, Months({{1, u"a"_s}, {2, u"b"_s}}));
        QCOMPARE(read.Titel, Months({{1, u"x"_s}, {2, u"y"_s}, {3, u"z"_s}}));
        QVERIFY(LoadProjekt(*FDb, u"PR00000003"_s, read));
        QCOMPARE(read.Datei.size(), 12);
        QCOMPARE(read.Datei.last(), u"12"_s);
        QCOMPARE(read.Titel, QStringList(12));
        QVERIFY(!FindProjekt(*FDb, u"Gibt es nicht"_s, read));

        TProjektData nameless;
        QVERIFY(!SaveProjekt(*FDb, nameless));
        QCOMPARE(LoadProjektList(*FDb, TProjektMode::PM_CALENDAR).size(), 3);

        TMessageRecorder messages;
        QVERIFY(!DeleteProjekt(*FDb, TProjektMode::PM_COVER, QString()));
        QCOMPARE(messages.Texts, QStringList{u"Keine \"Projekt_ID\" zum Löschen vorhanden!"_s});
        QVERIFY(DeleteProjekt(*FDb, TProjektMode::PM_CALENDAR, u"PR00000002"_s));
        QCOMPARE(LoadProjektList(*FDb, TProjektMode::PM_CALENDAR).size(), 2);
    }

    // The period is kept where a reader of twelve lines never looks: such a
    // reader finds the period's first twelve months and nothing else.
    void projectPeriods_data()
    {
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("months");
        QTest::newRow("whole year") << 1 << 12;
        QTest::newRow("school year") << 9 << 12;
        QTest::newRow("13 months") << 1 << 13;
        QTest::newRow("18 months from July") << 7 << 18;
    }

    void projectPeriods()
    {
        QFETCH(int, firstMonth);
        QFETCH(int, months);
        TProjektData projekt;
        projekt.Name = u"Zeitraum"_s;
        projekt.Period = TCalendarPeriod::Make(firstMonth, 2027, months);
        projekt.Datei = QStringList(months);
        projekt.Titel = QStringList(months);
        for (int i = 0; i < months; i += 2) {
            projekt.Datei[i] = u"/fotos/%1.jpg"_s.arg(i + 1);
            projekt.Titel[i] = u"Monat %1"_s.arg(i + 1);
        }
        QVERIFY(SaveProjekt(*FDb, projekt));

        QByteArray files;
        for (const QString &file : std::as_const(projekt.Datei))
            files += file.toLatin1() + "\r\n";
        files += QByteArray("Zeitraum: ") + QByteArray::number(firstMonth).rightJustified(2, '0') + "/2027, "
                 + QByteArray::number(months) + " Monate\r\n";
        QCOMPARE(Raw("SELECT Datei FROM tab_projekte"), QList<QByteArray>{files});
        const QByteArray captions = Raw("SELECT Titel FROM tab_projekte").value(0);
        QCOMPARE(TwelveEntries(SplitLineList(QString::fromLatin1(captions))), projekt.Titel.mid(0, 12));
        QCOMPARE(TwelveEntries(SplitLineList(QString::fromLatin1(files))), projekt.Datei.mid(0, 12));

        TProjektData read;
        QVERIFY(LoadProjekt(*FDb, projekt.Projekt_ID, read));
        QCOMPARE(read.Period, projekt.Period);
        QCOMPARE(read.Datei, projekt.Datei);
        QCOMPARE(read.Titel, projekt.Titel);

        // Overwritten by a writer of twelve lines, the project is one of
        // January to December again, opened on whatever year is shown.
        RawExec("UPDATE tab_projekte SET Datei='" + files.left(files.indexOf("Zeitraum")).replace("\r\n", "\n")
                + "'");
        QVERIFY(LoadProjekt(*FDb, projekt.Projekt_ID, read));
        QVERIFY(!read.Period);
        QCOMPARE(read.Datei, projekt.Datei.mid(0, 12));
        QCOMPARE(read.Titel, projekt.Titel.mid(0, 12));
    }

    void projectRowsOfTheOriginal_data()
    {
        QTest::addColumn<QByteArray>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("twelve lines") << QByteArray("/a.jpg\r\n" + QByteArray("\r\n").repeated(10) + "/l.jpg\r\n")
                                      << Months({{1, u"/a.jpg"_s}, {12, u"/l.jpg"_s}});
        QTest::newRow("a period line among the first twelve is a file name")
            << QByteArray("Zeitraum: 09/2027, 12 Monate\r\n") << Months({{1, u"Zeitraum: 09/2027, 12 Monate"_s}});
        QTest::newRow("an impossible period after the months")
            << QByteArray(QByteArray("\r\n").repeated(12) + "Zeitraum: 13/2027, 12 Monate\r\n") << QStringList(12);
    }

    void projectRowsOfTheOriginal()
    {
        QFETCH(QByteArray, files);
        QFETCH(QStringList, expected);
        RawExec("INSERT INTO tab_projekte VALUES ('PR00000001','Alt','" + files + "',NULL)");
        TProjektData read;
        QVERIFY(LoadProjekt(*FDb, u"PR00000001"_s, read));
        QVERIFY(!read.Period);
        QCOMPARE(read.Datei, expected);
        QCOMPARE(read.Titel, QStringList(12));
    }

    void covers_data()
    {
        QTest::addColumn<QByteArray>("fontSize");
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("expectedSize");
        QTest::addColumn<int>("expectedLayout"); // 0: the dialog keeps its own
        QTest::newRow("200 and layout 3") << QByteArray("2") << QByteArray("3") << 2 << 3;
        QTest::newRow("size 5, layout 0") << QByteArray("5") << QByteArray("0") << 1 << 0;
        QTest::newRow("size text, layout 7") << QByteArray("'gross'") << QByteArray("7") << 1 << 0;
        QTest::newRow("size -1, layout NULL") << QByteArray("-1") << QByteArray("NULL") << 1 << 0;
    }

    void covers()
    {
        QFETCH(QByteArray, fontSize);
        QFETCH(QByteArray, layout);
        QFETCH(int, expectedSize);
        QFETCH(int, expectedLayout);
        RawExec("INSERT INTO tab_cover VALUES ('CV00000001','Titel 1','T','U','Liberation Sans','clNavy',"
                + fontSize + ",'','','(c)'," + layout + ")");
        const auto read = FindCover(*FDb, u"Titel 1"_s);
        QVERIFY(read);
        QCOMPARE(read->Cover.FontSize, expectedSize);
        QCOMPARE(read->LayoutValid, expectedLayout != 0);
        if (expectedLayout)
            QCOMPARE(read->Cover.Layout, expectedLayout);
        QCOMPARE(read->Cover.FontColor, RGBColor(0, 0, 128));
        QVERIFY(read->Cover.Picture1.isEmpty());
    }

    void coverWrites()
    {
        TCoverRecord cover;
        cover.Titel = u"Jahr"_s;
        cover.FontSize = 2;
        cover.Layout = 3;
        cover.FontColor = RGBColor(11, 53, 200);
        QString id;
        QVERIFY(SaveCover(*FDb, id, u"Familie"_s, cover));
        QCOMPARE(id, u"CV00000001"_s);
        cover.Titel = u"Anders"_s;
        QVERIFY(SaveCover(*FDb, id, u"Ignoriert"_s, cover));
        const auto read = LoadCover(*FDb, id);
        QVERIFY(read);
        QCOMPARE(read->Cover.Titel, u"Anders"_s);
        QCOMPARE(read->Cover.FontSize, 2);
        QCOMPARE(read->Cover.Layout, 3);
        QCOMPARE(LoadProjektList(*FDb, TProjektMode::PM_COVER).first().Name, u"Familie"_s);

        QVERIFY(read->FontColorValid);
        QCOMPARE(read->Cover.FontColor, RGBColor(11, 53, 200));
        // A colour that does not read is black, as in the settings file; the rest still applies.
        for (const char *stored : {"FontColor='bunt'", "FontColor=NULL"}) {
            RawExec(QByteArray("UPDATE tab_cover SET ") + stored);
            const auto bad = LoadCover(*FDb, id);
            QVERIFY(bad);
            QVERIFY(!bad->FontColorValid);
            QCOMPARE(bad->Cover.FontColor, TColor(0));
            QCOMPARE(bad->Cover.Titel, u"Anders"_s);
        }
        QCOMPARE(LoadCover(*FDb, id)->FontColorText, QString());
        QString none;
        QVERIFY(!SaveCover(*FDb, none, u"   "_s, cover));
        QVERIFY(DeleteProjekt(*FDb, TProjektMode::PM_COVER, id));
        QVERIFY(LoadProjektList(*FDb, TProjektMode::PM_COVER).isEmpty());
    }

    void appointments()
    {
        TTerminData termin;
        termin.Datum = u"24.12.2026"_s;
        termin.Anlass = u"  Heiligabend  "_s;
        termin.Aktiv = true;
        termin.Farbe = DefaultTerminColor;
        QVERIFY(SaveTermin(*FDb, termin));
        QCOMPARE(termin.Termin_ID, u"TM00000001"_s);
        QCOMPARE(Raw("SELECT Datum || '|' || Anlass || '|' || Einmal || Aktiv || '|' || Farbe FROM tab_termine"),
                 QList<QByteArray>{"2026-12-24|  Heiligabend  |01|$00C8350B"});
        TTerminData bad;
        bad.Datum = u"31.02.2024"_s;
        bad.Anlass = u"x"_s;
        QVERIFY(!SaveTermin(*FDb, bad));

        RawExec("INSERT INTO tab_termine VALUES ('TM00000002','1990-12-24','Alt',0,1,'  '),"
                " ('TM00000003','kaputt','Ohne Datum',1,0,'clLime'), ('TM00000004','2000-01-01','Farbe',0,1,'quatsch')");
        const QList<TTerminData> list = LoadTermineList(*FDb);
        QStringList shown;
        for (const TTerminData &t : list)
            shown.append(t.Datum + u'|' + t.Anlass + u'|' + QString::number(t.Einmal) + QString::number(t.Aktiv));
        QCOMPARE(shown, (QStringList{u"24.12.1990|Alt|01"_s, u"01.01.2000|Farbe|01"_s,
                                     u"24.12.2026|  Heiligabend  |01"_s, u"|Ohne Datum|10"_s}));

        TTerminData read;
        QVERIFY(LoadTermin(*FDb, u"TM00000002"_s, read));
        QCOMPARE(read.Farbe, DefaultTerminColor);
        QVERIFY(LoadTermin(*FDb, u"TM00000003"_s, read));
        QCOMPARE(read.Datum, QString());
        QCOMPARE(read.Farbe, RGBColor(0, 255, 0));
        QVERIFY(!LoadTermin(*FDb, QString(), read));

        SetTerminFlag(*FDb, u"TM00000003"_s, TTerminFlag::Aktiv, true);
        SetTerminFlag(*FDb, u"TM00000003"_s, TTerminFlag::Einmal, false);
        QCOMPARE(Raw("SELECT Termin_ID || Einmal || Aktiv FROM tab_termine ORDER BY Termin_ID"),
                 (QList<QByteArray>{"TM0000000101", "TM0000000201", "TM0000000301", "TM0000000401"}));

        TMessageRecorder messages;
        QVERIFY(!DeleteTermin(*FDb, u" "_s));
        QCOMPARE(messages.Texts, QStringList{u"Keine \"Termin_ID\" zum Löschen vorhanden!"_s});
        QVERIFY(DeleteTermin(*FDb, u"TM00000004"_s));
        QCOMPARE(LoadTermineList(*FDb).size(), 3);
    }

    void archives()
    {
        QString id;
        QVERIFY(SaveArchivName(*FDb, id, u"Urlaub"_s));
        QCOMPARE(id, u"AV00000001"_s);
        QCOMPARE(Raw("SELECT quote(Liste) FROM tab_archive"), QList<QByteArray>{"''"});
        QStringList pictures{u"x"_s};
        QVERIFY(LoadArchivPictures(*FDb, pictures, id));
        QVERIFY(pictures.isEmpty());

        const QStringList three{u"/a/1.jpg"_s, u"/a/zwei.jpg"_s, u"/a/drei.png"_s};
        QVERIFY(SaveArchivPictures(*FDb, u"Urlaub"_s, three, id));
        QCOMPARE(Raw("SELECT Liste FROM tab_archive"), QList<QByteArray>{"/a/1.jpg\r\n/a/zwei.jpg\r\n/a/drei.png\r\n"});
        // Renaming keeps the pictures.
        QVERIFY(SaveArchivName(*FDb, id, u"Sommer"_s));
        QVERIFY(LoadArchivPictures(*FDb, pictures, id));
        QCOMPARE(pictures, three);

        RawExec("INSERT INTO tab_archive VALUES ('AV00000002','Sommer','a\rb\nc\r\nd')");
        QVERIFY(LoadArchivPictures(*FDb, pictures, u"AV00000002"_s));
        QCOMPARE(pictures, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
        const QList<TArchivData> list = LoadArchivList(*FDb);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).Name, list.at(1).Name);
        QVERIFY(!LoadArchivPictures(*FDb, pictures, u"AV00000099"_s));

        QVERIFY(!SaveArchivPictures(*FDb, u"X"_s, three, u"  "_s));
        TMessageRecorder messages;
        QVERIFY(!DeleteArchiv(*FDb, QString()));
        QCOMPARE(messages.Texts, QStringList{u"Keine \"Archiv_ID\" zum Löschen vorhanden!"_s});
        QVERIFY(DeleteArchiv(*FDb, u"AV00000002"_s));
        QCOMPARE(LoadArchivList(*FDb).size(), 1);
    }

    void lockedWritesRollBack_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *name : {"SaveVorlage", "SaveProjekt", "SaveCover", "SaveTermin", "SetTerminFlag",
                                 "SaveArchivPictures", "SaveArchivName", "DeleteTermin", "DeleteArchiv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void lockedWritesRollBack()
    {
        QFETCH(QString, operation);
        TTerminData termin;
        termin.Datum = u"01.01.2026"_s;
        QVERIFY(SaveTermin(*FDb, termin));
        QString archivID;
        QVERIFY(SaveArchivName(*FDb, archivID, u"A"_s));
        TDesignData design = SampleDesign();
        QVERIFY(SaveVorlage(*FDb, QString(), u"V"_s, design));
        const QList<QByteArray> before = Raw("SELECT group_concat(sql) FROM sqlite_master");
        const auto snapshot = [this] {
            return Raw("SELECT (SELECT group_concat(Termin_ID || Anlass || Aktiv) FROM tab_termine) || "
                       "(SELECT group_concat(Archiv_ID || Name || Liste) FROM tab_archive) || "
                       "(SELECT group_concat(Vorlage_ID || Name || TexturIndex) FROM tab_vorlagen) || "
                       "(SELECT count(*) FROM tab_projekte) || (SELECT count(*) FROM tab_cover)");
        };
        const QList<QByteArray> data = snapshot();

        const std::map<QString, std::function<bool()>> operations{
            {u"SaveVorlage"_s, [&] { design.TexturIndex = 9; return SaveVorlage(*FDb, u"VL00000001"_s, u"V"_s, design); }},
            {u"SaveProjekt"_s, [&] { TProjektData p; p.Name = u"P"_s; return SaveProjekt(*FDb, p); }},
            {u"SaveCover"_s, [&] { QString id; return SaveCover(*FDb, id, u"C"_s, TCoverRecord()); }},
            {u"SaveTermin"_s, [&] { termin.Anlass = u"neu"_s; return SaveTermin(*FDb, termin); }},
            {u"SetTerminFlag"_s, [&] { SetTerminFlag(*FDb, termin.Termin_ID, TTerminFlag::Aktiv, true); return true; }},
            {u"SaveArchivPictures"_s, [&] { return SaveArchivPictures(*FDb, u"B"_s, {u"/x"_s}, archivID); }},
            {u"SaveArchivName"_s, [&] { return SaveArchivName(*FDb, archivID, u"B"_s); }},
            {u"DeleteTermin"_s, [&] { return DeleteTermin(*FDb, termin.Termin_ID); }},
            {u"DeleteArchiv"_s, [&] { return DeleteArchiv(*FDb, archivID); }},
        };
        const auto &run = operations.at(operation);
        {
            RawConnection other(FPath);
            QCOMPARE(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
            bool failed = false;
            try {
                failed = !run();
            } catch (const ELumistoError &e) {
                failed = true;
                QVERIFY2(e.Message().contains(u"von einem anderen Programm gesperrt"_s), qPrintable(e.Message()));
            }
            QVERIFY(failed);
            QVERIFY(!FDb->IsTransactionOpen());
            QCOMPARE(other.Exec("COMMIT"), SQLITE_OK);
        }
        QCOMPARE(snapshot(), data);
        QCOMPARE(Raw("SELECT group_concat(sql) FROM sqlite_master"), before);
        // Once the lock is gone the same write goes through.
        QVERIFY(run());
        QVERIFY(snapshot() != data);
    }

private:
    QString FindProjektID() { return LoadProjektList(*FDb, TProjektMode::PM_CALENDAR).first().ID; }
};

QTEST_GUILESS_MAIN(TestStores)
#include "tst_Stores.moc"
