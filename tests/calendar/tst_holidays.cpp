#include "Unit_Holidays.h"

#include <QTest>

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
};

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

QTEST_APPLESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
