/*
 * Tests the year output layer without a printer. RenderYearJpegs renders the twelve pages and
 * passes each page's JPEG bytes to a consumer, and WriteYearPdf, WriteYearJpgs and the export
 * functions build files from the same pages. initTestCase writes one flat-coloured photo per month
 * of 2027 into FDir plus kaputt.jpg, a file that cannot be read as an image. Every test builds its
 * render context from FDesign and FOptions through Context(). The checks cover identical output on
 * one and two threads, PDF structure and page order, overwriting without questions, refusal to
 * overwrite input pictures, all-or-nothing behaviour when a month fails, and appointments drawn
 * from a SQLite database.
 */
#include "LumistoError.h"
#include "Output_Export.h"
#include "OutputTestSupport.h"
#include "Output_Shell.h"
#include "PdfInspect.h"
#include "Platform_Message.h"
#include "Unit_DatabaseAppointmentSource.h"
#include "Unit_DbFunc.h"
#include "Unit_MonthSheet.h"
#include "Unit_Presets.h"
#include "Unit_SQLiteDatabase.h"
#include "Unit_StoreTermine.h"
#include "Unit_Var.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

TDesignData TestDesign()
{
    TDesignData design;
    // Preset 1 with holidays shown is the design shared by every test through FDesign.
    ApplyPreset(design, 1);
    design.ShowHolidays = true;
    return design;
}


} // namespace

class tst_OutputYear : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Without the sample photo, each page shows its own file, so the colour probe in yearPdf
        // sees that month's colour.
        FOptions.UseSamplePhoto = false;
        // Each month its own colour, so pages in the wrong order show.
        for (int month = 1; month <= 12; ++month) {
            QImage photo(800, 600, QImage::Format_RGB32);
            photo.fill(MonthColor(month));
            const QString file = FDir.filePath(u"foto%1.jpg"_s.arg(month));
            QVERIFY(photo.save(file, "JPEG", 95));
            TYearPage page;
            page.FileName = file;
            page.Month = month;
            // The fixed year 2027 is what the expected names 03-2027.jpg and Lumisto_2027.pdf rely
            // on.
            page.Year = 2027;
            page.Text = u"Bild %1"_s.arg(month);
            FPages.append(page);
        }
        // failingMonth swaps this file in for one month's photo to make that page fail.
        QFile broken(FDir.filePath(u"kaputt.jpg"_s));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF\xE0 this is not a JPEG");
    }

    void yearPdf_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one core") << 1;
        QTest::newRow("two cores") << 2;
    }

    void yearPdf()
    {
        QFETCH(int, threads);
        QTemporaryDir dir;
        QList<int> progress;
        QList<int> consumed;
        QMap<int, QByteArray> jpegs;
        // The arguments are the context, the pages, a progress callback, a consumer of each page's
        // JPEG bytes, and the thread count.
        RenderYearJpegs(Context(), FPages, [&](int page) { progress.append(page); },
                        [&](int page, const QByteArray &jpeg) {
                            consumed.append(page);
                            jpegs.insert(page, jpeg);
                        },
                        threads);
        // Even with two threads, progress and consumer calls must come in month order.
        const QList<int> inOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QCOMPARE(progress, inOrder);
        QCOMPARE(consumed, inOrder);
        // The same pages whatever the number of cores.
        if (FFirstRun.isEmpty())
            FFirstRun = jpegs;
        else
            QVERIFY2(FFirstRun == jpegs, "pages differ between one and two cores");

        const QString path = dir.filePath(u"Lumisto_2027.pdf"_s);
        // The empty braces pass no progress callback.
        WriteYearPdf(path, Context(), FPages, {});
        // QpdfCheck returns an empty string when the file passes.
        const QString check = QpdfCheck(path);
        QVERIFY2(check.isEmpty(), qPrintable(check));
        const TPdfInfo info = InspectPdf(path);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const TPdfPageInfo &page = info.Pages.at(i);
            // Each page holds exactly one image, named after its month, so a swapped page shows up
            // here.
            QCOMPARE(page.ImageNames, QStringList{MonthNames.at(i)});
            QCOMPARE(page.MediaBox, (QList<double>{0, 0, 596, 842}));
            QCOMPARE(page.ImageWidth, PageWidth);
            QCOMPARE(page.ImageHeight, PageHeight);
            // DCTDecode means each page image is embedded as JPEG data.
            QCOMPARE(page.ImageFilter, u"/DCTDecode"_s);
            // The month's photo colour in the photo box: month order kept.
            const QImage image = QImage::fromData(page.ImageBytes, "JPEG");
            QCOMPARE(image.size(), QSize(PageWidth, PageHeight));
            // The tolerance of 12 per channel allows for JPEG loss on a flat colour.
            const QColor probe = image.pixelColor(1240, 900);
            const QColor expected = MonthColor(i + 1);
            QVERIFY2(qAbs(probe.red() - expected.red()) < 12 && qAbs(probe.green() - expected.green()) < 12
                         && qAbs(probe.blue() - expected.blue()) < 12,
                     qPrintable(u"page %1: %2"_s.arg(i + 1).arg(probe.name())));
        }
    }

    void exportYearPdfAsksNothing_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file: the window asked before") << true;
    }

    void exportYearPdfAsksNothing()
    {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Lumisto_2027.pdf"_s);
        // Writing over an existing file must not ask, because the window already asked before
        // calling.
        if (exists) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        TMessageRecorder messages(TModalResult::Yes);
        TShellRecorder shell;
        // The target adds the extension: ".../Lumisto_2027" becomes ".../Lumisto_2027.pdf", and
        // Exists reports whether that file is already there.
        const TExportTarget target = YearPdfExportTarget(dir.filePath(u"Lumisto_2027"_s));
        QCOMPARE(target.Path, path);
        QCOMPARE(target.Exists, exists);
        const TExportOutcome outcome = ExportYearPDF(target, Context(), FPages, {});
        QCOMPARE(messages.Texts, QStringList());
        QCOMPARE(shell.Opened, QStringList());
        QCOMPARE(outcome.Path, path);
        // Opening the file is left to the caller: the shell recorder must stay empty while
        // OfferToOpen is set.
        QVERIFY(outcome.OfferToOpen);
        // Twelve readable pages prove that the three-byte old file was replaced.
        QCOMPARE(InspectPdf(path).Pages.size(), 12);
    }

    void exportYearJpgOverwrites()
    {
        QTemporaryDir dir;
        // A junk file under a name the export also writes must be replaced without asking.
        QFile old(dir.filePath(u"03-2027.jpg"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        TMessageRecorder messages(TModalResult::Yes);
        TShellRecorder shell;
        const TExportOutcome outcome = ExportYearJPG(dir.path(), Context(), FPages, {});
        QCOMPARE(messages.Texts, QStringList());
        QCOMPARE(shell.Opened, QStringList());
        QCOMPARE(outcome.Path, dir.path());
        QVERIFY(outcome.OfferToOpen);
        QStringList expected;
        for (int month = 1; month <= 12; ++month)
            expected << u"%1-2027.jpg"_s.arg(month, 2, 10, QChar(u'0'));
        // Hidden files are listed too, so any leftover temporary file would break the comparison
        // with the twelve sorted names.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        for (const QString &file : expected) {
            QImageReader reader(dir.filePath(file));
            // The reader takes the size from the file header, so each file is checked without
            // decoding the whole image.
            QCOMPARE(reader.size(), QSize(PageWidth, PageHeight));
        }
    }

    void exportYearJpgKeepsItsPictures_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("background");
        QTest::newRow("a month's photo named like a page") << 1 << false << false;
        QTest::newRow("a photo reached through a link") << 5 << true << false;
        QTest::newRow("the background picture") << 12 << false << true;
    }

    void exportYearJpgKeepsItsPictures()
    {
        QFETCH(int, month);
        QFETCH(bool, linked);
        QFETCH(bool, background);
        QTemporaryDir dir;
        // The copy has exactly the output name for this month, so writing the page would overwrite
        // the picture it is drawn from.
        const QString target = dir.filePath(u"%1-2027.jpg"_s.arg(month, 2, 10, QChar(u'0')));
        QVERIFY(QFile::copy(FPages.at(month - 1).FileName, target));
        const QByteArray photo = ReadAll(target);
        QString picture = target;
        if (linked) {
            picture = dir.filePath(u"verknuepft.jpg"_s);
            // Through the link, the picture has a different name but the same file as the output.
            QVERIFY(QFile::link(target, picture));
        }
        QList<TYearPage> pages = FPages;
        TDesignData design = FDesign;
        // The background row puts the picture into the design, while the other rows use it as the
        // month's photo.
        if (background)
            design.BackPicture = picture;
        else
            pages[month - 1].FileName = picture;

        QString message;
        try {
            WriteYearJpgs(dir.path(), TRenderContext{design, FOptions}, pages, {});
        } catch (const ELumistoError &e) {
            message = e.Message();
        }
        // The error must name the protected file and say that it was not overwritten.
        QVERIFY2(message.contains(target) && message.contains(u"nicht überschrieben"_s), qPrintable(message));
        QCOMPARE(ReadAll(target), photo);
        // Only the copy, plus the link where there is one, may be in the folder: no page was
        // written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), linked ? 2 : 1);
    }

    void failingMonth_data()
    {
        QTest::addColumn<int>("failingMonth");
        QTest::addColumn<int>("threads");
        QTest::newRow("first month") << 1 << 2;
        QTest::newRow("month 5, two cores") << 5 << 2;
        QTest::newRow("month 5, one core") << 5 << 1;
        QTest::newRow("last month") << 12 << 2;
    }

    void failingMonth()
    {
        QFETCH(int, failingMonth);
        QFETCH(int, threads);
        QList<TYearPage> pages = FPages;
        // Only this month gets the unreadable photo; every other month renders normally.
        pages[failingMonth - 1].FileName = FDir.filePath(u"kaputt.jpg"_s);

        // JPG files: the months before the broken one are written, none after.
        QTemporaryDir dir;
        QList<int> progress;
        QString message;
        try {
            RenderYearJpegs(Context(), pages, [&](int page) { progress.append(page); },
                            [&](int page, const QByteArray &jpeg) {
                                QFile file(dir.filePath(YearJpgFileName(page, 2027)));
                                QVERIFY(file.open(QIODevice::WriteOnly));
                                file.write(jpeg);
                            },
                            threads);
        } catch (const ELumistoError &e) {
            message = e.Message();
        }
        QVERIFY2(message.contains(u"kaputt.jpg"_s), qPrintable(message));
        // Progress is reported for the failing month as well. Example: month 5 gives five progress
        // calls and four files.
        QCOMPARE(progress.size(), failingMonth);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), failingMonth - 1);

        // The PDF: no file at all, an old one stays as it was.
        const QString pdf = dir.filePath(u"jahr.pdf"_s);
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY_THROWS_EXCEPTION(ELumistoError, WriteYearPdf(pdf, Context(), pages, {}));
        QCOMPARE(ReadAll(pdf), QByteArray("old"));
        // The failingMonth - 1 JPG files plus the old jahr.pdf: the failed PDF left no new file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), failingMonth);

        // The JPG export: all or nothing, the files of an earlier run stay as they were.
        QTemporaryDir folder;
        // A complete run with good photos, whose twelve files must survive the failing run below.
        WriteYearJpgs(folder.path(), Context(), FPages, {});
        QMap<QString, QByteArray> before;
        for (const QString &file : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            before.insert(file, ReadAll(QDir(folder.path()).filePath(file)));
        QCOMPARE(before.size(), 12);
        QVERIFY_THROWS_EXCEPTION(ELumistoError, WriteYearJpgs(folder.path(), Context(), pages, {}));
        QMap<QString, QByteArray> after;
        for (const QString &file : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            after.insert(file, ReadAll(QDir(folder.path()).filePath(file)));
        // Same names and same bytes: the failing run neither changed nor added any file, hidden
        // ones included.
        QCOMPARE(after, before);
    }

    void appointmentsFromTheDatabase()
    {
        // A real database: the workers must draw exactly what a page drawn
        // on this thread with the database shows.
        QTemporaryDir dir;
        TSQLiteDatabase db(dir.filePath(u"Kalender.dbs"_s));
        // CreateTables builds the schema in the new file, which is needed before any appointment
        // can be saved.
        QVERIFY(CreateTables(db));
        // Dates are written as day.month.year. March gets two appointments, November one, and
        // February none.
        for (const auto &[date, occasion] : {std::pair{u"14.03.2027"_s, u"Omas Geburtstag"_s},
                                             std::pair{u"02.03.2027"_s, u"Zahnarzt"_s},
                                             std::pair{u"24.11.2027"_s, u"Hochzeitstag"_s}}) {
            TTerminData termin;
            termin.Datum = date;
            termin.Anlass = occasion;
            termin.Aktiv = true;
            termin.Farbe = RGBColor(0, 128, 0);
            QVERIFY(SaveTermin(db, termin));
        }
        TDesignData design = FDesign;
        design.ShowTermine = true;
        const TDatabaseAppointmentSource source(db);
        const TRenderContext withAppointments{design, FOptions, &source};

        QMap<int, QByteArray> pages;
        // The empty braces skip progress. Two threads make the workers read the database away from
        // this thread.
        RenderYearJpegs(withAppointments, FPages, {},
                        [&](int page, const QByteArray &jpeg) { pages.insert(page, jpeg); }, 2);
        QCOMPARE(pages.size(), 12);
        for (const int month : {2, 3, 11}) {
            QImage direct = NewPageRaster();
            {
                QPainter painter(&direct);
                const TYearPage &page = FPages.at(month - 1);
                // The same sheet drawn on this thread into a fresh page raster, through the same
                // database source.
                DrawMonthSheet(painter, withAppointments, page.FileName, page.Month, page.Year, page.Text, 0);
            }
            // Byte equality with the encoded direct drawing proves that the workers drew the very
            // same page.
            QVERIFY2(pages.value(month) == EncodeJpeg(direct), qPrintable(u"month %1"_s.arg(month)));
        }
        // The appointments are really on the pages, and only on theirs.
        QMap<int, QByteArray> plain;
        const TRenderContext without{design, FOptions, nullptr};
        RenderYearJpegs(without, FPages, {}, [&](int page, const QByteArray &jpeg) { plain.insert(page, jpeg); }, 2);
        QVERIFY(pages.value(3) != plain.value(3));
        QVERIFY(pages.value(11) != plain.value(11));
        // February has no appointment, so its page must be identical with or without the source.
        QCOMPARE(pages.value(2), plain.value(2));
    }

private:
    // Hue steps of 30 degrees give each month a distinct colour, from 0 for January to 330 for
    // December.
    static QColor MonthColor(int month) { return QColor::fromHsv((month - 1) * 30, 200, 220); }
    // No appointment source, so these pages draw no appointments.
    TRenderContext Context() const { return {FDesign, FOptions, nullptr}; }

    QTemporaryDir FDir;
    TDesignData FDesign = TestDesign();
    TProgramOptions FOptions;
    QList<TYearPage> FPages;
    // The JPEG bytes of the first yearPdf row, kept for the comparison with the second row.
    QMap<int, QByteArray> FFirstRun;
};

QTEST_MAIN(tst_OutputYear)
#include "tst_OutputYear.moc"
