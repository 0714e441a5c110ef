#include "CliProcess.h"
#include "TestFolder.h"
#include "FileBytes.h"
#include "PdfInspect.h"
#include "PixelCompare.h"
#include "Unit_Var.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double A4Width = 210 * PointsPerMm;
constexpr double A4Height = 297 * PointsPerMm;
constexpr double Bleed = 3 * PointsPerMm;
constexpr int Dpi = 150;

// A photo with something to see: gradients and rings, so a shifted or
// resampled picture shows in the pixels.
QImage PatternPhoto(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 220, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, size.width() / 60.0));
    for (int r = size.width() / 10; r < size.width(); r += size.width() / 8)
        painter.drawEllipse(QPoint(size.width() / 3, size.height() / 2), r, r);
    return image;
}

QString Box(const QList<double> &box)
{
    QStringList parts;
    for (const double v : box)
        parts.append(QString::number(v, 'f', 2));
    return parts.join(u' ');
}

// Every font pdffonts lists, with whether it is embedded.
QStringList FontsNotEmbedded(const QString &path, int &count)
{
    QStringList missing;
    count = 0;
    const QString list = RunPdfTool(u"pdffonts"_s, {path});
    const QStringList lines = list.split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).simplified().split(u' ');
        if (columns.size() < 6)
            continue;
        ++count;
        // name type [type...] encoding emb sub uni object generation: "emb" is the fifth from the end.
        if (columns.at(columns.size() - 5) != u"yes"_s)
            missing.append(columns.first());
    }
    return missing;
}

/// The trim box of page n cut out of the page drawn at Dpi.
QImage TrimmedPage(const QString &path, int page, const TPdfPageInfo &info)
{
    const QImage whole = RasterizePdfPage(path, page, Dpi);
    const double scale = Dpi / 72.0;
    const int x = qRound((info.TrimBox.at(0) - info.MediaBox.at(0)) * scale);
    const int y = qRound((info.MediaBox.at(3) - info.TrimBox.at(3)) * scale);
    return whole.copy(x, y, qRound(A4Width * scale), qRound(A4Height * scale));
}

QColor MeanColor(const QImage &image, const QRect &rect)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

int ColorDistance(const QColor &a, const QColor &b)
{
    return (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())) / 3;
}

} // namespace

class tst_PrintShop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.IsValid());
        FPhoto = Path(u"gross.jpg"_s);
        QVERIFY(PatternPhoto(QSize(3000, 2250), 20).save(FPhoto, "JPEG", 90));
        FBackPicture = Path(u"hintergrund.jpg"_s);
        QVERIFY(PatternPhoto(QSize(1200, 900), 250).save(FBackPicture, "JPEG", 90));
        WriteSettings(u"einfach.ini"_s, "[CONFIG]\r\nSpace=2\r\n");
        WriteSettings(u"textur.ini"_s, "[BACK]\r\nMode=2\r\n[TEXTUR]\r\nIndex=7\r\n");
        WriteSettings(u"bild.ini"_s, "[BACK]\r\nMode=0\r\nPicture=" + FBackPicture.toUtf8() + "\r\nAlign=0\r\n");
        WriteSettings(u"weich.ini"_s, "[SMOOTH]\r\nEdges=1\r\nWidth=100\r\n");
    }

    // One sheet as the print shop gets it, against the raster export of the same sheet.
    void sheet_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("passedThrough");
        QTest::newRow("white page, photo passed through") << u"einfach.ini"_s << true;
        QTest::newRow("texture into the bleed") << u"textur.ini"_s << true;
        QTest::newRow("background picture into the bleed") << u"bild.ini"_s << true;
        QTest::newRow("soft-edged photo drawn at 300 dpi") << u"weich.ini"_s << false;
    }

    void sheet()
    {
        QFETCH(QString, settings);
        QFETCH(bool, passedThrough);
        const QString out = Path(u"druck-"_s + settings + u".pdf"_s);
        const QString raster = Path(u"raster-"_s + settings + u".pdf"_s);
        const QStringList job{u"render"_s, u"--month"_s, u"5"_s, u"--year"_s, u"2027"_s, u"--photo"_s, FPhoto,
                              u"--caption"_s, u"Am Meer"_s, u"--settings"_s, Path(settings)};
        ExportBoth(job, out, raster);
        if (QTest::currentTestFailed())
            return;
        const QString text = RunPdfTool(u"pdftotext"_s, {out, u"-"_s});
        QVERIFY2(text.contains(u"Mai 2027"_s) && text.contains(u"Am Meer"_s), qPrintable(text));

        const TPdfInfo info = InspectPdf(out);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 1);
        const TPdfPageInfo &page = info.Pages.first();
        QCOMPARE(page.TrimBox.size(), 4);
        QCOMPARE(page.BleedBox.size(), 4);
        QVERIFY2(qAbs(page.TrimBox.at(2) - page.TrimBox.at(0) - A4Width) < 0.01
                     && qAbs(page.TrimBox.at(3) - page.TrimBox.at(1) - A4Height) < 0.01,
                 qPrintable(Box(page.TrimBox)));
        for (int i = 0; i < 4; ++i) {
            const double outward = i < 2 ? -Bleed : Bleed;
            QVERIFY2(qAbs(page.BleedBox.at(i) - (page.TrimBox.at(i) + outward)) < 0.01, qPrintable(Box(page.BleedBox)));
            QVERIFY2(qAbs(page.MediaBox.at(i) - page.BleedBox.at(i)) < 0.01, qPrintable(Box(page.MediaBox)));
        }

        // The photo: its own file, or at the page's 300 dpi when it was softened.
        const QByteArray photoBytes = ReadAll(FPhoto);
        bool found = false;
        for (const TPdfImage &image : page.Images)
            found = found || image.Bytes == photoBytes;
        QCOMPARE(found, passedThrough);
        const QList<int> resolutions = PdfImageResolutions(out, 1);
        const int photoDpi = passedThrough ? qRound(3000 * 300.0 / 2008) : 300;
        QVERIFY2(resolutions.contains(photoDpi) || resolutions.contains(photoDpi - 1)
                     || resolutions.contains(photoDpi + 1),
                 qPrintable(u"%1 not in %2"_s.arg(photoDpi).arg(QVariant::fromValue(resolutions).toStringList().join(u' '))));

        // Inside the trim box the page looks like the raster export.
        const QImage trimmed = TrimmedPage(out, 1, page);
        const QImage rasterPage = RasterizePdfPage(raster, 1, Dpi);
        QVERIFY(!trimmed.isNull() && !rasterPage.isNull());
        const TPixelDifference difference = ComparePages(trimmed, rasterPage);
        QVERIFY2(difference.Mean < 4, qPrintable(difference.Describe()));

        // The bleed continues what the page shows at its edge, on all four sides.
        const QImage whole = RasterizePdfPage(out, 1, Dpi);
        const int band = int(Bleed * Dpi / 72.0) - 2;
        const int w = whole.width();
        const int h = whole.height();
        const QList<QPair<QRect, QRect>> sides{
            {QRect(1, h / 4, band - 1, h / 2), QRect(band + 4, h / 4, band - 1, h / 2)},
            {QRect(w - band, h / 4, band - 1, h / 2), QRect(w - 2 * band - 4, h / 4, band - 1, h / 2)},
            {QRect(w / 4, 1, w / 2, band - 1), QRect(w / 4, band + 4, w / 2, band - 1)},
            {QRect(w / 4, h - band, w / 2, band - 1), QRect(w / 4, h - 2 * band - 4, w / 2, band - 1)},
        };
        for (const auto &[bleed, inside] : sides) {
            const QColor outer = MeanColor(whole, bleed);
            const QColor inner = MeanColor(whole, inside);
            QVERIFY2(ColorDistance(outer, inner) < 12,
                     qPrintable(u"bleed %1 vs page edge %2"_s.arg(outer.name(), inner.name())));
        }
    }

    // A whole year: every page with its month, its photo passed through, its boxes.
    void year()
    {
        QStringList photos;
        for (int month = 1; month <= 12; ++month) {
            photos.append(Path(u"monat%1.jpg"_s.arg(month)));
            QVERIFY(PatternPhoto(QSize(900, 600), (month - 1) * 30).save(photos.last(), "JPEG", 85));
        }
        const QString out = Path(u"jahr-druck.pdf"_s);
        const QString raster = Path(u"jahr-raster.pdf"_s);
        const QStringList job = QStringList{u"year"_s, u"--year"_s, u"2027"_s, u"--settings"_s,
                                            Path(u"einfach.ini"_s), u"--photos"_s}
            + photos;
        ExportBoth(job, out, raster);
        if (QTest::currentTestFailed())
            return;
        const TPdfInfo info = InspectPdf(out);
        QVERIFY2(info.Valid, qPrintable(info.Error));
        QCOMPARE(info.Pages.size(), 12);
        for (int month = 1; month <= 12; ++month) {
            const TPdfPageInfo &page = info.Pages.at(month - 1);
            QCOMPARE(page.TrimBox.size(), 4);
            const QString text = RunPdfTool(u"pdftotext"_s, {u"-f"_s, QString::number(month), u"-l"_s,
                                                           QString::number(month), out, u"-"_s});
            QVERIFY2(text.contains(MonthName(month) + u" 2027"_s), qPrintable(text));
            const QByteArray photo = ReadAll(photos.at(month - 1));
            bool found = false;
            for (const TPdfImage &image : page.Images)
                found = found || image.Bytes == photo;
            QVERIFY2(found, qPrintable(MonthName(month)));
        }
        for (const int page : {1, 12}) {
            const TPixelDifference difference =
                ComparePages(TrimmedPage(out, page, info.Pages.at(page - 1)), RasterizePdfPage(raster, page, Dpi));
            QVERIFY2(difference.Mean < 4, qPrintable(difference.Describe()));
        }
    }

    // The title page with crop marks: a larger sheet, the marks outside the bleed.
    void titleWithCropMarks()
    {
        const QString out = Path(u"titel-druck.pdf"_s);
        const TCliRun run = RunLumistoCli({u"title"_s, u"--title"_s, u"Unser Jahr"_s, u"--picture1"_s, FPhoto,
                                           u"--settings"_s, Path(u"textur.ini"_s), u"--print-shop"_s,
                                           u"--crop-marks"_s, u"-o"_s, out},
                                          FDir.Root());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY(QpdfCheck(out).isEmpty());
        QVERIFY(RunPdfTool(u"pdftotext"_s, {out, u"-"_s}).contains(u"Unser Jahr"_s));
        const TPdfInfo info = InspectPdf(out);
        QVERIFY(info.Valid);
        const TPdfPageInfo &page = info.Pages.first();
        const double room = 13 * PointsPerMm;
        for (int i = 0; i < 4; ++i) {
            const double outward = i < 2 ? -1 : 1;
            QVERIFY2(qAbs(page.BleedBox.at(i) - (page.TrimBox.at(i) + outward * Bleed)) < 0.01, qPrintable(Box(page.BleedBox)));
            QVERIFY2(qAbs(page.MediaBox.at(i) - (page.TrimBox.at(i) + outward * room)) < 0.01, qPrintable(Box(page.MediaBox)));
        }
        bool found = false;
        for (const TPdfImage &image : page.Images)
            found = found || image.Bytes == ReadAll(FPhoto);
        QVERIFY(found);

        // Along the trim's left edge: a dark mark between 1 and 8 mm from the
        // paper's top, white paper beside it and above the mark.
        const QImage whole = RasterizePdfPage(out, 1, Dpi);
        const double scale = Dpi / 72.0;
        const int trimLeft = qRound((page.TrimBox.at(0) - page.MediaBox.at(0)) * scale);
        const auto darkest = [&whole, trimLeft](int y) {
            int gray = 255;
            for (int x = trimLeft - 2; x <= trimLeft + 2; ++x)
                gray = qMin(gray, qGray(whole.pixel(x, y)));
            return gray;
        };
        QVERIFY(darkest(qRound(4.5 * PointsPerMm * scale)) < 160);
        QCOMPARE(darkest(qRound(0.5 * PointsPerMm * scale)), 255);
        QCOMPARE(qGray(whole.pixel(trimLeft + 20, qRound(4.5 * PointsPerMm * scale))), 255);
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList sheet{u"render"_s, u"--month"_s, u"1"_s, u"--year"_s, u"2027"_s};
        QTest::newRow("crop marks without print shop") << (sheet + QStringList{u"--crop-marks"_s, u"-o"_s, u"x.pdf"_s})
                                                       << u"--crop-marks nur zusammen mit --print-shop"_s;
        QTest::newRow("print shop into a picture") << (sheet + QStringList{u"--print-shop"_s, u"-o"_s, u"x.png"_s})
                                                   << u"--print-shop braucht -o"_s;
        QTest::newRow("title print shop into a picture")
            << QStringList{u"title"_s, u"--print-shop"_s, u"-o"_s, u"x.jpg"_s} << u"--print-shop braucht -o"_s;
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TCliRun run = RunLumistoCli(arguments, FDir.Root());
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    }

private:
    QString Path(const QString &name) const { return FDir.Path(name); }

    // The job as a print-shop PDF and as the raster export; the print-shop
    // file passes qpdf's check and has every font embedded.
    void ExportBoth(const QStringList &job, const QString &out, const QString &raster)
    {
        TCliRun run = RunLumistoCli(job + QStringList{u"--print-shop"_s, u"-o"_s, out}, FDir.Root());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        run = RunLumistoCli(job + QStringList{u"-o"_s, raster}, FDir.Root());
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QString check = QpdfCheck(out);
        QVERIFY2(check.isEmpty(), qPrintable(check));
        int fonts = 0;
        const QStringList notEmbedded = FontsNotEmbedded(out, fonts);
        QVERIFY(fonts >= 2);
        QVERIFY2(notEmbedded.isEmpty(), qPrintable(notEmbedded.join(u", "_s)));
    }

    void WriteSettings(const QString &name, const QByteArray &content) { QVERIFY(FDir.Write(name, content)); }

    TTestFolder FDir;
    QString FPhoto;
    QString FBackPicture;
};

QTEST_MAIN(tst_PrintShop)
#include "tst_PrintShop.moc"
