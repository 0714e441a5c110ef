#include "LumistoError.h"
#include "Output_Export.h"
#include "Output_Formats.h"
#include "Output_PdfDocument.h"
#include "OutputTestSupport.h"
#include "Output_Shell.h"
#include "PdfInspect.h"
#include "Platform_Message.h"
#include "Unit_Var.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

/// A page with four coloured quarters, easy to probe after a round trip.
void PaintQuarters(QPainter &canvas)
{
    canvas.fillRect(0, 0, PageWidth / 2, PageHeight / 2, QColor(200, 30, 30));
    canvas.fillRect(PageWidth / 2, 0, PageWidth / 2, PageHeight / 2, QColor(30, 160, 40));
    canvas.fillRect(0, PageHeight / 2, PageWidth / 2, PageHeight / 2, QColor(20, 40, 190));
    canvas.fillRect(PageWidth / 2, PageHeight / 2, PageWidth / 2, PageHeight / 2, Qt::white);
}

const QList<QPair<QPoint, QColor>> &QuarterProbes()
{
    static const QList<QPair<QPoint, QColor>> probes = {
        {QPoint(620, 877), QColor(200, 30, 30)},
        {QPoint(1860, 877), QColor(30, 160, 40)},
        {QPoint(620, 2631), QColor(20, 40, 190)},
        {QPoint(1860, 2631), QColor(Qt::white)},
    };
    return probes;
}

/// Names the first probe whose colour is off by more than tolerance.
QString ProbeMismatch(const QImage &image, int tolerance)
{
    for (const auto &[point, expected] : QuarterProbes()) {
        const QColor got = image.pixelColor(point);
        if (qAbs(got.red() - expected.red()) > tolerance || qAbs(got.green() - expected.green()) > tolerance
            || qAbs(got.blue() - expected.blue()) > tolerance)
            return u"pixel (%1, %2) is %3, expected %4"_s.arg(point.x()).arg(point.y()).arg(got.name(),
                                                                                          expected.name());
    }
    return {};
}

/// The JPEG frame marker (0xC0 baseline, 0xC2 progressive) and component count.
QPair<int, int> JpegFrame(const QByteArray &jpeg)
{
    int pos = 2;
    while (pos + 4 <= jpeg.size() && uchar(jpeg[pos]) == 0xFF) {
        const int marker = uchar(jpeg[pos + 1]);
        const int length = qFromBigEndian<quint16>(jpeg.constData() + pos + 2);
        if (marker >= 0xC0 && marker <= 0xC3)
            return {marker, uchar(jpeg[pos + 9])};
        pos += 2 + length;
    }
    return {-1, 0};
}

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}


/// Limits the size of files this process may write, like a nearly full disk.
struct TFileSizeLimit
{
    rlimit Old{};
    explicit TFileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Old);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Old); }
};

} // namespace

class tst_OutputFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FPage = RenderPageRaster(PaintQuarters);
        QCOMPARE(FPage.size(), QSize(PageWidth, PageHeight));
    }

    void exportFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("jpg appended") << u"/tmp/januar"_s << 1 << u"/tmp/januar.jpg"_s;
        QTest::newRow("upper case kept") << u"/tmp/januar.JPG"_s << 1 << u"/tmp/januar.JPG"_s;
        QTest::newRow("other extension kept, jpg appended") << u"/tmp/januar.png"_s << 1 << u"/tmp/januar.png.jpg"_s;
        QTest::newRow("jpg with pdf filter") << u"/tmp/januar.jpg"_s << 4 << u"/tmp/januar.jpg.pdf"_s;
        QTest::newRow("bmp") << u"/tmp/seite"_s << 2 << u"/tmp/seite.bmp"_s;
        QTest::newRow("png mixed case") << u"/tmp/seite.Png"_s << 3 << u"/tmp/seite.Png"_s;
        QTest::newRow("jpeg is not jpg") << u"/tmp/seite.jpeg"_s << 1 << u"/tmp/seite.jpeg.jpg"_s;
        QTest::newRow("dot in folder name") << u"/tmp/fotos.pdf/seite"_s << 4 << u"/tmp/fotos.pdf/seite.pdf"_s;
    }

    void exportFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(int, filterIndex);
        QFETCH(QString, expected);
        TExportFormat format = TExportFormat::Jpg;
        QVERIFY(FormatFromFilterIndex(filterIndex, format));
        QCOMPARE(ExportFileName(chosen, format), expected);
    }

    void defaultNames()
    {
        QCOMPARE(DefaultPageFileName(2025, 3), u"Kalender_2025-3"_s);
        QCOMPARE(DefaultTitleFileName(2025), u"Titelseite_2025"_s);
        QCOMPARE(DefaultYearPdfFileName(2025), u"Lumisto_2025"_s);
        QCOMPARE(YearJpgFileName(1, 2025), u"01-2025.jpg"_s);
        QCOMPARE(YearJpgFileName(12, 2025), u"12-2025.jpg"_s);
    }

    void imageFilesDecodeBack_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("jpg") << int(TExportFormat::Jpg) << 10;
        QTest::newRow("bmp") << int(TExportFormat::Bmp) << 0;
        QTest::newRow("png") << int(TExportFormat::Png) << 0;
    }

    void imageFilesDecodeBack()
    {
        QFETCH(int, format);
        QFETCH(int, tolerance);
        const auto exportFormat = TExportFormat(format);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"seite"_s + FormatExtension(exportFormat));
        WritePageFile(FPage, path, exportFormat, u"Kalender"_s);

        QImageReader reader(path);
        reader.setAllocationLimit(256);
        const QImage back = reader.read();
        QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(back.size(), QSize(PageWidth, PageHeight));
        const QString mismatch = ProbeMismatch(back, tolerance);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        const QByteArray bytes = ReadAll(path);
        switch (exportFormat) {
        case TExportFormat::Jpg: {
            const auto [marker, components] = JpegFrame(bytes);
            QCOMPARE(marker, 0xC0); // baseline
            QCOMPARE(components, 3);
            QCOMPARE(back.dotsPerMeterX(), 11811); // 300 dpi
            break;
        }
        case TExportFormat::Bmp:
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(0)); // uncompressed
            break;
        case TExportFormat::Png:
            QCOMPARE(int(uchar(bytes[24])), 8); // bit depth
            QCOMPARE(int(uchar(bytes[25])), 2); // RGB, no alpha
            break;
        case TExportFormat::Pdf:
            break;
        }
    }

    void pdfStructure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"jahr.pdf"_s);
        const QStringList names = {u"Januar"_s, u"März"_s, u"Dezember"_s};
        QList<QByteArray> jpegs;
        TPdfDocument document;
        for (const QString &name : names) {
            QImage page = FPage.copy();
            page.fill(QColor(10 * int(jpegs.size()), 100, 200));
            jpegs.append(EncodeJpeg(page));
            document.AddJpegPage(name, jpegs.last());
        }
        QCOMPARE(document.PageCount(), 3);
        document.Save(path);

        const QString check = QpdfCheck(path);
        QVERIFY2(check.isEmpty(), qPrintable(check));
        const TPdfInfo info = InspectPdf(path);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 3);
        QVERIFY(info.CreationDate.startsWith(u"D:"_s));
        QVERIFY(info.ModDate.startsWith(u"D:"_s));
        for (int i = 0; i < 3; ++i) {
            const TPdfPageInfo &page = info.Pages.at(i);
            QCOMPARE(page.MediaBox, (QList<double>{0, 0, 596, 842}));
            QCOMPARE(page.ImageNames, QStringList{names.at(i)});
            QCOMPARE(page.ImageWidth, PageWidth);
            QCOMPARE(page.ImageHeight, PageHeight);
            QCOMPARE(page.ImageFilter, u"/DCTDecode"_s);
            QVERIFY2(page.ImageBytes == jpegs.at(i), "the JPEG must be embedded unchanged");
            QVERIFY(!page.ContentCompressed);
            QVERIFY2(page.Content.contains("596 0 0 842 0 0 cm"), page.Content.constData());
            QCOMPARE(page.FontBaseName, u"/Times-Roman"_s);
        }
        QVERIFY(ReadAll(path).contains("/M#c3#a4rz"));

        if (QStandardPaths::findExecutable(u"pdfimages"_s).isEmpty())
            return;
        QProcess pdfimages;
        pdfimages.start(u"pdfimages"_s, {u"-list"_s, path});
        QVERIFY(pdfimages.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        int jpegImages = 0;
        for (const QString &line : lines) {
            const QStringList f = line.simplified().split(u' ');
            if (f.size() > 8 && f.at(3) == u"2480"_s && f.at(4) == u"3508"_s && f.at(8) == u"jpeg"_s)
                ++jpegImages;
        }
        QCOMPARE(jpegImages, 3);
    }

    void pdfRefusesBadPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("name used twice") << u"Januar"_s << QByteArray();
        QTest::newRow("not a jpeg") << u"Februar"_s << QByteArray("not a picture at all");
        QTest::newRow("empty name") << QString() << QByteArray();
    }

    void pdfRefusesBadPages()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QByteArray jpeg = EncodeJpeg(FPage);
        TPdfDocument document;
        document.AddJpegPage(u"Januar"_s, jpeg);
        QVERIFY_THROWS_EXCEPTION(ELumistoError, document.AddJpegPage(name, bytes.isEmpty() ? jpeg : bytes));
        QCOMPARE(document.PageCount(), 1);
    }

    void singlePageExport_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("offerToOpen");
        QTest::newRow("new png") << 3 << u"seite"_s << false << false;
        QTest::newRow("new bmp never offers to open") << 2 << u"seite.bmp"_s << false << false;
        QTest::newRow("new jpg, a file under the typed name alone") << 1 << u"seite"_s << false << false;
        QTest::newRow("new pdf offers to open") << 4 << u"seite"_s << false << true;
        QTest::newRow("existing jpg") << 1 << u"seite"_s << true << false;
        QTest::newRow("existing pdf") << 4 << u"seite.PDF"_s << true << true;
    }

    void singlePageExport()
    {
        QFETCH(int, filterIndex);
        QFETCH(QString, typed);
        QFETCH(bool, fileExists);
        QFETCH(bool, offerToOpen);

        QTemporaryDir dir;
        TExportFormat format = TExportFormat::Jpg;
        QVERIFY(FormatFromFilterIndex(filterIndex, format));
        const QString finalPath = ExportFileName(dir.filePath(typed), format);
        if (fileExists) {
            QFile old(finalPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        // A file that only exists without the appended extension does not count.
        const bool appended = finalPath != dir.filePath(typed);
        if (appended) {
            QFile typedFile(dir.filePath(typed));
            QVERIFY(typedFile.open(QIODevice::WriteOnly));
            typedFile.write("typed name");
        }

        // The library asks nothing and opens nothing: the window does.
        TMessageRecorder recorder(TModalResult::Yes);
        TShellRecorder shell;
        const TExportTarget target = SinglePageExportTarget(dir.filePath(typed), filterIndex);
        QCOMPARE(target.Path, finalPath);
        QCOMPARE(target.Format, format);
        QCOMPARE(target.Exists, fileExists);
        QCOMPARE(OverwriteQuestion(finalPath),
                 u"Die Datei \"%1\" existiert bereits! Überschreiben?"_s.arg(QDir::toNativeSeparators(finalPath)));
        const TExportOutcome outcome = ExportSinglePage(target, PaintQuarters, u"Kalender"_s);
        QCOMPARE(recorder.Texts, QStringList());
        QCOMPARE(shell.Opened, QStringList());
        QCOMPARE(outcome.Path, finalPath);
        QCOMPARE(outcome.OfferToOpen, offerToOpen);

        if (format == TExportFormat::Pdf) {
            const TPdfInfo info = InspectPdf(finalPath);
            QCOMPARE(info.Pages.size(), 1);
            QCOMPARE(info.Pages.first().ImageNames, QStringList{u"Kalender"_s});
        } else {
            QImage written(finalPath);
            QCOMPARE(written.size(), QSize(PageWidth, PageHeight));
            QVERIFY2(ProbeMismatch(written, 8).isEmpty(), qPrintable(ProbeMismatch(written, 8)));
        }
        QCOMPARE(FolderEntries(dir.path()).size(), 1 + (appended ? 1 : 0));
        if (appended)
            QCOMPARE(ReadAll(dir.filePath(typed)), QByteArray("typed name"));
    }

    void exportQuestionsAreTheProgramsTexts()
    {
        QCOMPARE(PdfCreatedQuestion(), u"Die PDF-Datei wurde erstellt.\nSoll die Datei jetzt geöffnet werden?"_s);
        QCOMPARE(JpgFolderQuestion(),
                 u"Die Seiten wurden als JPG-Dateien gespeichern.\nSoll das Verzeichnis geöffnet werden?"_s);
        QVERIFY_THROWS_EXCEPTION(ELumistoError, SinglePageExportTarget(u"/tmp/seite"_s, 0));
        QVERIFY_THROWS_EXCEPTION(ELumistoError, SinglePageExportTarget(u"/tmp/seite"_s, 7));
        const TExportTarget year = YearPdfExportTarget(u"/tmp/Lumisto_2027"_s);
        QCOMPARE(year.Path, u"/tmp/Lumisto_2027.pdf"_s);
        QCOMPARE(year.Format, TExportFormat::Pdf);
        QVERIFY(!year.PrintShop);
    }

    // The print-shop PDF is a file type of its own in each save dialog, without and with crop marks.
    void printShopFileTypes_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<bool>("printShop");
        QTest::addColumn<bool>("cropMarks");
        QTest::newRow("page PDF") << false << 4 << false << false;
        QTest::newRow("page for the print shop") << false << 5 << true << false;
        QTest::newRow("page with crop marks") << false << 6 << true << true;
        QTest::newRow("year PDF") << true << 1 << false << false;
        QTest::newRow("year for the print shop") << true << 2 << true << false;
        QTest::newRow("year with crop marks") << true << 3 << true << true;
    }

    void printShopFileTypes()
    {
        QFETCH(bool, year);
        QFETCH(int, filterIndex);
        QFETCH(bool, printShop);
        QFETCH(bool, cropMarks);
        const QStringList filters = year ? YearPdfExportFilters() : SinglePageExportFilters();
        const TExportTarget target = year ? YearPdfExportTarget(u"/tmp/druck"_s, filterIndex)
                                          : SinglePageExportTarget(u"/tmp/druck"_s, filterIndex);
        QCOMPARE(target.Path, u"/tmp/druck.pdf"_s);
        QCOMPARE(target.Format, TExportFormat::Pdf);
        QCOMPARE(bool(target.PrintShop), printShop);
        QCOMPARE(filters.value(filterIndex - 1).startsWith(u"PDF für die Druckerei"_s), printShop);
        if (printShop)
            QCOMPARE(target.PrintShop->CropMarks, cropMarks);
    }

    void groupWriteIsAllOrNothing()
    {
        // A target that may not be replaced stops the group before any file changes.
        QTemporaryDir dir;
        const QString first = dir.filePath(u"01.jpg"_s);
        const QString fifo = dir.filePath(u"02.jpg"_s);
        QFile old(first);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY_THROWS_EXCEPTION(ELumistoError, WriteFilesAtomically({{first, "new"}, {fifo, "new"}}));
        QCOMPARE(ReadAll(first), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name),
                 (QStringList{u"01.jpg"_s, u"02.jpg"_s}));

        // A group that succeeds replaces all and leaves no second names behind.
        QVERIFY(QFile::remove(fifo));
        WriteFilesAtomically({{first, "new 1"}, {fifo, "new 2"}});
        QCOMPARE(ReadAll(first), QByteArray("new 1"));
        QCOMPARE(ReadAll(fifo), QByteArray("new 2"));
        QCOMPARE(FolderEntries(dir.path()), (QStringList{u"01.jpg"_s, u"02.jpg"_s}));
    }

    void failedWriteLeavesOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("limitSize");
        QTest::newRow("file too large for the disk") << u"seite.bmp"_s << true;
        QTest::newRow("target is a folder") << u"ordner.bmp"_s << false;
        QTest::newRow("folder missing") << u"fehlt/seite.bmp"_s << false;
        QTest::newRow("target is a FIFO") << u"pipe.bmp"_s << false;
    }

    void failedWriteLeavesOldFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, limitSize);
        QTemporaryDir dir;
        const QByteArray oldContent("the old page");
        {
            QFile old(dir.filePath(u"seite.bmp"_s));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldContent);
        }
        QVERIFY(QDir(dir.path()).mkpath(u"ordner.bmp/inhalt"_s));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.bmp"_s)).constData(), 0600) == 0);
        const QStringList before = FolderEntries(dir.path());

        QString message;
        {
            std::optional<TFileSizeLimit> limit;
            if (limitSize)
                limit.emplace(1024 * 1024);
            try {
                WritePageFile(FPage, dir.filePath(target), TExportFormat::Bmp, {});
            } catch (const ELumistoError &e) {
                message = e.Message();
            }
        }
        QVERIFY2(message.startsWith(u"Die Datei \""_s), "the failure must be reported");
        QCOMPARE(FolderEntries(dir.path()), before);
        QCOMPARE(ReadAll(dir.filePath(u"seite.bmp"_s)), oldContent);
        QVERIFY(QFileInfo(dir.filePath(u"ordner.bmp"_s)).isDir());
    }

private:
    QImage FPage;
};

QTEST_GUILESS_MAIN(tst_OutputFiles)
#include "tst_OutputFiles.moc"
