/*
 * Checks the thumbnail browser TNoxFilesThumbs, its tiles and its helper functions through Qt
 * Test: tile sizes and grid layout, fitting and JPEG reduction, how files are classified, the
 * shared desktop thumbnail cache, tile painting, name shortening, hints, keys and clicks, the
 * popup menu, drag and drop, the tile limit and the progress panel. initTestCase runs first and
 * points XDG_CACHE_HOME and the picture folder into one temporary directory, which later tests
 * fill through MakeJpeg and MakeFile. Most tests build a TPictureBrowser, configure it with
 * SetUpLikeArchive, hand it a file list and, where pictures must be decoded, wait for ThumbsLoaded
 * before checking the tiles. Colour checks use loose thresholds or tolerances because JPEG
 * compression and scaling shift pixel values.
 */
#include "ControlTestUtils.h"
#include "NoxFilesThumbs.h"
#include "Platform_Cursors.h"
#include "TThumbItem.h"
#include "ThumbnailCache.h"
#include "ThumbnailPicture.h"
#include "TThumbsProgress.h"
#include "Unit_Picture.h"
#include "../output/OutputTestSupport.h"

#include <QCryptographicHash>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Reads the packed value with red in the lowest byte, green in the next and blue in the third, so
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor Bgr(quint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// A picture whose left half is red and right half blue, so orientation and
// origin of a thumbnail can be checked.
QImage TwoColourPicture(int width, int height)
{
    // The whole image is filled red, then the columns from width / 2 onward are painted blue, so
    // for an odd width the extra column goes to the blue half (width 5: columns 2 to 4 are blue).
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(20, 20, 220));
    return image;
}

#if defined(__SANITIZE_ADDRESS__)
// Chooses between the GCC macro and the clang __has_feature test so that hugePictureNeverHeldWhole
// can skip itself under the address sanitizer.
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Each predicate asks for one channel above 150 and the other two below 90, which leaves room for
// JPEG and scaling drift while still telling the red, blue and green halves apart.
bool IsReddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsBluish(QRgb c) { return qBlue(c) > 150 && qGreen(c) < 90 && qRed(c) < 90; }
bool IsGreenish(QRgb c) { return qGreen(c) > 150 && qRed(c) < 90 && qBlue(c) < 90; }

// Scans every pixel row by row and stops at the first one whose PixelMismatch text is empty, which
// is taken as a match within tolerance; an image with no pixels returns false.
bool ContainsColour(const QImage &image, const QColor &colour, int tolerance)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelMismatch(image, x, y, colour.rgb(), tolerance).isEmpty())
                return true;
    return false;
}

// A browser that reads its pictures as the program's windows hand it in.
struct TPictureBrowser : TNoxFilesThumbs
{
    // Installs LoadPictureFile as the decoder, the same one the tests pass directly to
    // MakeThumbPicture, so browser tiles and direct calls decode pictures the same way.
    TPictureBrowser() { SetPictureDecoder(LoadPictureFile); }
};
} // namespace

class TestThumbs : public QObject
{
    Q_OBJECT

private:
    // Removed together with everything in it when the test object is destroyed; it holds both the
    // cache directory and the pictures.
    QTemporaryDir FHome;
    // Empty until initTestCase sets it, so the helpers below only work after that slot has run.
    QString FDir;

    // Quality 95 keeps the red and blue halves distinct after compression; calling it again with a
    // name already used overwrites that file.
    QString MakeJpeg(const QString &name, int width, int height)
    {
        const QString path = FDir + QLatin1Char('/') + name;
        TwoColourPicture(width, height).save(path, "JPG", 95);
        return path;
    }
    // Writes the bytes exactly as given, for files that are not pictures or are broken pictures;
    // the file is closed when the QFile leaves scope.
    QString MakeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = FDir + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // A browser as the program's two use it: 105 x 95 landscape tiles.
    static void SetUpLikeArchive(TNoxFilesThumbs &browser)
    {
        // With progress off no TThumbsProgress child appears; tsDefault takes the tile size from
        // DefaultWidth and DefaultHeight (105 x 95, whatever the orientation); with PreViewSelf
        // off, Return only emits OnPressReturn and opens nothing.
        browser.SetShowProgress(false);
        browser.SetDefaultWidth(105);
        browser.SetDefaultHeight(95);
        browser.SetThumbsOrientation(toLandscape);
        browser.SetThumbsSize(tsDefault);
        browser.SetPreViewSelf(false);
    }
    // A shown browser of two tiles whose popup menu has one entry.
    static void ShowTwoTilesWithMenu(TNoxFilesThumbs &browser, QMenu &menu)
    {
        // The two files do not exist, so the tiles are built without pictures; only the menu and
        // the selection are exercised.
        SetUpLikeArchive(browser);
        menu.addAction(QStringLiteral("Eintrag"));
        browser.SetItemPopupMenu(&menu);
        browser.SetThumbsFilesList({QStringLiteral("/x/a.jpg"), QStringLiteral("/x/b.jpg")});
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
    }

    // Returns at once when nothing is loading; otherwise it waits up to 60 seconds for
    // ThumbsLoaded and returns false on timeout.
    static bool WaitLoaded(TNoxFilesThumbs &browser)
    {
        if (!browser.ThumbsLoading())
            return true;
        QSignalSpy loaded(&browser, &TNoxFilesThumbs::ThumbsLoaded);
        return loaded.wait(60000);
    }

    // The browser as the archive sets it up, shown with one loaded tile.
    static bool ShowLoaded(TNoxFilesThumbs &browser, const QString &path)
    {
        // Because of the short-circuit, WaitLoaded is only called once the window has been
        // exposed.
        SetUpLikeArchive(browser);
        browser.SetThumbsFilesList({path});
        browser.show();
        return QTest::qWaitForWindowExposed(&browser) && WaitLoaded(browser);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FHome.isValid());
        // Lets QSignalSpy store ItemClick arguments of this pointer type so that value<TThumbItem
        // *>() can read them back.
        qRegisterMetaType<TThumbItem *>();
        // The desktop's thumbnail cache of this test, never the user's.
        qputenv("XDG_CACHE_HOME", (FHome.path() + QStringLiteral("/cache")).toUtf8());
        // Every picture the tests write goes below this folder inside the temporary home.
        FDir = FHome.path() + QStringLiteral("/Bilder");
        QVERIFY(QDir().mkpath(FDir));
    }

    void tileSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("expected");
        // Each row gives a size constant, an orientation and the tile size expected for that
        // combination; tsDefault uses the default width and height set in the test body.
        QTest::newRow("ts80 portrait") << int(ts80) << int(toPortrait) << QSize(80, 123);
        QTest::newRow("ts100 portrait (default)") << int(ts100) << int(toPortrait) << QSize(100, 151);
        QTest::newRow("ts130 landscape") << int(ts130) << int(toLandscape) << QSize(130, 102);
        QTest::newRow("ts160 landscape") << int(ts160) << int(toLandscape) << QSize(160, 123);
        QTest::newRow("ts150 square") << int(ts150) << int(toRactangle) << QSize(150, 150);
        QTest::newRow("tsDefault ignores orientation") << int(tsDefault) << int(toLandscape) << QSize(105, 95);
    }
    void tileSizes()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(QSize, expected);
        TPictureBrowser browser;
        // Before any setter the browser uses ts100 portrait, which is 100 x 151.
        QCOMPARE(browser.ThumbSize(), QSize(100, 151));
        browser.SetDefaultWidth(105);
        browser.SetDefaultHeight(95);
        browser.SetThumbsOrientation(TThumbsOrientation(orientation));
        browser.SetThumbsSize(TThumbsSize(size));
        QCOMPARE(browser.ThumbSize(), expected);
        // The file does not exist, yet its tile still has the configured size: a tile's size does
        // not depend on whether its picture loads.
        browser.SetThumbsFilesList({FDir + QStringLiteral("/gibt-es-nicht.jpg")});
        QCOMPARE(browser.ThumbItem(0)->size(), expected);
    }

    void defaultSizeHasAFloor()
    {
        TPictureBrowser browser;
        // Values under 80 are raised to 80, so 40 and 79 both read back as 80.
        browser.SetDefaultWidth(40);
        browser.SetDefaultHeight(79);
        QCOMPARE(browser.DefaultWidth(), 80);
        QCOMPARE(browser.DefaultHeight(), 80);
    }

    void gridPlacesAndDeleteClosesGap()
    {
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.resize(400, 300);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QStringList files;
        for (int i = 0; i < 7; ++i)
            files << FDir + QStringLiteral("/fehlt%1.jpg").arg(i);
        browser.SetThumbsFilesList(files);
        QCOMPARE(browser.ThumbItemCount(), 7);
        // 10, 121, 232 fit into 400 - 20; the fourth would end beyond it.
        const QList<QPoint> expected = {{10, 10},  {121, 10},  {232, 10}, {10, 111},
                                        {121, 111}, {232, 111}, {10, 212}};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(browser.ThumbItem(i)->pos(), expected[i]);
            // GridPlace computes the same position from index, tile size and width alone, so the
            // layout rule can be checked without widgets.
            QCOMPARE(TNoxFilesThumbs::GridPlace(i, QSize(105, 95), 400), expected[i]);
        }
        // Selects tile 4; deleting tile 1 afterwards clears the selection to -1, renumbers the Tag
        // of the remaining tiles to 0 to 5 and moves each later tile into its predecessor's place.
        QTest::mouseClick(browser.ThumbItem(4), Qt::LeftButton);
        QCOMPARE(browser.ThumbIndex(), 4);
        browser.DeleteThumbObject(1);
        QCOMPARE(browser.ThumbIndex(), -1);
        QCOMPARE(browser.GetThumbsCount(), 6);
        QCOMPARE(browser.ThumbItemCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(browser.ThumbItem(i)->Tag(), i);
            QCOMPARE(browser.ThumbItem(i)->pos(), expected[i]);
        }
        // Once entry 1 is removed, the tile at index 1 shows what was entry 2.
        QCOMPARE(browser.ThumbItem(1)->ThumbFile(), files[2]);
        for (const TThumbItem *tile : {browser.ThumbItem(0), browser.ThumbItem(1)})
            QVERIFY(!tile->Selected());
        // Wider: four to a row.
        browser.resize(520, 300);
        // At 520 wide a fourth column fits, because 343 + 105 = 448 stays within 500.
        QCOMPARE(browser.ThumbItem(3)->pos(), QPoint(343, 10));
    }

    void fitAndScale_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("fitted");
        QTest::addColumn<int>("jpegScale");
        // Box of a 105 x 95 tile: 95 x 69.
        QTest::newRow("landscape 4:3 limited by height") << QSize(1600, 1200) << QSize(92, 69) << 2;
        QTest::newRow("wide landscape") << QSize(2000, 1000) << QSize(95, 47) << 3;
        QTest::newRow("portrait") << QSize(300, 500) << QSize(41, 69) << 1;
        QTest::newRow("square, small, enlarged") << QSize(40, 40) << QSize(69, 69) << 0;
        // The rows at 800, 1600 and 1601 pin the points where the value returned by ThumbJpegScale
        // changes.
        QTest::newRow("exactly 800 is half") << QSize(800, 600) << QSize(92, 69) << 1;
        QTest::newRow("1601 wide is an eighth") << QSize(1601, 10) << QSize(95, 1) << 3;
    }
    void fitAndScale()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, fitted);
        QFETCH(int, jpegScale);
        QCOMPARE(ThumbFitSize(picture, QSize(95, 69)), fitted);
        QCOMPARE(ThumbJpegScale(picture), jpegScale);
    }

    void pictureKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // An unreadable file with a picture extension becomes Failed, one without a picture
        // extension becomes Icon, and a path with no file becomes Missing; the upper-case .JPG row
        // still counts as a picture.
        QTest::newRow("jpeg") << QStringLiteral("foto.JPG") << int(TThumbKind::Picture);
        QTest::newRow("png") << QStringLiteral("grafik.png") << int(TThumbKind::Picture);
        QTest::newRow("text file") << QStringLiteral("notiz.txt") << int(TThumbKind::Icon);
        QTest::newRow("no extension") << QStringLiteral("LIESMICH") << int(TThumbKind::Icon);
        QTest::newRow("broken psd") << QStringLiteral("kaputt.psd") << int(TThumbKind::Failed);
        QTest::newRow("missing") << QStringLiteral("weg.jpg") << int(TThumbKind::Missing);
    }
    void pictureKinds()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const QString path = FDir + QStringLiteral("/kinds/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Only the JPEG and PNG rows get real pictures; every other existing file receives the
        // same short bytes, and the missing row writes nothing.
        if (name.startsWith(QLatin1String("foto")))
            TwoColourPicture(2000, 1000).save(path, "JPG", 95);
        else if (name.endsWith(QLatin1String(".png")))
            TwoColourPicture(300, 500).save(path, "PNG");
        else if (kind != int(TThumbKind::Missing)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("8BPS kein Bild");
        }
        const TThumbPicture thumb = MakeThumbPicture(path, QSize(95, 69), false, LoadPictureFile);
        QCOMPARE(int(thumb.Kind), kind);
        if (kind != int(TThumbKind::Picture))
            return;
        // The row decides the orientation: 2000 x 1000 fits to 95 x 47 and 300 x 500 to 41 x 69,
        // so either size is accepted.
        QVERIFY(thumb.Picture.size() == QSize(95, 47) || thumb.Picture.size() == QSize(41, 69));
        // Column 2 and column width - 3 stay away from the edges, so the red left half and the
        // blue right half are each sampled where scaling cannot blend them.
        QVERIFY(IsReddish(thumb.Picture.pixel(2, thumb.Picture.height() / 2)));
        QVERIFY(IsBluish(thumb.Picture.pixel(thumb.Picture.width() - 3, thumb.Picture.height() / 2)));
    }

    void hugePictureNeverHeldWhole_data()
    {
        QTest::addColumn<bool>("useCache");
        QTest::newRow("without the cache") << false;
        QTest::newRow("with the cache") << true;
    }
    void hugePictureNeverHeldWhole()
    {
        // The sanitizer reserves large address space up front, so the RLIMIT_AS cap set below
        // could not be kept.
        if (UnderAddressSanitizer)
            QSKIP("the sanitizer reserves more address space than any limit allows");
        QFETCH(bool, useCache);
        // 25 megapixels: 100 MB decoded whole, far more than a tile needs.
        const QString path = FDir + QStringLiteral("/riesig %1.png").arg(useCache);
        // 6000 x 4200 is 25.2 megapixels, about 100 MB at four bytes each, while the cap below
        // allows only 64 MB more than the process already uses.
        QVERIFY(TwoColourPicture(6000, 4200).save(path, "PNG"));
        const QString small = FDir + QStringLiteral("/klein.png");
        QVERIFY(TwoColourPicture(60, 42).save(small, "PNG"));
        // Runs the decoder once before the cap is set, so whatever it allocates on first use is
        // already in place and cannot count against the limit.
        QCOMPARE(int(MakeThumbPicture(small, QSize(95, 69), false, LoadPictureFile).Kind), int(TThumbKind::Picture));

        // Workers decode side by side: each may hold a few megabytes, never the whole picture.
        QFile statm(QStringLiteral("/proc/self/statm"));
        QVERIFY(statm.open(QIODevice::ReadOnly));
        // The first field of statm is the total program size in pages; multiplying it by the page
        // size gives the address space already in use, in bytes.
        const rlim_t used = statm.readAll().split(' ').at(0).toULongLong() * rlim_t(sysconf(_SC_PAGESIZE));
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
        rlimit limited = old;
        // The new soft limit is current use plus 64 MB, so the call below succeeds only if the
        // picture is decoded reduced or in parts rather than whole.
        limited.rlim_cur = used + 64 * 1024 * 1024;
        QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
        const TThumbPicture thumb = MakeThumbPicture(path, QSize(95, 69), useCache, LoadPictureFile);
        // The old limit is restored before any check, so a failing comparison cannot leave the cap
        // in force for later tests.
        setrlimit(RLIMIT_AS, &old);

        QCOMPARE(int(thumb.Kind), int(TThumbKind::Picture));
        // 95 / 6000 is smaller than 69 / 4200, so the width sets the scale and the height becomes
        // 4200 x 95 / 6000 = 66.5, kept as 66.
        QCOMPARE(thumb.Picture.size(), QSize(95, 66));
        QVERIFY(IsReddish(thumb.Picture.pixel(2, 33)));
        QVERIFY(IsBluish(thumb.Picture.pixel(92, 33)));
    }

    void cacheIsWrittenAsTheDesktopReadsIt()
    {
        const QString path = MakeJpeg(QStringLiteral("cache rot.jpg"), 1600, 1200);
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.SetThumbsFilesList({path});
        QVERIFY(WaitLoaded(browser));
        // Size 128 selects the cache's normal folder, and the path must lie inside the test's own
        // XDG_CACHE_HOME.
        const QString cached = ThumbnailCache::ThumbnailPath(path, 128);
        QVERIFY2(cached.startsWith(FHome.path() + QStringLiteral("/cache/thumbnails/normal/")), qPrintable(cached));
        // The name is the MD5 of the file's URI.
        const QByteArray uri = "file://" + QFile::encodeName(path).replace(" ", "%20");
        QCOMPARE(ThumbnailCache::FileUri(path), uri);
        QCOMPARE(QFileInfo(cached).fileName(),
                 QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png"));
        QImageReader reader(cached);
        QImage thumbnail;
        QVERIFY(reader.read(&thumbnail));
        // The cached thumbnail is fitted to 128, so 1600 x 1200 becomes 128 x 96, independently of
        // the 92 x 69 picture the tile shows.
        QCOMPARE(thumbnail.size(), QSize(128, 96));
        // The URI, modification time in seconds, file size and MIME type are stored as PNG text
        // entries; cacheOfAFileManagerIsUsedWhileValid relies on the time entry to spot stale
        // thumbnails.
        QCOMPARE(thumbnail.text(QStringLiteral("Thumb::URI")).toLatin1(), uri);
        QCOMPARE(thumbnail.text(QStringLiteral("Thumb::MTime")),
                 QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
        QCOMPARE(thumbnail.text(QStringLiteral("Thumb::Size")), QString::number(QFileInfo(path).size()));
        QCOMPARE(thumbnail.text(QStringLiteral("Thumb::Mimetype")), QStringLiteral("image/jpeg"));
        // The thumbnail must be unreadable by group and others, and its folder must not be
        // readable or searchable by others.
        QCOMPARE(QFileInfo(cached).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(cached).absolutePath()).permissions()
                     & (QFileDevice::ReadOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        // No *.tmp files may be left beside the thumbnail after it has been written.
        QVERIFY(QDir(QFileInfo(cached).absolutePath()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
        QCOMPARE(browser.ThumbItem(0)->ThumbPic().size(), QSize(92, 69));
    }

    void cacheOfAFileManagerIsUsedWhileValid()
    {
        const QString path = MakeJpeg(QStringLiteral("vom-dateimanager.jpg"), 1200, 900);
        const QDateTime mtime = QFileInfo(path).lastModified();
        // What a file manager left: a green thumbnail of the red/blue file.
        QImage green(128, 96, QImage::Format_RGB32);
        green.fill(QColor(20, 200, 20));
        // A green picture with a matching URI and modification time is accepted as valid, so the
        // result shows green where decoding the file would give blue.
        green.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(ThumbnailCache::FileUri(path)));
        green.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime.toSecsSinceEpoch()));
        const QString cached = ThumbnailCache::ThumbnailPath(path, 128);
        QDir().mkpath(QFileInfo(cached).absolutePath());
        QVERIFY(green.save(cached, "PNG"));

        TThumbPicture thumb = MakeThumbPicture(path, QSize(95, 69), true, LoadPictureFile);
        QCOMPARE(int(thumb.Kind), int(TThumbKind::Picture));
        // The point near the right edge would be blue if the file had been decoded; green proves
        // the cached thumbnail was used.
        QVERIFY(IsGreenish(thumb.Picture.pixel(thumb.Picture.width() - 3, 5)));

        // The file changed since: the thumbnail is stale and made anew.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moving the modification time 60 seconds forward makes the stored MTime stale, so the
        // next call decodes the file again and rewrites the cache entry with the new time.
        QVERIFY(file.setFileTime(mtime.addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        thumb = MakeThumbPicture(path, QSize(95, 69), true, LoadPictureFile);
        QVERIFY(IsBluish(thumb.Picture.pixel(thumb.Picture.width() - 3, 5)));
        QImage rewritten(cached);
        QCOMPARE(rewritten.text(QStringLiteral("Thumb::MTime")),
                 QString::number(mtime.addSecs(60).toSecsSinceEpoch()));
    }

    void failedPictureIsRemembered()
    {
        // The file has a JPEG extension, but its 13 bytes cannot be decoded as a picture.
        const QString path = MakeFile(QStringLiteral("kaputt.jpg"), QByteArray("\xFF\xD8\xFF kein JPEG", 13));
        QVERIFY(!ThumbnailCache::HasFailed(path));
        QCOMPARE(int(MakeThumbPicture(path, QSize(95, 69), true, LoadPictureFile).Kind), int(TThumbKind::Failed));
        // With the cache enabled, the failed attempt is recorded so HasFailed reports it, and no
        // normal-size thumbnail is written.
        QVERIFY(ThumbnailCache::HasFailed(path));
        QVERIFY(!QFileInfo::exists(ThumbnailCache::ThumbnailPath(path, 128)));
    }

    void tileLooks_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<quint32>("upper");
        QTest::addColumn<quint32>("band");
        QTest::addColumn<quint32>("frame");
        // State 0 leaves the tile untouched, 1 clicks it to select it and 2 sends an enter event;
        // each row lists the colours expected in the upper area, the lower band and the frame.
        QTest::newRow("normal") << 0 << 16184819u << 14736854u << 14407631u;
        QTest::newRow("selected") << 1 << 16248287u << 15454639u << 15190175u;
        QTest::newRow("mouse over") << 2 << 16048842u << 15518622u << 15121280u;
    }
    void tileLooks()
    {
        QFETCH(int, state);
        QFETCH(quint32, upper);
        QFETCH(quint32, band);
        QFETCH(quint32, frame);
        const QString path = MakeJpeg(QStringLiteral("look.jpg"), 1600, 1200);
        TPictureBrowser browser;
        QVERIFY(ShowLoaded(browser, path));
        TThumbItem *tile = browser.ThumbItem(0);
        if (state == 1)
            QTest::mouseClick(tile, Qt::LeftButton);
        if (state == 2) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(tile, &enter);
        }
        const QImage image = GrabImage(tile);
        // The upper area and the band are sampled with tolerance 2, while the top and left frame
        // pixels must match exactly.
        COMPARE_PIXEL(image, 50, 1, Bgr(upper).rgb(), 2);
        COMPARE_PIXEL(image, 2, 95 - 20, Bgr(band).rgb(), 2);
        COMPARE_PIXEL(image, 50, 0, Bgr(frame).rgb(), 0);
        COMPARE_PIXEL(image, 0, 50, Bgr(frame).rgb(), 0);
        // The picture, 92 x 69, at (105/2 - 46, (95 - 28)/2 - 34 + 5) = (6, 4), and its shadow.
        QVERIFY(IsReddish(image.pixel(8, 40)));
        QVERIFY(IsBluish(image.pixel(95, 40)));
        // (95 - 28) / 2 + 69 / 2 + 6 = 33 + 34 + 6 = 73, the first row below a picture whose top
        // is at 4 and whose height is 69, where the shadow lies.
        const int yb = (95 - 28) / 2 + 69 / 2 + 6;
        COMPARE_PIXEL(image, 60, yb, Bgr(8548964).rgb(), 0);
    }

    void missingFileAndLongName()
    {
        const QString path = MakeJpeg(QStringLiteral("ein_sehr_langer_dateiname_mit_vielen_zeichen.jpg"), 500, 400);
        TPictureBrowser browser;
        QVERIFY(ShowLoaded(browser, path));
        TThumbItem *tile = browser.ThumbItem(0);
        const QFontMetrics metrics(tile->font());
        bool fromLeft = false;
        // Width 95 is the tile width; fromLeft reports whether the name was shortened keeping its
        // start.
        const QString shown = TThumbItem::ShortenedName(tile->ShownName(), metrics, 95, &fromLeft);
        QVERIFY2(shown.endsWith(QLatin1String("...")), qPrintable(shown));
        QVERIFY(shown.startsWith(QLatin1String("ein_")));
        QVERIFY(fromLeft);
        // The shortened name must leave at least the width of one 'W' free inside the 95 pixels.
        QVERIFY(metrics.horizontalAdvance(shown) < 95 - metrics.horizontalAdvance(QLatin1Char('W')));
        // One more character would have been too wide.
        const QString longer = shown.left(shown.size() - 3) + tile->ShownName().at(shown.size() - 3)
                               + QStringLiteral("...");
        QVERIFY(metrics.horizontalAdvance(longer) >= 95 - metrics.horizontalAdvance(QLatin1Char('W')));
        bool shortFromLeft = true;
        // A name that fits is returned unchanged and fromLeft is set to false.
        QCOMPARE(TThumbItem::ShortenedName(QStringLiteral("a.jpg"), metrics, 95, &shortFromLeft),
                 QStringLiteral("a.jpg"));
        QVERIFY(!shortFromLeft);

        // While the file exists this colour is absent; once the file is removed the next paint
        // shows it, within tolerance 10, and the picture's red half is gone.
        QVERIFY(!ContainsColour(GrabImage(tile), Bgr(2890943), 0));
        QVERIFY(QFile::remove(path));
        // Deleted after the tiles were built: said the next time it is painted.
        const QImage gone = GrabImage(tile);
        QVERIFY(ContainsColour(gone, Bgr(2890943), 10));
        QVERIFY(!IsReddish(gone.pixel(8, 40)));
    }

    void iconForOtherFiles()
    {
        const QString path = MakeFile(QStringLiteral("brief.txt"), "Hallo");
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.SetThumbsFilesList({path});
        QVERIFY(WaitLoaded(browser));
        const TThumbItem *tile = browser.ThumbItem(0);
        QVERIFY(tile->IsIcon());
        // Files that are not pictures get a 32 x 32 icon instead of a fitted picture.
        QCOMPARE(tile->ThumbPic().size(), QSize(32, 32));
        // Only icons: a picture gets its icon too.
        browser.SetShowOnlyIcons(true);
        browser.SetThumbsFilesList({MakeJpeg(QStringLiteral("als-icon.jpg"), 300, 300)});
        QVERIFY(browser.ThumbItem(0)->IsIcon());
    }

    void hints()
    {
        TPictureBrowser browser;
        browser.SetShowProgress(false);
        browser.SetThumbsFilesList({QStringLiteral("/x/ohne-daten.jpg")});
        // Entries added with AddThumbObject carry an ID, a name and a description; a hint lists
        // the name if present, then the path, then the description if present.
        browser.AddThumbObject(QStringLiteral("7"), QStringLiteral("Urlaub"), QStringLiteral("/x/urlaub.jpg"),
                               QString(), false);
        browser.AddThumbObject(QString(), QString(), QStringLiteral("/x/b.jpg"), QStringLiteral("Beschreibung"),
                               true);
        QCOMPARE(browser.CreateThumbHint(0), QStringList{QStringLiteral("/x/ohne-daten.jpg")});
        QCOMPARE(browser.CreateThumbHint(1), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("/x/urlaub.jpg")}));
        QCOMPARE(browser.CreateThumbHint(2),
                 (QStringList{QStringLiteral("/x/b.jpg"), QStringLiteral("Beschreibung")}));
        // The tooltip is the hint lines joined with a newline.
        QCOMPARE(browser.ThumbItem(1)->toolTip(), QStringLiteral("Urlaub\n/x/urlaub.jpg"));
        QCOMPARE(browser.ThumbItem(1)->ThumbName(), QStringLiteral("Urlaub"));
        QCOMPARE(browser.GetThumbObject(1)->ID, QStringLiteral("7"));
        // Entries from a plain file list have no object, and an index past the end also yields
        // null.
        QVERIFY(browser.GetThumbObject(0) == nullptr);
        QVERIFY(browser.GetThumbObject(3) == nullptr);
        QStringList list;
        // Paths come back in order, whichever way their entries were added.
        browser.GetThumbsFilesList(list);
        QCOMPARE(list, (QStringList{QStringLiteral("/x/ohne-daten.jpg"), QStringLiteral("/x/urlaub.jpg"),
                                    QStringLiteral("/x/b.jpg")}));
    }

    void selectionClicksAndKeys()
    {
        // Collects what ShellOpen is asked to open, as verb and path, instead of opening anything.
        TShellRecorder shell;
        const QString path = MakeJpeg(QStringLiteral("taste.jpg"), 300, 200);
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.resize(400, 150);
        // Nine tiles at three per row make three rows, taller than the 150-pixel window, so
        // scrolling is possible.
        browser.SetThumbsFilesList({path, path, path, path, path, path, path, path, path});
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QSignalSpy selected(&browser, &TNoxFilesThumbs::OnSelected);
        QSignalSpy clicked(&browser, &TNoxFilesThumbs::ItemClick);
        QSignalSpy deleted(&browser, &TNoxFilesThumbs::OnPressDelete);
        QSignalSpy returned(&browser, &TNoxFilesThumbs::OnPressReturn);
        QSignalSpy doubled(&browser, &TNoxFilesThumbs::ItemDblClick);

        browser.setFocus();
        // With nothing selected, Delete and Return emit nothing; Right selects index 0, and Left
        // from 0 stays at 0.
        QTest::keyClick(&browser, Qt::Key_Delete);
        QTest::keyClick(&browser, Qt::Key_Return);
        QCOMPARE(deleted.count() + returned.count(), 0);
        QTest::keyClick(&browser, Qt::Key_Right);
        QCOMPARE(browser.ThumbIndex(), 0);
        QTest::keyClick(&browser, Qt::Key_Left);
        QCOMPARE(browser.ThumbIndex(), 0);

        // A click selects the tile, emits ItemClick with that tile and moves focus to the browser
        // so later keys reach it.
        QTest::mouseClick(browser.ThumbItem(2), Qt::LeftButton);
        QCOMPARE(browser.ThumbIndex(), 2);
        QCOMPARE(browser.ThumbFile(), path);
        QVERIFY(browser.ThumbItem(2)->Selected());
        QVERIFY(!browser.ThumbItem(0)->Selected());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).value<TThumbItem *>(), browser.ThumbItem(2));
        QVERIFY(browser.hasFocus());

        // Delete and Return report the selected index, 2 here.
        QTest::keyClick(&browser, Qt::Key_Delete);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.last().at(0).toInt(), 2);
        QTest::keyClick(&browser, Qt::Key_Return);
        QCOMPARE(returned.last().at(0).toInt(), 2);
        QVERIFY(shell.Opened.isEmpty());
        // With PreViewSelf on, Return hands the selected file to the opener, which calls
        // ShellOpen.
        browser.SetPreViewSelf(true);
        browser.SetFileOpener([](const QString &file) { ShellOpen(file, TShellVerb::Open); });
        QTest::keyClick(&browser, Qt::Key_Return);
        QCOMPARE(shell.Opened, QStringList{QStringLiteral("open ") + path});

        // Right to the last tile scrolls it into view; End and Home scroll.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(&browser, Qt::Key_Right);
        QCOMPARE(browser.ThumbIndex(), 8);
        const TThumbItem *last = browser.ThumbItem(8);
        const QScrollBar *bar = browser.verticalScrollBar();
        QVERIFY(bar->value() > 0);
        QVERIFY(last->y() + last->height() <= bar->value() + browser.viewport()->height());
        QTest::keyClick(&browser, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(&browser, Qt::Key_Down);
        // Down scrolls by 30 pixels, while PageUp below moves by the browser's height, never below
        // 0.
        QCOMPARE(bar->value(), 30);
        QTest::keyClick(&browser, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(&browser, Qt::Key_PageUp);
        QCOMPARE(bar->value(), qMax(0, bar->maximum() - browser.height()));
        // Laying the tiles out again starts at the top.
        QVERIFY(bar->value() > 0);
        // Any resize lays the tiles out again and resets the scroll position to 0.
        browser.resize(410, 150);
        QCOMPARE(bar->value(), 0);

        // A double click selects tile 1, emits ItemDblClick and, since PreViewSelf is still on,
        // opens the file a second time.
        QTest::mouseDClick(browser.ThumbItem(1), Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(browser.ThumbIndex(), 1);
        QCOMPARE(shell.Opened.size(), 2);
        QVERIFY(selected.count() >= 4);
    }

    void popupMenuOpensOnTheTile()
    {
        TPictureBrowser browser;
        QMenu menu;
        ShowTwoTilesWithMenu(browser, menu);
        TThumbItem *tile = browser.ThumbItem(1);
        // The right press selects the tile, and the context event then opens the menu, which
        // appears asynchronously, hence the polling check.
        QTest::mousePress(tile, Qt::RightButton);
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), tile->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tile, &context);
        QCOMPARE(browser.ThumbIndex(), 1);
        // PopupItem records the tile the menu was opened on.
        QCOMPARE(browser.PopupItem(), tile);
        QTRY_VERIFY(menu.isVisible());
        menu.close();
    }

    // The mouse was over the tile when its menu opened and is elsewhere when it closes: the tile
    // no longer looks hovered, though the menu held the mouse and no leave event came.
    void hoverEndsWhenThePopupMenuCloses()
    {
        TPictureBrowser browser;
        QMenu menu;
        ShowTwoTilesWithMenu(browser, menu);
        TThumbItem *tile = browser.ThumbItem(0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), tile->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(tile, &enter);
        // Enter() reports the hover state and stays true while the menu is open.
        QVERIFY(tile->Enter());
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), tile->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tile, &context);
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(tile->Enter());
        // The cursor is moved outside the browser before Escape, so when the menu closes the tile
        // must drop its hover state without receiving a leave event.
        QCursor::setPos(browser.mapToGlobal(QPoint(browser.width() + 200, browser.height() + 200)));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QVERIFY(!tile->Enter());
    }

    void dragCarriesTheFile()
    {
        const QString path = MakeJpeg(QStringLiteral("ziehen.jpg"), 300, 200);
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        // With dmAutomatic, each tile starts its own drag, as AutoDrag shows.
        browser.SetThumbsDragMode(dmAutomatic);
        browser.SetThumbsFilesList({path});
        TThumbItem *tile = browser.ThumbItem(0);
        QVERIFY(tile->AutoDrag());
        // A tile source yields its file; URL lists yield the first local file, skipping web URLs;
        // plain text yields nothing.
        QCOMPARE(DraggedFile(nullptr, tile), path);
        QMimeData fromFileManager;
        fromFileManager.setUrls({QUrl(QStringLiteral("https://example.org/x.jpg")), QUrl::fromLocalFile(path)});
        QCOMPARE(DraggedFile(&fromFileManager, nullptr), path);
        QMimeData text;
        text.setText(path);
        QCOMPARE(DraggedFile(&text, nullptr), QString());
        // The drag itself carries the file and shows the program's copy cursor.
        const std::unique_ptr<QDrag> drag(tile->CreateDrag());
        QCOMPARE(DraggedFile(drag->mimeData(), nullptr), path);
        QCOMPARE(drag->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        const QImage copyCursor = drag->dragCursor(Qt::CopyAction).toImage();
        QVERIFY(!copyCursor.isNull());
        // The copy cursor must be the program's own drag-copy picture.
        QCOMPARE(copyCursor, ProgramCursors::Picture(ProgramCursors::crDragCopy).toImage());

        // Files from the file manager dropped onto the browser are reported.
        browser.SetAcceptFileDrops(true);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QSignalSpy dropped(&browser, &TNoxFilesThumbs::FilesDropped);
        QMimeData files;
        // Of the two dropped URLs only the existing file is reported; the missing one is left out.
        files.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(FDir + QStringLiteral("/fehlt.jpg"))});
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.viewport(), &enter);
        // The browser must accept the enter event, as a real drag would require, before the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.viewport(), &drop);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().at(0).toStringList(), QStringList{path});
    }

    void atMostThousandTiles()
    {
        TMessageRecorder messages;
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        QStringList files;
        for (int i = 0; i < 1001; ++i)
            files << FDir + QStringLiteral("/viele/%1.jpg").arg(i);
        browser.SetThumbsFilesList(files);
        // 1001 entries are kept, but only 1000 tiles are built, and the limit message appears
        // once.
        QCOMPARE(browser.ThumbItemCount(), 1000);
        QCOMPARE(browser.GetThumbsCount(), 1001);
        QCOMPARE(messages.Texts, QStringList{QStringLiteral("Es können nicht alle Dateien angezeigt werden,\r\n"
                                                            "da die max. Zahl für Vorschaubilder erreicht wurde!")});
        // Rebuilding with 1001 entries repeats the message; after one deletion leaves 1000, a
        // rebuild shows no message and builds all 1000 tiles.
        browser.CreateThumbsItems();
        QCOMPARE(messages.Texts.size(), 2);
        browser.DeleteThumbObject(0);
        QCOMPARE(browser.GetThumbsCount(), 1000);
        browser.CreateThumbsItems();
        QCOMPARE(messages.Texts.size(), 2);
        QCOMPARE(browser.ThumbItemCount(), 1000);
    }

    void clearEmptiesEverything()
    {
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.SetThumbsFilesList({QStringLiteral("/x/a.jpg"), QStringLiteral("/x/b.jpg")});
        QTest::mouseClick(browser.ThumbItem(0), Qt::LeftButton);
        QSignalSpy selected(&browser, &TNoxFilesThumbs::OnSelected);
        QSignalSpy after(&browser, &TNoxFilesThumbs::AfterCreateItems);
        browser.ClearThumbs();
        QCOMPARE(browser.GetThumbsCount(), 0);
        QCOMPARE(browser.ThumbItemCount(), 0);
        QCOMPARE(browser.ThumbIndex(), -1);
        QCOMPARE(browser.ThumbFile(), QString());
        // Clearing a selected list emits OnSelected once and AfterCreateItems once; clearing an
        // empty list emits AfterCreateItems no further time.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(after.count(), 1);
        browser.ClearThumbs();
        QCOMPARE(after.count(), 1);
    }

    void progressPanelWhilePicturesCome()
    {
        QStringList files;
        for (int i = 0; i < 30; ++i)
            files << MakeJpeg(QStringLiteral("fortschritt%1.jpg").arg(i), 1200, 900);
        TPictureBrowser browser;
        // Without the cache each picture is decoded, so loading lasts long enough for the panel to
        // be seen.
        browser.SetUseThumbnailCache(false);
        browser.resize(500, 400);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QSignalSpy loaded(&browser, &TNoxFilesThumbs::ThumbsLoaded);
        browser.SetThumbsFilesList(files);
        // The panel is deleted once loading ends, so a QPointer guards every later access to it.
        const QPointer<TThumbsProgress> progress = browser.findChild<TThumbsProgress *>();
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        // The panel is 250 x 70 and counts up to the number of files, 30.
        QCOMPARE(progress->size(), QSize(250, 70));
        QCOMPARE(progress->Max(), 30);
        GrabImage(&browser).save(QStringLiteral("/tmp/lumisto_thumbs_progress.png"));
        QVERIFY(loaded.wait(60000));
        if (progress)
            QCOMPARE(progress->StatusText(), QStringLiteral("30 von 30 Dateien"));
        // After ThumbsLoaded the panel goes away, so polling waits until no such child remains.
        QTRY_VERIFY(!browser.findChild<TThumbsProgress *>());
    }

    void rebuildWhileLoadingDropsOldPictures()
    {
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << MakeJpeg(QStringLiteral("serie%1.jpg").arg(i), 900, 600);
        TPictureBrowser browser;
        SetUpLikeArchive(browser);
        browser.SetUseThumbnailCache(false);
        browser.SetThumbsFilesList(many);
        const QString other = MakeJpeg(QStringLiteral("einzeln.jpg"), 300, 200);
        // The second list is set while the 40 pictures of the first may still be loading;
        // afterwards only the new tile may remain.
        browser.SetThumbsFilesList({other});
        QVERIFY(WaitLoaded(browser));
        // The extra 50 ms leave room for late results of the old list to arrive, which must not
        // add or replace tiles.
        QTest::qWait(50);
        QCOMPARE(browser.ThumbItemCount(), 1);
        QCOMPARE(browser.ThumbItem(0)->ThumbFile(), other);
        QVERIFY(!browser.ThumbItem(0)->ThumbPic().isNull());
    }
};

// Creates the application object that the widgets need and runs the private slots of TestThumbs in
// order, initTestCase first.
QTEST_MAIN(TestThumbs)
#include "tst_thumbs.moc"
