// Photos suggested for a year from a folder: EXIF dates, small decodes for
// sharpness and hash on all cores, then the choice. Prints the wall time and
// CPU time of each run and the peak memory of the process.
//
// Usage: lumisto-bench-suggest FOLDER [RUNS]   (the corpus's thumbs/ with 1000 JPEGs)

#include "LumistoError.h"
#include "Unit_MonthSheet.h"
#include "Unit_PhotoSuggest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

namespace {
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "Aufruf: lumisto-bench-suggest ORDNER [DURCHLÄUFE]\n");
        return 1;
    }
    const QString folder = arguments.at(1);
    const int runs = arguments.size() > 2 ? qMax(1, arguments.at(2).toInt()) : 3;
    const QSize box = TMonthGeometry::ForMargin(2).PhotoBox.size();
    const QStringList files = PictureFilesInFolder(folder);
    std::printf("%lld pictures, %d threads\n", static_cast<long long>(files.size()), QThread::idealThreadCount());
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer wall;
        wall.start();
        const double cpu = CpuSeconds();
        int chosen = 0;
        try {
            for (const TSuggestedPhoto &suggestion : SuggestFromFolder(folder, YearMonths(2027), box))
                chosen += suggestion.FileName.isEmpty() ? 0 : 1;
        } catch (const ELumistoError &error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
            return 2;
        }
        std::printf("run %d: %.2f s wall, %.2f s CPU, %d months filled\n", run, wall.elapsed() / 1000.0,
                    CpuSeconds() - cpu, chosen);
    }
    std::printf("peak memory: %ld MB\n", PeakMemoryMB());
    return 0;
}
