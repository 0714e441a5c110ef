// The main window's figures: from a colour picked to the preview updated
// (RenderPage and ShowPage, window 1280 x 900, fit to width) with a
// 4000 x 3000 photo on the sheet; and from the process start to the first
// sheet shown on an existing account.
#include "Lumisto_AppDialogs.h"
#include "Lumisto_Help.h"
#include "Lumisto_Start.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Unit_Lumisto.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
QString MakePhoto(const QString &folder)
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
    const QString path = QDir(folder).filePath(u"photo.jpg"_s);
    image.save(path, "jpeg", 92);
    return path;
}

TStartPaths PathsIn(const QString &home)
{
    return {home + u"/config/Nox Lumisto/"_s, home + u"/Dokumente/Nox Lumisto/"_s, QStringLiteral(LUMISTO_BUILT_HELP)};
}

// The program's start as main() runs it, until the first sheet is shown.
int StartUp(QApplication &app, const QString &home, qint64 startedMs)
{
    PrepareApplication(app);
    SetMessageBoxHandler([](const QString &, TMsgDlgType, int, TMsgButtons, int) { return TModalResult::OK; });
    TSingleInstance marker(home);
    if (!marker.TryAcquire())
        return 2;
    std::unique_ptr<QWidget> splash = AppDialogs::ShowSplash();
    const TStartPaths paths = PathsIn(home);
    THelpWindow help(paths.HelpFolder);
    InstallHelpWindow(help, paths.HelpFolder);
    TForm_Lumisto window(paths);
    window.show();
    splash.reset();
    auto *image = window.findChild<TPreviewImage *>(u"Image_Preview"_s);
    while (image->Picture().isNull())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QTextStream(stdout) << (now - startedMs) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(u"photo"_s, u"4000 x 3000 JPEG (made when absent)"_s);
    parser.addOption({u"runs"_s, u"runs"_s, u"N"_s, u"15"_s});
    parser.addOption({u"home"_s, u"account folder"_s, u"DIR"_s});
    parser.addOption({u"startup"_s, u"milliseconds since the epoch when the process was started"_s, u"MS"_s});
    parser.process(app);
    if (parser.isSet(u"startup"_s))
        return StartUp(app, parser.value(u"home"_s), parser.value(u"startup"_s).toLongLong());

    PrepareApplication(app);
    SetMessageBoxHandler([](const QString &, TMsgDlgType, int, TMsgButtons, int) { return TModalResult::OK; });
    QTemporaryDir home;
    const QString photo = parser.positionalArguments().value(0, MakePhoto(home.path()));
    TForm_Lumisto window(PathsIn(home.path()));
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    window.Options().PictureFile = photo;
    window.SetFitMode(fmWide);
    window.RenderPage();
    window.ShowPage(0);

    int next = 0;
    SetColorHandler([&next](QWidget *, const QColor &) {
        ++next;
        return std::optional<QColor>(QColor((next * 37) % 256, (next * 91) % 256, 120));
    });
    const int runs = parser.value(u"runs"_s).toInt();
    // Preset 1: plain background; preset 7: texture and feathered photo edges.
    for (const int preset : {1, 7}) {
        window.ApplyDesign(preset);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            window.ChooseColor(&TDesignData::ColorHead);
            QApplication::processEvents();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        QTextStream(stdout) << u"colour picked -> preview updated (1280 x 900, fit to width, 4000 x 3000 photo, preset %1): "
                               "median %2 ms, min %3 ms, max %4 ms over %5 runs"_s
                                   .arg(preset)
                                   .arg(times[times.size() / 2], 0, 'f', 1)
                                   .arg(times.front(), 0, 'f', 1)
                                   .arg(times.back(), 0, 'f', 1)
                                   .arg(runs)
                            << Qt::endl;
    }
    SetColorHandler({});
    QTextStream(stdout) << u"pictures decoded in all: %1 (the photo once)"_s.arg(window.PreparedPictures().Decodes())
                        << Qt::endl;
    return 0;
}
