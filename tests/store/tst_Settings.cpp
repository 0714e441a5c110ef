#include "StoreTestSupport.h"
#include "FileBytes.h"
#include "Platform_IniFile.h"
#include "Unit_DbValues.h"
#include "Unit_Holidays.h"
#include "Unit_Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const TSystemInfo Screen1920{QSize(1920, 1080), 2, 1};

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Loaded
{
    TDesignData Design;
    TProgramOptions Options;
    TWindowPlacement Placement;
};

Loaded Load(const QString &path, const TSystemInfo &system = Screen1920)
{
    Loaded loaded;
    LoadSettings(path, loaded.Design, loaded.Options, loaded.Placement, system);
    return loaded;
}

// One loaded value by the name of its key, as text.
QString Value(const Loaded &l, const QString &name)
{
    const TDesignData &d = l.Design;
    const QHash<QString, QString> values{
        {u"Maximized"_s, QString::number(l.Placement.Maximized)},
        {u"Left"_s, QString::number(l.Placement.Left)},
        {u"Top"_s, QString::number(l.Placement.Top)},
        {u"Width"_s, QString::number(l.Placement.Width)},
        {u"Holidays"_s, QString::number(d.ShowHolidays)},
        {u"Horlin"_s, QString::number(d.ShowHorLines)},
        {u"Verlin"_s, QString::number(d.ShowVerLines)},
        {u"Head"_s, QString::number(d.ShowHead)},
        {u"Region"_s, QString::number(l.Options.HolidayRegion)},
        {u"Space"_s, QString::number(l.Options.PageMargin)},
        {u"Font"_s, d.CalendarFont},
        {u"Text"_s, d.CalendarText},
        {u"Index"_s, QString::number(l.Options.PrinterIndex)},
        {u"Back"_s, ColorToString(d.ColorBack)},
        {u"Gra1"_s, ColorToString(d.ColorGra1)},
        {u"Mode"_s, QString::number(d.BackMode)},
        {u"Textur"_s, QString::number(d.TexturIndex)},
        {u"Align"_s, QString::number(d.BackAlign)},
        {u"Picture"_s, d.BackPicture},
        {u"SmoothColor"_s, ColorToString(d.SmoothColor)},
        {u"Last"_s, l.Options.PictureFile},
        {u"Demo"_s, QString::number(l.Options.UseSamplePhoto)},
    };
    return values.value(name, u"?"_s);
}

const QByteArray FirstStartFile =
    "[WINDOW]\nMaximized=0\nLeft=635\nTop=240\nWidth=650\nHeight=600\n"
    "[CONFIG]\nHolidays=1\nTermine=1\nRegion=17\nSpace=2\nSeparat=1\nHorlin=1\nVerlin=0\nHead=1\n"
    "Days=0\nFrame=0\nFont=Arial\nText=\n"
    "[PRINTER]\nIndex=1\n"
    "[COLORS]\nBack=clWhite\nGra1=clSilver\nGra2=clWhite\nHead=$00DBDADA\nDays=clWhite\n"
    "Name=clBlack\nHext=clBlack\nText=clBlack\nHoli=clRed\nWeek=clGray\nLine=clGray\nFram=clBlack\n"
    "[BACK]\nMode=0\nPicture=\nAlign=0\n"
    "[TEXTUR]\nIndex=1\n"
    "[SMOOTH]\nEdges=0\nWidth=100\nColor=clWhite\n"
    "[PICTURE]\nLast=\nDemo=1\n";
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FPath;

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FPath = FDir->filePath(u"Lumisto.ini"_s);
    }

    void firstStartWritesEveryKey()
    {
        const Loaded l = Load(FPath);
        QCOMPARE(l.Placement.Left, 1920 / 2 - 325);
        QCOMPARE(l.Placement.Top, 1080 / 2 - 300);
        QCOMPARE(l.Design.CalendarFont, u"Arial"_s);
        QCOMPARE(l.Design.ColorHead, RGBColor(218, 218, 219));
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        QCOMPARE(ReadAll(FPath), FirstStartFile);
        // Written and read again, nothing moves.
        const Loaded again = Load(FPath);
        QCOMPARE(again.Design, l.Design);
        QVERIFY(SaveSettings(FPath, again.Design, again.Options, again.Placement));
        QCOMPARE(ReadAll(FPath), FirstStartFile);
    }

    void handEdited_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString existing = QFINDTESTDATA("tst_Settings.cpp");
        QTest::newRow("region too high") << QByteArray("[CONFIG]\nRegion=18") << u"Region"_s << u"17"_s;
        QTest::newRow("region negative") << QByteArray("[CONFIG]\nRegion=-1") << u"Region"_s << u"17"_s;
        QTest::newRow("region in hex") << QByteArray("[CONFIG]\nRegion=$0A") << u"Region"_s << u"10"_s;
        QTest::newRow("region 0x hex") << QByteArray("[CONFIG]\nRegion=0x0b") << u"Region"_s << u"11"_s;
        QTest::newRow("margin 6") << QByteArray("[CONFIG]\nSpace=6") << u"Space"_s << u"2"_s;
        QTest::newRow("margin 0") << QByteArray("[CONFIG]\nSpace=0") << u"Space"_s << u"0"_s;
        QTest::newRow("mode 4") << QByteArray("[BACK]\nMode=4") << u"Mode"_s << u"0"_s;
        QTest::newRow("texture 0") << QByteArray("[TEXTUR]\nIndex=0") << u"Textur"_s << u"1"_s;
        QTest::newRow("texture 16") << QByteArray("[TEXTUR]\nIndex=16") << u"Textur"_s << u"1"_s;
        QTest::newRow("align 5") << QByteArray("[BACK]\nAlign=5") << u"Align"_s << u"0"_s;
        QTest::newRow("far left") << QByteArray("[WINDOW]\nLeft=-32000") << u"Left"_s << u"0"_s;
        QTest::newRow("far up") << QByteArray("[WINDOW]\nTop=-32000") << u"Top"_s << u"0"_s;
        QTest::newRow("narrow kept") << QByteArray("[WINDOW]\nWidth=100") << u"Width"_s << u"100"_s;
        QTest::newRow("flag not a number") << QByteArray("[CONFIG]\nHolidays=yes") << u"Holidays"_s << u"1"_s;
        QTest::newRow("flag 0") << QByteArray("[CONFIG]\nHolidays=0") << u"Holidays"_s << u"0"_s;
        QTest::newRow("flag 2 is true") << QByteArray("[CONFIG]\nVerlin=2") << u"Verlin"_s << u"1"_s;
        QTest::newRow("flag empty") << QByteArray("[CONFIG]\nHorlin=") << u"Horlin"_s << u"1"_s;
        QTest::newRow("colour garbage") << QByteArray("[COLORS]\nGra1=silbrig") << u"Gra1"_s << u"clSilver"_s;
        QTest::newRow("colour decimal") << QByteArray("[COLORS]\nBack=255") << u"Back"_s << u"clRed"_s;
        QTest::newRow("colour any case") << QByteArray("[COLORS]\nBack=CLBLACK") << u"Back"_s << u"clBlack"_s;
        QTest::newRow("smooth colour hex") << QByteArray("[SMOOTH]\nColor=$00123456") << u"SmoothColor"_s << u"$00123456"_s;
        QTest::newRow("photo gone") << QByteArray("[PICTURE]\nLast=/nirgends/foto.jpg") << u"Last"_s << QString();
        QTest::newRow("photo there") << "[PICTURE]\nLast=" + existing.toUtf8() << u"Last"_s << existing;
        QTest::newRow("folder is no picture") << QByteArray("[BACK]\nPicture=/tmp") << u"Picture"_s << QString();
        QTest::newRow("font not installed") << QByteArray("[CONFIG]\nFont=Foo") << u"Font"_s << u"Foo"_s;
        QTest::newRow("quotes and equals kept")
            << QByteArray("[CONFIG]\nText=\"80\" = a;b") << u"Text"_s << u"\"80\" = a;b"_s;
        QTest::newRow("long value cut")
            << "[CONFIG]\nText=" + QByteArray(3000, 'x') << u"Text"_s << QString(2047, u'x');
        QTest::newRow("section and key in any case, blanks around")
            << QByteArray("[config]\r\n  region = 5  \r\n") << u"Region"_s << u"5"_s;
        QTest::newRow("key of another section") << QByteArray("[COVER]\nRegion=3") << u"Region"_s << u"17"_s;
        QTest::newRow("Windows code page") << QByteArray("[CONFIG]\nText=Gr\xFC\xDF" "e") << u"Text"_s << u"Grüße"_s;
        QTest::newRow("first of two keys") << QByteArray("[CONFIG]\nSpace=3\nSpace=4") << u"Space"_s << u"3"_s;
    }

    void handEdited()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        WriteAll(FPath, file);
        QCOMPARE(Value(Load(FPath), value), expected);
    }

    void foreignRegionKeptBesideTheGermanOne_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("Wien") << u"AT-9"_s << QByteArray("Region=17\nRegionCode=AT-9\n");
        QTest::newRow("Luzern") << u"CH-LU"_s << QByteArray("Region=17\nRegionCode=CH-LU\n");
        QTest::newRow("Bayern: no new key") << u"DE-BY"_s << QByteArray("Region=2\n");
    }

    void foreignRegionKeptBesideTheGermanOne()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, lines);
        Loaded l = Load(FPath);
        l.Options.HolidayRegion = HolidayRegionOfCode(code);
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        // Every key of the older program is where it was; only the code is new.
        QCOMPARE(ReadAll(FPath), QByteArray(FirstStartFile).replace("Region=17\n", lines));
        QCOMPARE(Load(FPath).Options.HolidayRegion, HolidayRegionOfCode(code));
        // The older program reads Region alone: a German region it knows.
        const TIniFile asOlder(FPath);
        const int older = asOlder.ReadInteger(u"CONFIG"_s, u"Region"_s, 17);
        QCOMPARE(older, HolidayRegionCountry(HolidayRegionOfCode(code)) == THolidayCountry::Germany
                            ? HolidayRegionOfCode(code)
                            : 17);
    }

    void backToAGermanRegion()
    {
        Loaded l = Load(FPath);
        l.Options.HolidayRegion = HolidayRegionOfCode(u"CH-ZH"_s);
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        l.Options.HolidayRegion = 13;
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        QVERIFY(ReadAll(FPath).contains("Region=13\nRegionCode=\n"));
        QCOMPARE(Load(FPath).Options.HolidayRegion, 13);
    }

    void regionCodeRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Austrian code") << QByteArray("[CONFIG]\nRegion=17\nRegionCode=AT-2") << u"AT-2"_s;
        QTest::newRow("lower case, blanks") << QByteArray("[CONFIG]\nRegion=17\nRegionCode= ch-ai ") << u"CH-AI"_s;
        QTest::newRow("code without Region") << QByteArray("[CONFIG]\nRegionCode=CH-TI") << u"CH-TI"_s;
        // The older program changed the region after this version wrote the code.
        QTest::newRow("older program chose Berlin") << QByteArray("[CONFIG]\nRegion=3\nRegionCode=AT-9") << u"DE-BE"_s;
        QTest::newRow("unknown code") << QByteArray("[CONFIG]\nRegion=17\nRegionCode=CH-XY") << QString();
        QTest::newRow("garbage") << QByteArray("[CONFIG]\nRegion=17\nRegionCode=\xFF\xFE\x01") << QString();
        // German regions live in Region alone.
        QTest::newRow("German code ignored") << QByteArray("[CONFIG]\nRegion=17\nRegionCode=DE-BY") << QString();
        QTest::newRow("empty code") << QByteArray("[CONFIG]\nRegion=8\nRegionCode=") << u"DE-MV"_s;
        QTest::newRow("code in another section") << QByteArray("[COVER]\nRegionCode=AT-9") << QString();
    }

    void regionCodeRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        WriteAll(FPath, file);
        // Empty: "Alle Bundesländer", the German default.
        QCOMPARE(Load(FPath).Options.HolidayRegion, expected.isEmpty() ? 17 : HolidayRegionOfCode(expected));
    }

    void otherSectionsAndLinesStay()
    {
        WriteAll(FPath, "; eigene Notiz\r\n[COVER]\r\nTitel=Mein Jahr\r\n\r\n[config]\r\nFONT=Courier\r\n"
                        "Fremd=1\r\n\r\n[COVER2]\r\nX=1\r\n");
        Loaded l = Load(FPath);
        QCOMPARE(l.Design.CalendarFont, u"Courier"_s);
        l.Design.CalendarText = u"Zeile eins\nZeile zwei"_s;
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        const QByteArray written = ReadAll(FPath);
        QVERIFY2(written.startsWith("; eigene Notiz\r\n[COVER]\r\nTitel=Mein Jahr\r\n\r\n[config]\r\nFont=Courier\r\n"
                                    "Fremd=1\r\nHolidays=1\r\n"),
                 written.constData());
        QVERIFY(written.contains("Text=Zeile eins Zeile zwei\r\n\r\n[COVER2]\r\nX=1\r\n[WINDOW]\r\n"));
        QCOMPARE(written.count("[config]"), 1);
        QCOMPARE(written.count("[CONFIG]"), 0);
        QCOMPARE(Load(FPath).Design.CalendarText, u"Zeile eins Zeile zwei"_s);
    }

    void maximizedKeepsRestoredBounds()
    {
        WriteAll(FPath, "[WINDOW]\nMaximized=0\nLeft=10\nTop=20\nWidth=800\nHeight=700\n");
        Loaded l = Load(FPath);
        l.Placement = TWindowPlacement{0, 0, 1920, 1080, true};
        QVERIFY(SaveSettings(FPath, l.Design, l.Options, l.Placement));
        QVERIFY(ReadAll(FPath).startsWith("[WINDOW]\nMaximized=1\nLeft=10\nTop=20\nWidth=800\nHeight=700\n[CONFIG]"));
        const Loaded again = Load(FPath);
        QVERIFY(again.Placement.Maximized);
        QCOMPARE(again.Placement.Width, 800);
    }

    void noPrinter_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("index");
        QTest::newRow("no key") << QByteArray() << -1;
        QTest::newRow("stored index kept") << QByteArray("[PRINTER]\nIndex=3") << 3;
    }

    void noPrinter()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, index);
        WriteAll(FPath, file);
        TMessageRecorder messages;
        QCOMPARE(Load(FPath, TSystemInfo{QSize(800, 600), 0, -1}).Options.PrinterIndex, index);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY(messages.Texts.first().startsWith(u"Es wurde kein Drucker gefunden!"_s));
        // Told in this system's words, with the way out that needs no printer.
        QVERIFY2(!messages.Texts.first().contains(u"Windows"_s), qPrintable(messages.Texts.first()));
        QVERIFY(messages.Texts.first().contains(u"Druckereinstellungen des Systems (CUPS)"_s));
        QVERIFY(messages.Texts.first().contains(u"Als PDF-Datei oder als Bilder exportieren"_s));
    }

    void unwritable_data()
    {
        QTest::addColumn<bool>("lockFolder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }

    void unwritable()
    {
        QFETCH(bool, lockFolder);
        const QByteArray before = "[CONFIG]\nRegion=3\n";
        WriteAll(FPath, before);
        OpenForEveryone(FDir->path());
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(FPath, lockFolder ? readOnly | QFileDevice::WriteOwner
                                                              | QFileDevice::WriteGroup | QFileDevice::WriteOther
                                                        : readOnly));
        if (lockFolder)
            QVERIFY(QFile::setPermissions(FDir->path(), readOnly | QFileDevice::ExeOwner
                                                            | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        Loaded l = Load(FPath);
        l.Options.HolidayRegion = 9;
        TMessageRecorder messages;
        bool saved = true;
        {
            OrdinaryUser user;
            saved = SaveSettings(FPath, l.Design, l.Options, l.Placement);
        }
        OpenForEveryone(FDir->path());
        QVERIFY(!saved);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts.first().startsWith(u"Die Einstellungen konnten nicht gespeichert werden!\n\n"_s + FPath),
                 qPrintable(messages.Texts.first()));
        QCOMPARE(ReadAll(FPath), before);
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Lumisto.ini"_s});
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
