#include "LumistoError.h"
#include "SheetTestSupport.h"
#include "Unit_Appointments.h"
#include "Unit_Holidays.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Appointments handed in as the store would list them.
class TListedAppointments : public TAppointmentSource
{
public:
    TAppointmentList List;
    TAppointmentList LoadMonthAppointments(int, int) const override { return List; }
};

TAppointmentEntry Appointment(const QString &date, const QString &occasion, TColor color)
{
    TAppointmentEntry entry;
    entry.Text = date.left(6) + u' ' + occasion;
    entry.Data.Datum = date;
    entry.Data.Anlass = occasion;
    entry.Data.Farbe = color;
    return entry;
}

QList<QJsonObject> DayNumbers(const QJsonArray &ops)
{
    return OpsWhere(ops, [](const QJsonObject &op) {
        return TextOf(op).toInt() > 0 && op.value(QStringLiteral("font")).toObject().value(QStringLiteral("height")).toInt() == 100;
    });
}

QJsonObject DayNumber(const QJsonArray &ops, int day)
{
    for (const QJsonObject &op : DayNumbers(ops))
        if (TextOf(op) == QString::number(day))
            return op;
    return {};
}

QStringList Texts(const QList<QJsonObject> &ops)
{
    QStringList texts;
    for (const QJsonObject &op : ops)
        texts << TextOf(op);
    return texts;
}

QString ColorOf(const QJsonObject &op)
{
    return op.value(QStringLiteral("color")).toString();
}
} // namespace

class TestMonthSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geometry_data();
    void geometry();
    void weekRows_data();
    void weekRows();
    void holidaysColouredAndListed_data();
    void holidaysColouredAndListed();
    void appointments();
    void caption_data();
    void caption();
    void longTextsFitTheirPlace_data();
    void longTextsFitTheirPlace();
    void samplePhoto_data();
    void samplePhoto();
    void photoPlacement_data();
    void photoPlacement();
    void unreadablePictureRaises_data();
    void unreadablePictureRaises();
    void pictureAndImageAgree();
    void featheredPhotoAndClippedTexts();

private:
    QTemporaryDir FDir;
};

void TestMonthSheet::geometry_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("cw");
    QTest::addColumn<int>("rh");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<int>("listTop");
    QTest::newRow("1 cm") << 1 << 118 << 313 << 140 << 3034 << 3090;
    QTest::newRow("2 cm") << 2 << 236 << 279 << 124 << 2922 << 2972;
    QTest::newRow("3 cm") << 3 << 354 << 246 << 107 << 2803 << 2854;
    QTest::newRow("0 cm: full width") << 0 << 0 << 347 << 157 << 3153 << 3208;
}

void TestMonthSheet::geometry()
{
    QFETCH(int, margin);
    QFETCH(int, m);
    QFETCH(int, cw);
    QFETCH(int, rh);
    QFETCH(int, lastLine);
    QFETCH(int, listTop);
    TDesignData design = PlainDesign();
    design.ShowVerLines = true;
    design.ShowDaysBack = true;
    design.ShowFrame = true;
    TProgramOptions options;
    options.PageMargin = margin;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    // A photo exactly of the photo box's shape fills it.
    const QString photo = WritePicture(FDir, QStringLiteral("box%1.png").arg(margin), QSize(2480 - 2 * m, 1754 - m));
    const QJsonArray ops = SheetOps(context, {photo, 12, 2025, QString(), 0});

    const int top = 2054;
    const int left = m;
    const int right = 2480 - m;

    const QList<QJsonObject> images = OpsOfKind(ops, QStringLiteral("image"));
    QCOMPARE(images.size(), 1);
    QCOMPARE(QRect(IntOf(images[0], "x"), IntOf(images[0], "y"), IntOf(images[0], "w"), IntOf(images[0], "h")),
             QRect(m, m, 2480 - 2 * m, 1754 - m));
    const QList<QJsonObject> frames = OpsOfKind(ops, QStringLiteral("rect"));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(QRect(IntOf(frames[0], "x"), IntOf(frames[0], "y"), IntOf(frames[0], "w"), IntOf(frames[0], "h")),
             QRect(m + 2, m + 2, 2480 - 2 * m - 4, 1754 - m - 4));
    QCOMPARE(IntOf(frames[0], "width"), 10);

    // Page, weekday bar and day area.
    const QList<QJsonObject> fills = OpsOfKind(ops, QStringLiteral("fill"));
    QCOMPARE(fills.size(), 3);
    QCOMPARE(QRect(IntOf(fills[1], "x"), IntOf(fills[1], "y"), IntOf(fills[1], "w"), IntOf(fills[1], "h")),
             QRect(left, top, right - left, rh));
    QCOMPARE(QRect(IntOf(fills[2], "x"), IntOf(fills[2], "y"), IntOf(fills[2], "w"), IntOf(fills[2], "h")),
             QRect(left, top + rh, right - left, 6 * rh));

    const QList<QJsonObject> lines = OpsOfKind(ops, QStringLiteral("line"));
    QCOMPARE(lines.size(), 7 + 6);
    for (int i = 0; i < 7; ++i) {
        const QJsonObject &v = lines[i];
        QCOMPARE(IntOf(v, "x1"), left + 50 + i * cw + 50);
        QCOMPARE(IntOf(v, "x2"), IntOf(v, "x1"));
        QCOMPARE(IntOf(v, "y1"), top + 1);
        QCOMPARE(IntOf(v, "y2"), 3508 - m - 4 - 350);
        QCOMPARE(IntOf(v, "width"), 4);
    }
    for (int row = 0; row < 6; ++row) {
        const QJsonObject &h = lines[7 + row];
        QCOMPARE(IntOf(h, "y1"), top + (row + 2) * rh);
        QCOMPARE(IntOf(h, "x1"), left);
        QCOMPARE(IntOf(h, "x2"), right - 4);
    }
    QCOMPARE(IntOf(lines.constLast(), "y1"), lastLine);

    // Title, weekday names, day numbers, week numbers, holiday list.
    const QList<QJsonObject> titles = TextsOfHeight(ops, 120);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(TextOf(titles[0]), QStringLiteral("Dezember 2025"));
    QCOMPARE(QPoint(IntOf(titles[0], "x"), IntOf(titles[0], "y")), QPoint(m, 1874));
    QVERIFY(titles[0].value(QStringLiteral("font")).toObject().value(QStringLiteral("italic")).toBool());

    const QJsonObject mo = TextsOfHeight(ops, 100).constFirst();
    QCOMPARE(TextOf(mo), QStringLiteral("Mo"));
    QCOMPARE(IntOf(mo, "x"), left + 50 + cw / 2 - IntOf(mo, "w") / 2);
    QCOMPARE(IntOf(mo, "y"), top + rh / 2 - 50);
    QCOMPARE(IntOf(mo, "h"), 100);

    // 1 December 2025 is a Monday; the 25th a Thursday in the fourth row.
    const QJsonObject first = DayNumber(ops, 1);
    QCOMPARE(IntOf(first, "y"), top + 2 * rh - 110);
    QCOMPARE(IntOf(first, "x"), left + 50 + cw / 2 - IntOf(first, "w") / 2);
    const QJsonObject christmas = DayNumber(ops, 25);
    QCOMPARE(IntOf(christmas, "y"), top + 5 * rh - 110);
    QCOMPARE(IntOf(christmas, "x"), left + 50 + 3 * cw + cw / 2 - IntOf(christmas, "w") / 2);

    const QList<QJsonObject> small = TextsOfHeight(ops, 60);
    QCOMPARE(QPoint(IntOf(small[0], "x"), IntOf(small[0], "y")), QPoint(left + 10, top + 2 * rh - 78));
    QCOMPARE(TextOf(small[0]), QStringLiteral("49"));
    const QList<QJsonObject> list = OpsWhere(ops, [](const QJsonObject &op) { return TextOf(op).startsWith(QLatin1String("25.12.")); });
    QCOMPARE(list.size(), 1);
    QCOMPARE(QPoint(IntOf(list[0], "x"), IntOf(list[0], "y")), QPoint(left, listTop));
}

void TestMonthSheet::weekRows_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("weeks");
    QTest::addColumn<int>("firstColumn");
    QTest::newRow("February 2027: four rows") << 2 << 2027 << QStringList{u"5"_s, u"6"_s, u"7"_s, u"8"_s} << 0;
    QTest::newRow("August 2027: six rows, the 1st under So")
        << 8 << 2027 << QStringList{u"30"_s, u"31"_s, u"32"_s, u"33"_s, u"34"_s, u"35"_s} << 6;
    QTest::newRow("January 2021: week 53 first") << 1 << 2021 << QStringList{u"53"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s} << 4;
}

void TestMonthSheet::weekRows()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QStringList, weeks);
    QFETCH(int, firstColumn);
    TDesignData design = PlainDesign();
    design.ShowHolidays = false;
    TProgramOptions options;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    const QJsonArray ops = SheetOps(context, {QString(), month, year, QString(), 0});
    const QList<QJsonObject> weekTexts = OpsWhere(ops, [](const QJsonObject &op) {
        return ColorOf(op) == QLatin1String("#808080") && op.value(QStringLiteral("op")).toString() == QLatin1String("text");
    });
    QCOMPARE(Texts(weekTexts), weeks);
    const TMonthGeometry g = TMonthGeometry::ForMargin(2);
    const QJsonObject first = DayNumber(ops, 1);
    QCOMPARE(IntOf(first, "x"), g.Left + 50 + firstColumn * g.ColWidth + g.ColWidth / 2 - IntOf(first, "w") / 2);
    QCOMPARE(ColorOf(first), firstColumn == 6 ? QStringLiteral("#FF0000") : QStringLiteral("#000000"));
    QCOMPARE(DayNumbers(ops).size(), QDate(year, month, 1).daysInMonth());
}

void TestMonthSheet::holidaysColouredAndListed_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("region");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QList<int>>("redDays");
    QTest::newRow("December 2025, all regions")
        << 12 << 2025 << 17 << QStringList{u"25.12. 1. Weihnachtsfeiertag"_s, u"26.12. 2. Weihnachtsfeiertag"_s}
        << QList<int>{7, 14, 21, 25, 26, 28};
    QTest::newRow("May 2008: Ascension on the 1st") << 5 << 2008 << 17
        << QStringList{u"01.05. Christi Himmelfahrt"_s, u"11.05. Pfingstsonntag"_s, u"12.05. Pfingstmontag"_s, u"22.05. Fronleichnam"_s}
        << QList<int>{1, 4, 11, 12, 18, 22, 25};
    QTest::newRow("November 2025, Bayern") << 11 << 2025 << 2
        << QStringList{u"01.11. Allerheiligen"_s, u"16.11. Volkstrauertag"_s, u"23.11. Totensonntag"_s}
        << QList<int>{1, 2, 9, 16, 23, 30};
    QTest::newRow("December 2025, Wien") << 12 << 2025 << HolidayRegionOfCode(QStringLiteral("AT-9"))
        << QStringList{u"08.12. Mariä Empfängnis"_s, u"25.12. Christtag"_s, u"26.12. Stefanitag"_s}
        << QList<int>{7, 8, 14, 21, 25, 26, 28};
    QTest::newRow("December 2025, Genf") << 12 << 2025 << HolidayRegionOfCode(QStringLiteral("CH-GE"))
        << QStringList{u"25.12. Weihnachtstag"_s, u"31.12. Wiederherstellung der Republik"_s}
        << QList<int>{7, 14, 21, 25, 28, 31};
}

void TestMonthSheet::holidaysColouredAndListed()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, region);
    QFETCH(QStringList, list);
    QFETCH(QList<int>, redDays);
    const TDesignData design = PlainDesign();
    TProgramOptions options;
    options.HolidayRegion = region;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    const QJsonArray ops = SheetOps(context, {QString(), month, year, QString(), 0});
    const TMonthGeometry g = TMonthGeometry::ForMargin(2);
    const QList<QJsonObject> listed = OpsWhere(ops, [&](const QJsonObject &op) { return IntOf(op, "y") >= g.ListTop && op.value(QStringLiteral("op")).toString() == QLatin1String("text"); });
    QCOMPARE(Texts(listed), list);
    for (int i = 0; i < listed.size(); ++i)
        QCOMPARE(IntOf(listed[i], "y"), g.ListTop + 70 * i);
    QList<int> red;
    for (const QJsonObject &op : DayNumbers(ops))
        if (ColorOf(op) == QLatin1String("#FF0000"))
            red << TextOf(op).toInt();
    QCOMPARE(red, redDays);
}

void TestMonthSheet::appointments()
{
    TDesignData design = PlainDesign();
    TProgramOptions options;
    options.UseSamplePhoto = false;
    TListedAppointments source;
    const TColor blue = RGBColor(11, 53, 200);
    const TColor green = RGBColor(0, 128, 0);
    // October 2026: the 3rd is a Saturday and a holiday, the 4th a Sunday.
    source.List = {Appointment(QStringLiteral("03.10.1990"), QStringLiteral("Hochzeitstag"), green),
                   Appointment(QStringLiteral("04.10.2026"), QStringLiteral("Ausflug"), green),
                   Appointment(QStringLiteral("14.10.1990"), QStringLiteral("Anna & Ben"), blue),
                   Appointment(QStringLiteral("14.10.2000"), QStringLiteral("Zweiter"), green),
                   Appointment(QStringLiteral("kein Datum"), QStringLiteral("Ohne"), green)};
    const TRenderContext context{design, options, &source};
    QJsonArray ops = SheetOps(context, {QString(), 10, 2026, QString(), 0});
    QCOMPARE(ColorOf(DayNumber(ops, 3)), QStringLiteral("#FF0000"));
    QCOMPARE(ColorOf(DayNumber(ops, 4)), QStringLiteral("#FF0000"));
    QCOMPARE(ColorOf(DayNumber(ops, 14)), QStringLiteral("#0B35C8"));
    QCOMPARE(ColorOf(DayNumber(ops, 15)), QStringLiteral("#000000"));
    const TMonthGeometry g = TMonthGeometry::ForMargin(2);
    const QList<QJsonObject> right = OpsWhere(ops, [&](const QJsonObject &op) { return IntOf(op, "y") >= g.ListTop && IntOf(op, "x") == 1240; });
    QCOMPARE(Texts(right), (QStringList{u"03.10. Hochzeitstag"_s, u"04.10. Ausflug"_s, u"14.10. Anna & Ben"_s, u"14.10. Zweiter"_s, u"kein D Ohne"_s}));
    QCOMPARE(IntOf(right[2], "y"), g.ListTop + 140);

    // With holidays off, a holiday counts as an ordinary day; Sundays never take a colour.
    design.ShowHolidays = false;
    ops = SheetOps(context, {QString(), 10, 2026, QString(), 0});
    QCOMPARE(ColorOf(DayNumber(ops, 3)), QStringLiteral("#008000"));
    QCOMPARE(ColorOf(DayNumber(ops, 4)), QStringLiteral("#FF0000"));

    // Appointments hidden: no colour, no list.
    design.ShowTermine = false;
    ops = SheetOps(context, {QString(), 10, 2026, QString(), 0});
    QCOMPARE(ColorOf(DayNumber(ops, 14)), QStringLiteral("#000000"));
    QCOMPARE(OpsWhere(ops, [](const QJsonObject &op) { return IntOf(op, "x") == 1240; }).size(), 0);
}

void TestMonthSheet::caption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<int>("top");
    QTest::newRow("blanks only draw nothing") << QStringLiteral("  \t ") << false << -1;
    QTest::newRow("no photo: under the photo area") << QStringLiteral("Urlaub") << false << 1774;
    QTest::newRow("under a wide photo") << QStringLiteral("  Strand & Meer ") << true << 236 + 669 + 20;
}

void TestMonthSheet::caption()
{
    QFETCH(QString, caption);
    QFETCH(bool, photo);
    QFETCH(int, top);
    const TDesignData design = PlainDesign();
    TProgramOptions options;
    options.UseSamplePhoto = false;
    const TRenderContext context{design, options, nullptr};
    const QString file = photo ? WritePicture(FDir, QStringLiteral("wide.png"), QSize(3000, 1000)) : QString();
    const QJsonArray ops = SheetOps(context, {file, 2, 2027, caption, 0});
    const QList<QJsonObject> captions = OpsWhere(ops, [](const QJsonObject &op) {
        return op.value(QStringLiteral("op")).toString() == QLatin1String("text") && IntOf(op, "y") < 1874;
    });
    if (top < 0) {
        QVERIFY(captions.isEmpty());
        return;
    }
    QCOMPARE(captions.size(), 1);
    QCOMPARE(TextOf(captions[0]), caption); // untrimmed, "&" as itself
    QCOMPARE(IntOf(captions[0], "y"), top);
    // Centred between the margins (to a pixel of rounding).
    QVERIFY(qAbs(IntOf(captions[0], "x") + IntOf(captions[0], "w") / 2 - 1240) <= 1);
}

// A caption too wide for the page shrinks (not below two thirds of its size); one still too wide,
// like a cut appointment line, ends in an ellipsis after a whole word.
void TestMonthSheet::longTextsFitTheirPlace_data()
{
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("cut");
    const QString sentence = u"Sonnenaufgang über den Dünen am Weststrand von Sylt mit Oma, Opa und den Kindern"_s;
    QTest::newRow("caption that fits") << false << u"Urlaub an der See"_s << false << false;
    QTest::newRow("caption in a smaller size") << false << sentence << true << false;
    QTest::newRow("caption too long for any size") << false << sentence + u" "_s + sentence << true << true;
    QTest::newRow("appointment that fits") << true << u"Geburtstag Anna"_s << false << false;
    QTest::newRow("appointment cut at a word") << true << sentence << false << true;
}

void TestMonthSheet::longTextsFitTheirPlace()
{
    QFETCH(bool, appointment);
    QFETCH(QString, text);
    QFETCH(bool, smaller);
    QFETCH(bool, cut);
    const TDesignData design = PlainDesign();
    TProgramOptions options;
    options.UseSamplePhoto = false;
    TListedAppointments source;
    if (appointment)
        source.List = {Appointment(u"10.02.2000"_s, text, RGBColor(0, 0, 255))};
    const TRenderContext context{design, options, &source};
    const QJsonArray ops = SheetOps(context, {QString(), 2, 2027, appointment ? QString() : text, 0});
    const TMonthGeometry g = TMonthGeometry::ForMargin(2);
    const QList<QJsonObject> found = OpsWhere(ops, [&](const QJsonObject &op) {
        if (op.value(u"op"_s).toString() != u"text"_s)
            return false;
        return appointment ? IntOf(op, "y") >= g.ListTop && IntOf(op, "x") == 1240 : IntOf(op, "y") < 1874;
    });
    QCOMPARE(found.size(), 1);
    const QString drawn = TextOf(found[0]);
    const int height = found[0].value(u"font"_s).toObject().value(u"height"_s).toInt();
    const int left = appointment ? 1240 : g.M;
    QVERIFY2(IntOf(found[0], "x") >= left && IntOf(found[0], "x") + IntOf(found[0], "w") <= PageWidth - g.M,
             qPrintable(drawn));
    QCOMPARE(height < 60, smaller);
    QVERIFY(height >= 40);
    if (!cut) {
        QCOMPARE(drawn, appointment ? u"10.02. "_s + text : text);
        return;
    }
    QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
    const QString kept = drawn.chopped(1);
    const QString whole = appointment ? u"10.02. "_s + text : text;
    QVERIFY2(whole.startsWith(kept) && whole.at(kept.size()) == u' ', qPrintable(drawn));
    QVERIFY(kept.size() > whole.size() / 4); // not cut far more than needed
}

void TestMonthSheet::samplePhoto_data()
{
    QTest::addColumn<int>("photoScale");
    QTest::newRow("full scale") << 0;
    QTest::newRow("tile scale") << 3;
}

void TestMonthSheet::samplePhoto()
{
    QFETCH(int, photoScale);
    const TDesignData design = PlainDesign();
    TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    const QString missing = FDir.filePath(QStringLiteral("gelöscht.jpg"));
    QJsonArray ops = SheetOps(context, {missing, 2, 2027, QString(), photoScale});
    QList<QJsonObject> images = OpsOfKind(ops, QStringLiteral("image"));
    QCOMPARE(images.size(), 1);
    QCOMPARE(QRect(IntOf(images[0], "x"), IntOf(images[0], "y"), IntOf(images[0], "w"), IntOf(images[0], "h")),
             QRect(236, 236, 2008, 1506));

    options.UseSamplePhoto = false;
    ops = SheetOps(context, {missing, 2, 2027, QString(), photoScale});
    QVERIFY(OpsOfKind(ops, QStringLiteral("image")).isEmpty());
}

void TestMonthSheet::photoPlacement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("portrait: full height, centred") << "hoch.png" << QSize(1000, 2000) << QRect(1240 - 379, 236, 759, 1518);
    QTest::newRow("wide landscape: full width at the top") << "breit.png" << QSize(3000, 1000) << QRect(236, 236, 2008, 669);
    // A JPEG decoded at a smaller scale fits to exactly the size of the whole picture.
    QTest::newRow("jpeg, odd proportions") << "a.jpg" << QSize(3939, 2037) << QRect(236, 236, 2008, 1038);
    QTest::newRow("large jpeg") << "b.jpg" << QSize(6745, 4048) << QRect(236, 236, 2008, 1205);
}

void TestMonthSheet::photoPlacement()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QRect, drawn);
    const TDesignData design = PlainDesign();
    const TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    const QString file = WritePicture(FDir, name, size);
    const QList<QJsonObject> images = OpsOfKind(SheetOps(context, {file, 2, 2027, QString(), 0}), QStringLiteral("image"));
    QCOMPARE(images.size(), 1);
    QCOMPARE(QRect(IntOf(images[0], "x"), IntOf(images[0], "y"), IntOf(images[0], "w"), IntOf(images[0], "h")), drawn);
}

void TestMonthSheet::unreadablePictureRaises_data()
{
    QTest::addColumn<bool>("asBackground");
    QTest::newRow("photo") << false;
    QTest::newRow("background picture") << true;
}

void TestMonthSheet::unreadablePictureRaises()
{
    QFETCH(bool, asBackground);
    const QString broken = FDir.filePath(QStringLiteral("kaputt.jpg"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xE0 nicht mehr");
    }
    TDesignData design = PlainDesign();
    if (asBackground)
        design.BackPicture = broken;
    const TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setFont(QFont(QStringLiteral("Courier New"), 9));
    try {
        DrawMonthSheet(painter, context, asBackground ? QString() : broken, 2, 2027, QString(), 0);
        QFAIL("no error raised");
    } catch (const ELumistoError &error) {
        QVERIFY2(error.Message().contains(broken), qPrintable(error.Message()));
    }
    // The caller's painter is as it was and still draws.
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.font().family(), QStringLiteral("Courier New"));
    QVERIFY(painter.isActive());
}

void TestMonthSheet::pictureAndImageAgree()
{
    // The page drawn straight into an image and the page picture replayed
    // into one show the same sheet.
    TDesignData design = PlainDesign();
    design.BackMode = 1;
    const TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    const QString photo = WritePicture(FDir, QStringLiteral("rot.png"), QSize(800, 600), Qt::red);
    QImage direct(PageWidth, PageHeight, QImage::Format_RGB32);
    {
        QPainter painter(&direct);
        DrawMonthSheet(painter, context, photo, 2, 2027, QString(), 0);
    }
    QPicture page;
    {
        QPainter painter(&page);
        DrawMonthSheet(painter, context, photo, 2, 2027, QString(), 0);
    }
    QImage replayed(PageWidth, PageHeight, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        ReplayPage(painter, page);
    }
    for (const QPoint p : {QPoint(1240, 1000), QPoint(10, 10), QPoint(10, 3500), QPoint(300, 2100)})
        QCOMPARE(direct.pixelColor(p), replayed.pixelColor(p));
    QCOMPARE(direct.pixelColor(1240, 1000), QColor(Qt::red));
    // The gradient runs from silver at the top to white at the bottom.
    QCOMPARE(direct.pixelColor(5, 0), QColor(192, 192, 192));
    const QColor bottom = direct.pixelColor(5, 3507);
    QVERIFY2(bottom.red() >= 254 && bottom.green() >= 254 && bottom.blue() >= 254, qPrintable(bottom.name()));
}

void TestMonthSheet::featheredPhotoAndClippedTexts()
{
    TDesignData design = PlainDesign();
    design.SmoothEdges = true;
    design.SmoothWidth = 100;
    design.SmoothColor = RGBColor(0, 200, 0);
    design.ColorText = RGBColor(0, 0, 255);
    TProgramOptions options;
    options.UseSamplePhoto = false;
    TListedAppointments source;
    source.List = {Appointment(QStringLiteral("02.02.2000"), QString(200, u'W'), RGBColor(0, 0, 255))};
    const TRenderContext context{design, options, &source};
    // A photo of exactly the box's shape: the band fades into green at its edges.
    const QString photo = WritePicture(FDir, QStringLiteral("grau.png"), QSize(2008, 1518), QColor(128, 128, 128));
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        DrawMonthSheet(painter, context, photo, 2, 2027, QString(300, u'W'), 0);
    }
    QCOMPARE(page.pixelColor(236, 236), QColor(0, 200, 0));
    QCOMPARE(page.pixelColor(236 + 1004, 236 + 759), QColor(128, 128, 128));
    // The caption is cut at the margins, the appointment line at the right margin.
    const int captionMiddle = 236 + 1518 + 20 + 30;
    QVERIFY(page.pixelColor(1240, captionMiddle) != QColor(Qt::white) || page.pixelColor(1250, captionMiddle) != QColor(Qt::white));
    for (int x = 0; x < 236; ++x) {
        QCOMPARE(page.pixelColor(x, captionMiddle), QColor(Qt::white));
        QCOMPARE(page.pixelColor(2480 - 1 - x, captionMiddle), QColor(Qt::white));
    }
    const TMonthGeometry g = TMonthGeometry::ForMargin(2);
    for (int x = 2244; x < 2480; ++x)
        QCOMPARE(page.pixelColor(x, g.ListTop + 30), QColor(Qt::white));
}

QTEST_MAIN(TestMonthSheet)
#include "tst_monthsheet.moc"
