#include "Unit_Holidays.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestHolidays : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void easter_data();
    void easter();
    void holiday_data();
    void holiday();
    void regionalSetsOfAYear_data();
    void regionalSetsOfAYear();
    void regionCodes_data();
    void regionCodes();
    void everyCodeOnce();
    void alpineHoliday_data();
    void alpineHoliday();
    void alpineYear_data();
    void alpineYear();
};

namespace {
int Region(const char *code)
{
    return HolidayRegionOfCode(QString::fromLatin1(code));
}
} // namespace

void TestHolidays::easter_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("2008 in March") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("1981 first exception") << 1981 << QDate(1981, 4, 19);
    QTest::newRow("1954 second exception") << 1954 << QDate(1954, 4, 18);
    QTest::newRow("2049 second exception") << 2049 << QDate(2049, 4, 18);
    QTest::newRow("1900") << 1900 << QDate(1900, 4, 15);
    QTest::newRow("2099") << 2099 << QDate(2099, 4, 12);
    // Outside 1900..2099 the old constants would go wrong.
    QTest::newRow("1818 latest in March") << 1818 << QDate(1818, 3, 22);
    QTest::newRow("1700") << 1700 << QDate(1700, 4, 11);
    QTest::newRow("2100") << 2100 << QDate(2100, 3, 28);
    QTest::newRow("2285 earliest") << 2285 << QDate(2285, 3, 22);
    QTest::newRow("year 0 cannot be formed") << 0 << QDate();
}

void TestHolidays::easter()
{
    QFETCH(int, year);
    QFETCH(QDate, expected);
    QCOMPARE(EasterSunday(quint16(year)), expected);
}

void TestHolidays::holiday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("expected");
    const QString none;
    // Region 0 keeps only the nationwide days.
    QTest::newRow("0: 6 Jan") << QDate(2025, 1, 6) << 0 << none;
    QTest::newRow("0: 15 Aug") << QDate(2025, 8, 15) << 0 << none;
    QTest::newRow("0: 31 Oct") << QDate(2025, 10, 31) << 0 << none;
    QTest::newRow("0: 1 Nov") << QDate(2025, 11, 1) << 0 << none;
    QTest::newRow("0: Fronleichnam") << QDate(2025, 6, 19) << 0 << none;
    QTest::newRow("0: Buss- und Bettag") << QDate(2025, 11, 19) << 0 << none;
    QTest::newRow("0: Karfreitag") << QDate(2025, 4, 18) << 0 << QStringLiteral("Karfreitag");
    QTest::newRow("0: Ostermontag") << QDate(2025, 4, 21) << 0 << QStringLiteral("Ostermontag");
    QTest::newRow("0: Pfingstmontag") << QDate(2025, 6, 9) << 0 << QStringLiteral("Pfingstmontag");
    QTest::newRow("0: Neujahr") << QDate(2025, 1, 1) << 0 << QStringLiteral("Neujahr");
    QTest::newRow("0: 1 May") << QDate(2025, 5, 1) << 0 << QStringLiteral("Maifeiertag");
    QTest::newRow("0: 3 Oct") << QDate(2025, 10, 3) << 0 << QStringLiteral("Tag der Deutschen Einheit");
    QTest::newRow("0: 26 Dec") << QDate(2025, 12, 26) << 0 << QStringLiteral("2. Weihnachtsfeiertag");
    // Advent arithmetic.
    QTest::newRow("2025 Totensonntag") << QDate(2025, 11, 23) << 0 << QStringLiteral("Totensonntag");
    QTest::newRow("2025 Volkstrauertag") << QDate(2025, 11, 16) << 0 << QStringLiteral("Volkstrauertag");
    QTest::newRow("2022 Christmas on Sunday: Totensonntag") << QDate(2022, 11, 20) << 0 << QStringLiteral("Totensonntag");
    QTest::newRow("2022 Volkstrauertag") << QDate(2022, 11, 13) << 0 << QStringLiteral("Volkstrauertag");
    QTest::newRow("2022 Buss- und Bettag") << QDate(2022, 11, 16) << 17 << QStringLiteral("Buß- und Bettag");
    // Sachsen and Bayern.
    QTest::newRow("13: 19 Nov 2025") << QDate(2025, 11, 19) << 13 << QStringLiteral("Buß- und Bettag");
    QTest::newRow("13: 31 Oct 2025") << QDate(2025, 10, 31) << 13 << QStringLiteral("Reformationstag");
    QTest::newRow("2: 19 Nov 2025") << QDate(2025, 11, 19) << 2 << none;
    QTest::newRow("2: 31 Oct 2025") << QDate(2025, 10, 31) << 2 << none;
    // Ascension on 1 May: the earlier table entry wins.
    QTest::newRow("1 May 2008") << QDate(2008, 5, 1) << 0 << QStringLiteral("Christi Himmelfahrt");
    QTest::newRow("24 Dec") << QDate(2025, 12, 24) << 17 << none;
    QTest::newRow("31 Dec") << QDate(2025, 12, 31) << 17 << none;
    QTest::newRow("1: 6 Jan") << QDate(2025, 1, 6) << 1 << QStringLiteral("Heilige 3 Könige");
    QTest::newRow("3: 6 Jan") << QDate(2025, 1, 6) << 3 << none;
    // Law changes.
    QTest::newRow("2017 Reformationstag nationwide") << QDate(2017, 10, 31) << 0 << QStringLiteral("Reformationstag");
    QTest::newRow("2016 Hamburg has no Reformationstag") << QDate(2016, 10, 31) << 6 << none;
    QTest::newRow("2018 Hamburg") << QDate(2018, 10, 31) << 6 << QStringLiteral("Reformationstag");
    QTest::newRow("1994 Buss- und Bettag nationwide") << QDate(1994, 11, 16) << 0 << QStringLiteral("Buß- und Bettag");
    QTest::newRow("1995 Bayern") << QDate(1995, 11, 22) << 2 << none;
    QTest::newRow("Frauentag Berlin 2019") << QDate(2019, 3, 8) << 3 << QStringLiteral("Internationaler Frauentag");
    QTest::newRow("Frauentag Berlin 2018") << QDate(2018, 3, 8) << 3 << none;
    QTest::newRow("Frauentag MV 2022") << QDate(2022, 3, 8) << 8 << none;
    QTest::newRow("Frauentag MV 2023") << QDate(2023, 3, 8) << 8 << QStringLiteral("Internationaler Frauentag");
    QTest::newRow("Weltkindertag TH 2019") << QDate(2019, 9, 20) << 16 << QStringLiteral("Weltkindertag");
    QTest::newRow("Weltkindertag TH 2018") << QDate(2018, 9, 20) << 16 << none;
    QTest::newRow("Befreiung Berlin 2025") << QDate(2025, 5, 8) << 3 << QStringLiteral("Tag der Befreiung");
    QTest::newRow("Befreiung Berlin 2024") << QDate(2024, 5, 8) << 3 << none;
    QTest::newRow("Befreiung Bayern 2020") << QDate(2020, 5, 8) << 2 << none;
    QTest::newRow("Fronleichnam Berlin") << QDate(2025, 6, 19) << 3 << none;
    QTest::newRow("3 Oct 1990, the first Tag der Deutschen Einheit")
        << QDate(1990, 10, 3) << 0 << QStringLiteral("Tag der Deutschen Einheit");
    QTest::newRow("3 Oct 1989, before reunification") << QDate(1989, 10, 3) << 17 << none;
    QTest::newRow("3 Oct 1900") << QDate(1900, 10, 3) << 0 << none;
    QTest::newRow("Fronleichnam Hessen") << QDate(2025, 6, 19) << 7 << QStringLiteral("Fronleichnam");
}

void TestHolidays::holiday()
{
    QFETCH(QDate, date);
    QFETCH(int, region);
    QFETCH(QString, expected);
    QCOMPARE(HolidayName(date, region), expected);
}

void TestHolidays::regionalSetsOfAYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("region");
    QTest::addColumn<QStringList>("regional");
    const auto list = [](std::initializer_list<const char *> names) {
        QStringList result;
        for (const char *name : names)
            result << QString::fromUtf8(name);
        return result;
    };
    QTest::newRow("2024 none") << 2024 << 0 << QStringList();
    QTest::newRow("2024 BW") << 2024 << 1 << list({"Heilige 3 Könige", "Fronleichnam", "Allerheiligen"});
    QTest::newRow("2024 BY") << 2024 << 2 << list({"Heilige 3 Könige", "Fronleichnam", "Mariä Himmelfahrt", "Allerheiligen"});
    QTest::newRow("2024 BE") << 2024 << 3 << list({"Internationaler Frauentag"});
    QTest::newRow("2024 NI") << 2024 << 9 << list({"Reformationstag"});
    QTest::newRow("2024 SH") << 2024 << 15 << list({"Reformationstag"});
    QTest::newRow("2024 BB") << 2024 << 4 << list({"Reformationstag"});
    QTest::newRow("2024 HB") << 2024 << 5 << list({"Reformationstag"});
    QTest::newRow("2024 HE") << 2024 << 7 << list({"Fronleichnam"});
    QTest::newRow("2024 MV") << 2024 << 8 << list({"Internationaler Frauentag", "Reformationstag"});
    QTest::newRow("2024 NW") << 2024 << 10 << list({"Fronleichnam", "Allerheiligen"});
    QTest::newRow("2024 RP") << 2024 << 11 << list({"Fronleichnam", "Allerheiligen"});
    QTest::newRow("2024 SL") << 2024 << 12 << list({"Fronleichnam", "Mariä Himmelfahrt", "Allerheiligen"});
    QTest::newRow("2024 SN") << 2024 << 13 << list({"Reformationstag", "Buß- und Bettag"});
    QTest::newRow("2024 ST") << 2024 << 14 << list({"Heilige 3 Könige", "Reformationstag"});
    QTest::newRow("2024 TH") << 2024 << 16 << list({"Weltkindertag", "Reformationstag"});
    QTest::newRow("2025 all") << 2025 << 17
        << list({"Heilige 3 Könige", "Internationaler Frauentag", "Tag der Befreiung", "Fronleichnam",
                 "Mariä Himmelfahrt", "Weltkindertag", "Reformationstag", "Allerheiligen", "Buß- und Bettag"});
}

void TestHolidays::regionalSetsOfAYear()
{
    QFETCH(int, year);
    QFETCH(int, region);
    QFETCH(QStringList, regional);
    // Every day of the year: the region's holidays minus the nationwide ones.
    QStringList found;
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const QString name = HolidayName(d, region);
        if (!name.isEmpty() && HolidayName(d, 0).isEmpty())
            found << name;
    }
    QCOMPARE(found, regional);
}

void TestHolidays::regionCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("name");
    // The German codes name the numbers the settings file has always kept.
    QTest::newRow("DE-BW") << u"DE-BW"_s << 1 << u"Baden-Württemberg"_s;
    QTest::newRow("DE-BY") << u"DE-BY"_s << 2 << u"Bayern"_s;
    QTest::newRow("DE-NW") << u"DE-NW"_s << 10 << u"Nordrhein-Westfalen"_s;
    QTest::newRow("DE-TH") << u"DE-TH"_s << 16 << u"Thüringen"_s;
    QTest::newRow("AT-1") << u"AT-1"_s << AustrianRegionFirst << u"Burgenland"_s;
    QTest::newRow("AT-2") << u"AT-2"_s << AustrianRegionFirst + 1 << u"Kärnten"_s;
    QTest::newRow("AT-9") << u"AT-9"_s << AustrianRegionFirst + 8 << u"Wien"_s;
    QTest::newRow("CH-AG") << u"CH-AG"_s << SwissRegionFirst << u"Aargau"_s;
    QTest::newRow("CH-AI") << u"CH-AI"_s << SwissRegionFirst + 2 << u"Appenzell Innerrhoden"_s;
    QTest::newRow("CH-GE") << u"CH-GE"_s << SwissRegionFirst + 7 << u"Genf"_s;
    QTest::newRow("CH-ZH") << u"CH-ZH"_s << HolidayRegionCount - 1 << u"Zürich"_s;
    QTest::newRow("lower case") << u"ch-lu"_s << SwissRegionFirst + 11 << u"Luzern"_s;
    QTest::newRow("unknown Kanton") << u"CH-XX"_s << -1 << QString();
    QTest::newRow("no tenth Land") << u"AT-10"_s << -1 << QString();
    QTest::newRow("country only") << u"AT"_s << -1 << QString();
    QTest::newRow("empty") << QString() << -1 << QString();
    QTest::newRow("Liechtenstein") << u"LI-01"_s << -1 << QString();
}

void TestHolidays::regionCodes()
{
    QFETCH(QString, code);
    QFETCH(int, region);
    QFETCH(QString, name);
    QCOMPARE(HolidayRegionOfCode(code), region);
    QCOMPARE(HolidayRegionName(region), name);
    if (region >= 0)
        QCOMPARE(HolidayRegionCode(region), code.toUpper());
}

void TestHolidays::everyCodeOnce()
{
    const QStringList codes = HolidayRegionCodes();
    QCOMPARE(codes.size(), 16 + 9 + 26);
    QCOMPARE(codes.first(), u"DE-BW"_s);
    QCOMPARE(codes.last(), u"CH-ZH"_s);
    for (const QString &code : codes) {
        const int region = HolidayRegionOfCode(code);
        QVERIFY2(region > 0 && region != AllGermanRegions, qPrintable(code));
        QCOMPARE(HolidayRegionCode(region), code);
        QCOMPARE(codes.count(code), 1);
        QVERIFY(!HolidayRegionName(region).isEmpty());
    }
    // "Kein Bundesland" and "Alle Bundesländer" have numbers only.
    QVERIFY(HolidayRegionCode(0).isEmpty());
    QVERIFY(HolidayRegionCode(AllGermanRegions).isEmpty());
    QCOMPARE(HolidayRegionName(HolidayRegionCount), QString());
}

// Cases from the laws: Austria's Arbeitsruhegesetz § 7 and the Kantone's
// public holiday and day-of-rest laws.
void TestHolidays::alpineHoliday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const QString none;
    // Austria: the moving feasts across years.
    QTest::newRow("AT Ostermontag 2024") << QDate(2024, 4, 1) << u"AT-9"_s << u"Ostermontag"_s;
    QTest::newRow("AT Ostermontag 2026") << QDate(2026, 4, 6) << u"AT-3"_s << u"Ostermontag"_s;
    QTest::newRow("AT Christi Himmelfahrt 2024") << QDate(2024, 5, 9) << u"AT-5"_s << u"Christi Himmelfahrt"_s;
    QTest::newRow("AT Christi Himmelfahrt 2027") << QDate(2027, 5, 6) << u"AT-7"_s << u"Christi Himmelfahrt"_s;
    QTest::newRow("AT Pfingstmontag 2024") << QDate(2024, 5, 20) << u"AT-1"_s << u"Pfingstmontag"_s;
    QTest::newRow("AT Pfingstmontag 2026") << QDate(2026, 5, 25) << u"AT-8"_s << u"Pfingstmontag"_s;
    QTest::newRow("AT Fronleichnam 2024") << QDate(2024, 5, 30) << u"AT-6"_s << u"Fronleichnam"_s;
    QTest::newRow("AT Fronleichnam 2026") << QDate(2026, 6, 4) << u"AT-4"_s << u"Fronleichnam"_s;
    QTest::newRow("AT 1 May 2008 is Ascension") << QDate(2008, 5, 1) << u"AT-9"_s << u"Christi Himmelfahrt"_s;
    QTest::newRow("AT 1 May 2026") << QDate(2026, 5, 1) << u"AT-2"_s << u"Staatsfeiertag"_s;
    // The Nationalfeiertag became a day of rest in 1967.
    QTest::newRow("AT 26 Oct 1966") << QDate(1966, 10, 26) << u"AT-9"_s << none;
    QTest::newRow("AT 26 Oct 1967") << QDate(1967, 10, 26) << u"AT-9"_s << u"Nationalfeiertag"_s;
    // Landespatrone and Karfreitag are no days off for everyone.
    QTest::newRow("AT Josef in Kärnten") << QDate(2025, 3, 19) << u"AT-2"_s << none;
    QTest::newRow("AT Josef in Tirol") << QDate(2025, 3, 19) << u"AT-7"_s << none;
    QTest::newRow("AT Florian in Oberösterreich") << QDate(2026, 5, 4) << u"AT-4"_s << none;
    QTest::newRow("AT Rupert in Salzburg") << QDate(2025, 9, 24) << u"AT-5"_s << none;
    QTest::newRow("AT Volksabstimmung in Kärnten") << QDate(2025, 10, 10) << u"AT-2"_s << none;
    QTest::newRow("AT Martin in Burgenland") << QDate(2025, 11, 11) << u"AT-1"_s << none;
    QTest::newRow("AT Leopold in Wien") << QDate(2025, 11, 15) << u"AT-9"_s << none;
    QTest::newRow("AT Leopold in Niederösterreich") << QDate(2025, 11, 15) << u"AT-3"_s << none;
    QTest::newRow("AT Karfreitag 2018") << QDate(2018, 3, 30) << u"AT-9"_s << none;
    QTest::newRow("AT Heiliger Abend") << QDate(2025, 12, 24) << u"AT-9"_s << none;

    // Switzerland: the moving feasts across years.
    QTest::newRow("BE Ostermontag 2024") << QDate(2024, 4, 1) << u"CH-BE"_s << u"Ostermontag"_s;
    QTest::newRow("AG no Ostermontag") << QDate(2024, 4, 1) << u"CH-AG"_s << none;
    QTest::newRow("VS no Ostermontag") << QDate(2025, 4, 21) << u"CH-VS"_s << none;
    QTest::newRow("ZH Auffahrt 2024") << QDate(2024, 5, 9) << u"CH-ZH"_s << u"Auffahrt"_s;
    QTest::newRow("GE Auffahrt 2026") << QDate(2026, 5, 14) << u"CH-GE"_s << u"Auffahrt"_s;
    QTest::newRow("BE Pfingstmontag 2026") << QDate(2026, 5, 25) << u"CH-BE"_s << u"Pfingstmontag"_s;
    QTest::newRow("LU Fronleichnam 2026") << QDate(2026, 6, 4) << u"CH-LU"_s << u"Fronleichnam"_s;
    QTest::newRow("ZH no Fronleichnam") << QDate(2026, 6, 4) << u"CH-ZH"_s << none;
    QTest::newRow("TI no Karfreitag") << QDate(2025, 4, 18) << u"CH-TI"_s << none;
    QTest::newRow("GR no Karfreitag") << QDate(2025, 4, 18) << u"CH-GR"_s << none;
    QTest::newRow("ZH 1 May 2008 is Auffahrt") << QDate(2008, 5, 1) << u"CH-ZH"_s << u"Auffahrt"_s;
    // Days of single Kantone.
    QTest::newRow("BE Berchtoldstag") << QDate(2025, 1, 2) << u"CH-BE"_s << u"Berchtoldstag"_s;
    QTest::newRow("ZH Berchtoldstag by custom only") << QDate(2025, 1, 2) << u"CH-ZH"_s << none;
    QTest::newRow("NE Berchtoldstag on a Monday") << QDate(2023, 1, 2) << u"CH-NE"_s << u"Berchtoldstag"_s;
    QTest::newRow("NE Berchtoldstag on a Thursday") << QDate(2025, 1, 2) << u"CH-NE"_s << none;
    QTest::newRow("NE Republik") << QDate(2025, 3, 1) << u"CH-NE"_s << u"Jahrestag der Republik"_s;
    QTest::newRow("SZ Heilige Drei Könige") << QDate(2025, 1, 6) << u"CH-SZ"_s << u"Heilige Drei Könige"_s;
    QTest::newRow("SZ Josefstag") << QDate(2025, 3, 19) << u"CH-SZ"_s << u"Josefstag"_s;
    QTest::newRow("ZH no Josefstag") << QDate(2025, 3, 19) << u"CH-ZH"_s << none;
    QTest::newRow("GL Näfelser Fahrt 2025") << QDate(2025, 4, 3) << u"CH-GL"_s << u"Näfelser Fahrt"_s;
    QTest::newRow("GL not on Holy Thursday 2026") << QDate(2026, 4, 2) << u"CH-GL"_s << none;
    QTest::newRow("GL a week later 2026") << QDate(2026, 4, 9) << u"CH-GL"_s << u"Näfelser Fahrt"_s;
    QTest::newRow("SO Tag der Arbeit is a half day") << QDate(2025, 5, 1) << u"CH-SO"_s << none;
    QTest::newRow("BS Tag der Arbeit") << QDate(2025, 5, 1) << u"CH-BS"_s << u"Tag der Arbeit"_s;
    QTest::newRow("JU Unabhängigkeit") << QDate(2025, 6, 23) << u"CH-JU"_s << u"Fest der Unabhängigkeit"_s;
    QTest::newRow("JU before the Kanton") << QDate(1978, 6, 23) << u"CH-JU"_s << none;
    QTest::newRow("JU Fronleichnam on 23 June 2011") << QDate(2011, 6, 23) << u"CH-JU"_s << u"Fronleichnam"_s;
    QTest::newRow("TI Peter und Paul") << QDate(2025, 6, 29) << u"CH-TI"_s << u"Peter und Paul"_s;
    QTest::newRow("Bundesfeier 1993") << QDate(1993, 8, 1) << u"CH-BE"_s << none;
    QTest::newRow("Bundesfeier 1994") << QDate(1994, 8, 1) << u"CH-BE"_s << u"Bundesfeier"_s;
    QTest::newRow("AG Mariä Himmelfahrt only in some districts") << QDate(2025, 8, 15) << u"CH-AG"_s << none;
    QTest::newRow("FR Mariä Himmelfahrt only in Catholic parishes") << QDate(2025, 8, 15) << u"CH-FR"_s << none;
    QTest::newRow("GE Genfer Bettag 2024") << QDate(2024, 9, 5) << u"CH-GE"_s << u"Genfer Bettag"_s;
    QTest::newRow("GE Genfer Bettag 2025") << QDate(2025, 9, 11) << u"CH-GE"_s << u"Genfer Bettag"_s;
    QTest::newRow("GE keeps no Eidgenössischer Bettag") << QDate(2025, 9, 21) << u"CH-GE"_s << none;
    QTest::newRow("BE Eidgenössischer Bettag") << QDate(2025, 9, 21) << u"CH-BE"_s << u"Eidgenössischer Bettag"_s;
    QTest::newRow("VD Bettagsmontag") << QDate(2025, 9, 22) << u"CH-VD"_s << u"Bettagsmontag"_s;
    QTest::newRow("BE no Bettagsmontag") << QDate(2025, 9, 22) << u"CH-BE"_s << none;
    QTest::newRow("OW Bruder Klaus") << QDate(2025, 9, 25) << u"CH-OW"_s << u"Bruder Klaus"_s;
    QTest::newRow("AI Mauritius not in Oberegg") << QDate(2025, 9, 22) << u"CH-AI"_s << none;
    QTest::newRow("SG Allerheiligen") << QDate(2025, 11, 1) << u"CH-SG"_s << u"Allerheiligen"_s;
    QTest::newRow("VS Mariä Empfängnis") << QDate(2025, 12, 8) << u"CH-VS"_s << u"Mariä Empfängnis"_s;
    QTest::newRow("ZH no Mariä Empfängnis") << QDate(2025, 12, 8) << u"CH-ZH"_s << none;
    QTest::newRow("VD no Stephanstag") << QDate(2025, 12, 26) << u"CH-VD"_s << none;
    QTest::newRow("AR Stephanstag after a Thursday") << QDate(2025, 12, 26) << u"CH-AR"_s << u"Stephanstag"_s;
    QTest::newRow("AR no Stephanstag after a Monday") << QDate(2023, 12, 26) << u"CH-AR"_s << none;
    QTest::newRow("UR no Stephanstag after a Friday") << QDate(2020, 12, 26) << u"CH-UR"_s << none;
    QTest::newRow("NE Stephanstag on a Monday") << QDate(2022, 12, 26) << u"CH-NE"_s << u"Stephanstag"_s;
    QTest::newRow("NE no Stephanstag on a Friday") << QDate(2025, 12, 26) << u"CH-NE"_s << none;
    QTest::newRow("GE Wiederherstellung") << QDate(2025, 12, 31) << u"CH-GE"_s << u"Wiederherstellung der Republik"_s;
    QTest::newRow("ZH Silvester") << QDate(2025, 12, 31) << u"CH-ZH"_s << none;
}

void TestHolidays::alpineHoliday()
{
    QFETCH(QDate, date);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    const int region = HolidayRegionOfCode(code);
    QVERIFY(region >= 0);
    QCOMPARE(HolidayName(date, region), expected);
}

void TestHolidays::alpineYear_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QStringList>("days");
    // Arbeitsruhegesetz § 7 (2), the same in every Land, with Easter and Whit Sunday.
    const QStringList austria2025 = {
        u"01.01. Neujahr"_s, u"06.01. Heilige Drei Könige"_s, u"20.04. Ostersonntag"_s,
        u"21.04. Ostermontag"_s, u"01.05. Staatsfeiertag"_s, u"29.05. Christi Himmelfahrt"_s,
        u"08.06. Pfingstsonntag"_s, u"09.06. Pfingstmontag"_s, u"19.06. Fronleichnam"_s,
        u"15.08. Mariä Himmelfahrt"_s, u"26.10. Nationalfeiertag"_s, u"01.11. Allerheiligen"_s,
        u"08.12. Mariä Empfängnis"_s, u"25.12. Christtag"_s, u"26.12. Stefanitag"_s};
    for (int land = 1; land <= 9; ++land) {
        const QByteArray code = "AT-" + QByteArray::number(land);
        QTest::newRow(code.constData()) << Region(code.constData()) << austria2025;
    }
    // Zürich, Ruhetags- und Ladenöffnungsgesetz § 1: few days.
    QTest::newRow("CH-ZH") << Region("CH-ZH")
        << QStringList{u"01.01. Neujahr"_s, u"18.04. Karfreitag"_s, u"20.04. Ostersonntag"_s,
                       u"21.04. Ostermontag"_s, u"01.05. Tag der Arbeit"_s, u"29.05. Auffahrt"_s,
                       u"08.06. Pfingstsonntag"_s, u"09.06. Pfingstmontag"_s, u"01.08. Bundesfeier"_s,
                       u"21.09. Eidgenössischer Bettag"_s, u"25.12. Weihnachtstag"_s, u"26.12. Stephanstag"_s};
    // Luzern: many Catholic days.
    QTest::newRow("CH-LU") << Region("CH-LU")
        << QStringList{u"01.01. Neujahr"_s, u"02.01. Berchtoldstag"_s, u"18.04. Karfreitag"_s,
                       u"20.04. Ostersonntag"_s, u"21.04. Ostermontag"_s, u"29.05. Auffahrt"_s,
                       u"08.06. Pfingstsonntag"_s, u"09.06. Pfingstmontag"_s, u"19.06. Fronleichnam"_s,
                       u"01.08. Bundesfeier"_s, u"15.08. Mariä Himmelfahrt"_s, u"21.09. Eidgenössischer Bettag"_s,
                       u"01.11. Allerheiligen"_s, u"08.12. Mariä Empfängnis"_s, u"25.12. Weihnachtstag"_s,
                       u"26.12. Stephanstag"_s};
    // Aargau: its Catholic and Reformed districts share only these.
    QTest::newRow("CH-AG") << Region("CH-AG")
        << QStringList{u"01.01. Neujahr"_s, u"18.04. Karfreitag"_s, u"20.04. Ostersonntag"_s,
                       u"29.05. Auffahrt"_s, u"08.06. Pfingstsonntag"_s, u"01.08. Bundesfeier"_s,
                       u"21.09. Eidgenössischer Bettag"_s, u"25.12. Weihnachtstag"_s};
}

void TestHolidays::alpineYear()
{
    QFETCH(int, region);
    QFETCH(QStringList, days);
    QStringList found;
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1))
        if (const QString name = HolidayName(d, region); !name.isEmpty())
            found << d.toString(u"dd.MM."_s) + u' ' + name;
    QCOMPARE(found, days);
}

QTEST_APPLESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
