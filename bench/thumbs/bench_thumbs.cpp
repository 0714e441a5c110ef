// The thumbnail browser filling a folder of photos: first with an empty
// thumbnail cache, then again from the cache. Prints wall times, the longest
// stall of the event loop while the pictures come, and peak memory.
//
// Usage: lumisto-bench-thumbs FOLDER   (the corpus's thumbs/ with 1000 JPEGs)

#include "NoxFilesThumbs.h"
#include "TThumbItem.h"
#include "ThumbnailCache.h"
#include "ThumbnailPicture.h"
#include "Unit_Picture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// CPU time of this thread: other programs on the machine do not count.
class TCpuClock
{
public:
    void restart() { FStart = Now(); }
    double elapsedMs() const { return (Now() - FStart) / 1e6; }

private:
    static qint64 Now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    qint64 FStart = Now();
};

long PeakMemoryKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// CPU time of the whole process (all threads), in milliseconds.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct TRun
{
    double CpuMs = 0;     // CPU time of all threads for the fill
    qint64 TilesMs = 0;   // until every tile stands in the grid
    qint64 LoadedMs = 0;  // until the last picture arrived
    qint64 StallMs = 0;   // longest the window did not get to its events
    int Pictures = 0;
};

TRun Fill(const QStringList &files)
{
    TNoxFilesThumbs browser;
    browser.SetPictureDecoder(LoadPictureFile);
    browser.SetShowProgress(false);
    browser.SetDefaultWidth(105);
    browser.SetDefaultHeight(95);
    browser.SetThumbsOrientation(toLandscape);
    browser.SetThumbsSize(tsDefault);
    browser.resize(900, 700);
    browser.show();
    QApplication::processEvents();

    TRun run;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        run.StallMs = qMax(run.StallMs, now - lastTick);
        lastTick = now;
    });
    bool loaded = false;
    QEventLoop loop;
    QObject::connect(&browser, &TNoxFilesThumbs::ThumbsLoaded, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    const double cpuBefore = ProcessCpuMs();
    clock.start();
    browser.SetThumbsFilesList(files);
    run.TilesMs = clock.elapsed();
    lastTick = clock.elapsed();
    ticker.start();
    if (!loaded)
        loop.exec();
    run.LoadedMs = clock.elapsed();
    run.CpuMs = ProcessCpuMs() - cpuBefore;
    for (int i = 0; i < browser.ThumbItemCount(); ++i)
        run.Pictures += browser.ThumbItem(i)->ThumbPic().isNull() ? 0 : 1;
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: lumisto-bench-thumbs ORDNER\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    std::printf("%lld photos, %d cores\n", qlonglong(files.size()), QThread::idealThreadCount());

    if (qEnvironmentVariableIsSet("LUMISTO_BENCH_STAGES")) {
        // One core, the first 100 photos: the CPU time each step of a picture costs.
        const QStringList some = files.mid(0, 100);
        TCpuClock clock;
        for (const QString &file : some) {
            QImage picture;
            LoadPictureFile(file, picture, ThumbJpegScale(QSize(1600, 1200)));
        }
        std::printf("decode at 1/4: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        clock.restart();
        for (const QString &file : some) {
            QImage picture;
            LoadPictureFile(file, picture, 3);
        }
        std::printf("(for comparison: decode at 1/8: %.2f ms per photo)\n", clock.elapsedMs() / 100.0);
        QImage decoded;
        LoadPictureFile(some[0], decoded, 2);
        clock.restart();
        for (int i = 0; i < 100; ++i)
            ThumbnailCache::Shrunk(decoded, 95);
        std::printf("shrink to the cache size: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        const QImage small = ThumbnailCache::Shrunk(decoded, 95);
        clock.restart();
        for (const QString &file : some)
            ThumbnailCache::Write(file, small, 95);
        std::printf("write to the cache: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        QDir(ThumbnailCache::CacheFolder()).removeRecursively();
        clock.restart();
        for (const QString &file : some)
            MakeThumbPicture(file, QSize(95, 69), false, LoadPictureFile);
        std::printf("thumbnail without cache: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        clock.restart();
        for (const QString &file : some)
            MakeThumbPicture(file, QSize(95, 69), true, LoadPictureFile);
        std::printf("thumbnail, cache written: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        clock.restart();
        for (const QString &file : some)
            MakeThumbPicture(file, QSize(95, 69), true, LoadPictureFile);
        std::printf("thumbnail from the cache: %.2f ms per photo\n", clock.elapsedMs() / 100.0);
        return 0;
    }
    const TRun first = Fill(files);
    std::printf("first fill (empty cache):  tiles %lld ms, all pictures %lld ms, %d pictures, longest stall %lld ms,"
                " CPU %.0f ms (%.0f ms per core)\n",
                first.TilesMs, first.LoadedMs, first.Pictures, first.StallMs, first.CpuMs,
                first.CpuMs / QThread::idealThreadCount());
    const TRun again = Fill(files);
    std::printf("again (thumbnail cache):   tiles %lld ms, all pictures %lld ms, %d pictures, longest stall %lld ms,"
                " CPU %.0f ms (%.0f ms per core)\n",
                again.TilesMs, again.LoadedMs, again.Pictures, again.StallMs, again.CpuMs,
                again.CpuMs / QThread::idealThreadCount());
    std::printf("peak memory: %ld MB\n", PeakMemoryKB() / 1024);
    return 0;
}
