// Medians of rendering one month sheet with a 4000 x 3000 photo into a page
// image at full and at one-eighth decoding scale, and of decoding the photo.
#include "Unit_MonthSheet.h"
#include "Unit_Picture.h"
#include "Unit_Presets.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// A camera-like photo: gradients and noise, so the JPEG has real detail.
QString MakePhoto(const QTemporaryDir &dir)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(20270201);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(40));
            row[x] = qRgb(qBound(0, x / 20 + n, 255), qBound(0, y / 14 + n, 255), qBound(0, 160 + n - x / 40, 255));
        }
    }
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "jpeg", 92);
    return path;
}

double MedianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("photo"), QStringLiteral("4000 x 3000 JPEG (made when absent)"));
    parser.addOption({QStringLiteral("runs"), QStringLiteral("runs per figure"), QStringLiteral("N"), QStringLiteral("9")});
    parser.process(app);

    QTemporaryDir dir;
    const QString photo = parser.positionalArguments().isEmpty() ? MakePhoto(dir) : parser.positionalArguments().constFirst();
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());

    TDesignData design;
    ApplyPreset(design, 2); // gradient, feathered edges, frame: the common case
    design.ShowHolidays = true;
    TProgramOptions options;
    const TRenderContext context{design, options, nullptr};
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);

    const auto render = [&](int scale) {
        return MedianMs(runs, [&] {
            QPainter painter(&page);
            DrawMonthSheet(painter, context, photo, 2, 2027, QStringLiteral("Bildtext"), scale);
        });
    };
    const double full = render(0);
    const double eighth = render(3);
    const double decode = MedianMs(runs, [&] {
        QImage image;
        LoadPictureFile(photo, image, 0);
    });
    const double decodeEighth = MedianMs(runs, [&] {
        QImage image;
        LoadPictureFile(photo, image, 3);
    });

    QTextStream out(stdout);
    out << "photo: " << photo << ", median of " << runs << " runs\n";
    out << QStringLiteral("render sheet, PhotoScale 0:  %1 ms\n").arg(full, 0, 'f', 1);
    out << QStringLiteral("render sheet, PhotoScale 3:  %1 ms\n").arg(eighth, 0, 'f', 1);
    out << QStringLiteral("decode photo, full size:     %1 ms\n").arg(decode, 0, 'f', 1);
    out << QStringLiteral("decode photo, one eighth:    %1 ms\n").arg(decodeEighth, 0, 'f', 1);
    return 0;
}
