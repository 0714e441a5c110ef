#include "LumistoError.h"
#include "SuggestFixture.h"
#include "Unit_MonthSheet.h"
#include "Unit_PhotoSuggest.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestPhotoSuggest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void choice_data();
    void choice();
    void noPhotoTwiceNorTwins();
    void choiceIgnoresFileOrder();
    void twins_data();
    void twins();
    void notPicturesAreSkipped();
    void longerPeriodRepeatsMonths();
    void printedDpi_data();
    void printedDpi();
    void nothingToSuggest_data();
    void nothingToSuggest();

private:
    QString Path(const QString &name) const { return FDir.filePath(name); }
    const TPhotoFacts &Facts(const QString &name) const;

    QTemporaryDir FDir;
    QSize FBox;
    QList<TPhotoFacts> FFacts;
    QList<TSuggestedPhoto> FChoice;
};

const TPhotoFacts &TestPhotoSuggest::Facts(const QString &name) const
{
    const auto found = std::find_if(FFacts.begin(), FFacts.end(),
                                    [&](const TPhotoFacts &facts) { return facts.Path == Path(name); });
    if (found == FFacts.end())
        qFatal("no facts of %s", qPrintable(name));
    return *found;
}

void TestPhotoSuggest::initTestCase()
{
    QVERIFY(FDir.isValid());
    if (!TSuggestFixture::ToolsInstalled())
        QSKIP("ImageMagick or exiftool is not installed (scripts/install-deps.sh --test)");
    const QString problem = TSuggestFixture::Make(FDir.path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The month sheet's photo box with the default margin of 2 cm.
    FBox = TMonthGeometry::ForMargin(2).PhotoBox.size();
    FFacts = ReadAllPhotoFacts(PictureFilesInFolder(FDir.path()));
    FChoice = ChoosePhotos(FFacts, YearMonths(2027), FBox);
}

void TestPhotoSuggest::choice_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QList<TSuggestFixture::TExpected> expected = TSuggestFixture::Expected();
    for (int month = 1; month <= 12; ++month) {
        const TSuggestFixture::TExpected &row = expected.at(month - 1);
        QTest::addRow("%02d %s", month, qPrintable(row.Name)) << month << row.Name << row.Reason;
    }
}

void TestPhotoSuggest::choice()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QCOMPARE(FChoice.size(), 12);
    const TSuggestedPhoto &suggestion = FChoice.at(month - 1);
    QCOMPARE(suggestion.Page.Month, month);
    QCOMPARE(suggestion.Page.Year, 2027);
    QCOMPARE(suggestion.FileName, Path(name));
    QCOMPARE(suggestion.Reason, reason);
    QCOMPARE(suggestion.OwnMonth, !reason.startsWith(QStringLiteral("kein eigenes Foto")));
}

void TestPhotoSuggest::noPhotoTwiceNorTwins()
{
    QStringList chosen;
    for (const TSuggestedPhoto &suggestion : FChoice)
        chosen.append(suggestion.FileName);
    chosen.removeDuplicates();
    QCOMPARE(chosen.size(), 12);
    for (int i = 0; i < chosen.size(); ++i)
        for (int j = i + 1; j < chosen.size(); ++j)
            QVERIFY2(HashDistance(Facts(chosen.at(i).mid(FDir.path().size() + 1)).Hash,
                                  Facts(chosen.at(j).mid(FDir.path().size() + 1)).Hash)
                         > NearIdenticalDistance,
                     qPrintable(chosen.at(i) + QStringLiteral(" ~ ") + chosen.at(j)));
}

void TestPhotoSuggest::choiceIgnoresFileOrder()
{
    QList<TPhotoFacts> reversed = FFacts;
    std::reverse(reversed.begin(), reversed.end());
    const QList<TSuggestedPhoto> choice = ChoosePhotos(reversed, YearMonths(2027), FBox);
    QCOMPARE(choice.size(), FChoice.size());
    for (qsizetype i = 0; i < choice.size(); ++i)
        QCOMPARE(choice.at(i).FileName, FChoice.at(i).FileName);
}

void TestPhotoSuggest::twins_data()
{
    QTest::addColumn<QString>("sharp");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("sameScene");
    QTest::newRow("blurred twin") << u"2024/jan-scharf.jpg"_s << u"2024/jan-unscharf.jpg"_s << true;
    QTest::newRow("small copy") << u"2025/mai-scharf.jpg"_s << u"2025/mai-klein.jpg"_s << true;
    QTest::newRow("another month") << u"2024/jan-scharf.jpg"_s << u"2025/feb-scharf.jpg"_s << false;
    QTest::newRow("another scene, same month") << u"2023/jun-scharf.jpg"_s << u"2025/jun-hoch.jpg"_s << false;
}

void TestPhotoSuggest::twins()
{
    QFETCH(QString, sharp);
    QFETCH(QString, other);
    QFETCH(bool, sameScene);
    const int distance = HashDistance(Facts(sharp).Hash, Facts(other).Hash);
    QVERIFY2((distance <= NearIdenticalDistance) == sameScene, qPrintable(QString::number(distance)));
    if (other.endsWith(QStringLiteral("-unscharf.jpg")))
        QVERIFY(Facts(sharp).Sharpness > 2 * Facts(other).Sharpness);
}

void TestPhotoSuggest::notPicturesAreSkipped()
{
    // Every made picture is read; the text named .jpg is not, the note is not even looked at.
    QCOMPARE(FFacts.size(), TSuggestFixture::Pictures().size());
    QVERIFY(PictureFilesInFolder(FDir.path()).contains(Path(u"kaputt.jpg"_s)));
    QVERIFY(!PictureFilesInFolder(FDir.path()).contains(Path(u"notiz.txt"_s)));
    TPhotoFacts facts;
    QVERIFY(!ReadPhotoFacts(Path(u"kaputt.jpg"_s), facts));
    QVERIFY(!ReadPhotoFacts(Path(u"fehlt.jpg"_s), facts));
    QVERIFY(!ReadPhotoFacts(FDir.path(), facts));
    // Half a photo: read or skipped, never a crash.
    QFile whole(Path(u"2024/jan-scharf.jpg"_s));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QTemporaryDir cut;
    QFile half(cut.filePath(u"halb.jpg"_s));
    QVERIFY(half.open(QIODevice::WriteOnly));
    half.write(whole.read(whole.size() / 2));
    half.close();
    ReadPhotoFacts(half.fileName(), facts);
}

void TestPhotoSuggest::longerPeriodRepeatsMonths()
{
    // Eighteen months from July 2027: July to December come twice.
    QList<TCalendarMonth> pages;
    for (int i = 0; i < 18; ++i)
        pages.append({(6 + i) % 12 + 1, 2027 + (6 + i) / 12});
    const QList<TSuggestedPhoto> choice = ChoosePhotos(FFacts, pages, FBox);
    QCOMPARE(choice.size(), 18);
    QCOMPARE(choice.at(0).FileName, Path(u"2024/jul-scharf.jpg"_s));
    QVERIFY(choice.at(0).OwnMonth);
    // July 2028 has no July photo left and takes another one.
    QCOMPARE(choice.at(12).Page.Month, 7);
    QVERIFY(!choice.at(12).OwnMonth);
    QVERIFY(choice.at(12).Reason.startsWith(QStringLiteral("kein eigenes Foto für Juli, ")));
    // Thirteen scenes: each once, the remaining pages stay empty and say so.
    QStringList chosen;
    int empty = 0;
    for (const TSuggestedPhoto &suggestion : choice) {
        if (suggestion.FileName.isEmpty()) {
            ++empty;
            QCOMPARE(suggestion.Reason, QStringLiteral("kein Foto übrig für %1").arg(MonthNames.at(suggestion.Page.Month - 1)));
        } else {
            chosen.append(suggestion.FileName);
        }
    }
    QCOMPARE(chosen.size(), 13);
    chosen.removeDuplicates();
    QCOMPARE(chosen.size(), 13);
    QCOMPARE(empty, 5);
}

void TestPhotoSuggest::printedDpi_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("dpi");
    // The month sheet's box, 2008 x 1518 page pixels at 300 dpi.
    QTest::newRow("landscape fills the width") << QSize(1100, 825) << 300 * 1100 / 2008;
    QTest::newRow("small copy") << QSize(500, 375) << 300 * 500 / 2008;
    QTest::newRow("portrait fills the height") << QSize(825, 1100) << 300 * 1100 / 1518;
    QTest::newRow("page-sized photo") << QSize(2008, 1518) << 300;
}

void TestPhotoSuggest::printedDpi()
{
    QFETCH(QSize, picture);
    QFETCH(int, dpi);
    QCOMPARE(FBox, QSize(2008, 1518));
    QVERIFY(qAbs(PrintedDpi(picture, FBox) - dpi) <= 1);
}

void TestPhotoSuggest::nothingToSuggest_data()
{
    QTest::addColumn<QString>("content"); // "" none, "missing" no folder, else a file name
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << u"missing"_s << u"Der Ordner \"%1\" wurde nicht gefunden."_s;
    QTest::newRow("empty folder") << QString()
                                  << u"Im Ordner \"%1\" und seinen Unterordnern wurde kein lesbares Bild gefunden."_s;
    QTest::newRow("only a broken picture")
        << u"Bild.jpg"_s << u"Im Ordner \"%1\" und seinen Unterordnern wurde kein lesbares Bild gefunden."_s;
}

void TestPhotoSuggest::nothingToSuggest()
{
    QFETCH(QString, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString folder = dir.filePath(u"Fotos 2026"_s);
    if (content != u"missing"_s)
        QVERIFY(QDir().mkpath(folder));
    if (!content.isEmpty() && content != u"missing"_s) {
        QFile file(QDir(folder).filePath(content));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIF89a kein Bild");
    }
    try {
        SuggestFromFolder(folder, YearMonths(2027), FBox);
        QFAIL("no error");
    } catch (const ELumistoError &error) {
        QCOMPARE(error.Message(), message.arg(folder));
    }
    try {
        SuggestFromArchiv({QDir(folder).filePath(u"Bild.jpg"_s)}, u"Urlaub"_s, YearMonths(2027), FBox);
        QFAIL("no error");
    } catch (const ELumistoError &error) {
        QCOMPARE(error.Message(), u"Das Bildarchiv \"Urlaub\" enthält kein lesbares Bild."_s);
    }
}

QTEST_GUILESS_MAIN(TestPhotoSuggest)
#include "tst_photosuggest.moc"
