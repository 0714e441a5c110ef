// Opening the year dialog and loading a project of the twelve corpus photos:
// wall time until the dialog is there (its tiles show placeholders) and until
// all twelve tiles show their sheets; the same for a project of 18 months
// (the corpus photos again from the thirteenth month); and what one tile
// costs drawn at tile scale against the whole page drawn and shrunk.
//
// Usage: lumisto-bench-yeardialog CORPUS   (photo01.jpg .. photo12.jpg)

#include "Unit_ArchivPanel.h"
#include "Unit_DLG_Projekt.h"
#include "Unit_DbFunc.h"
#include "Unit_MonthSheet.h"
#include "Unit_Settings.h"
#include "Unit_StoreArchive.h"
#include "Unit_StoreProjekte.h"
#include "NoxFilesThumbs.h"
#include "Platform_Dialogs.h"
#include "Platform_Message.h"
#include "Workflow_YearJob.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
// CPU time of the whole process (all threads), in milliseconds: what the
// work costs whatever else runs on the machine.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}
/// Runs the event loop until every tile of the dialog shows its preview.
void WaitForPreviews(TDLG_Projekt &dialog)
{
    if (!dialog.PreviewsPending())
        return;
    QEventLoop wait;
    QObject::connect(&dialog, &TDLG_Projekt::PreviewsDone, &wait, &QEventLoop::quit);
    wait.exec();
}

void TriggerAction(QWidget *dialog, const char *name)
{
    if (auto *action = dialog->findChild<QAction *>(QString::fromLatin1(name)))
        action->trigger();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: lumisto-bench-yeardialog KORPUS\n");
        return 1;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir home;
    const auto db = OpenProgramDatabase(home.filePath(QStringLiteral("Kalender.dbs")));
    TDesignData design;
    TProgramOptions options;
    TWindowPlacement placement;
    LoadSettings(home.filePath(QStringLiteral("keine.ini")), design, options, placement, TSystemInfo{});
    options.CurrentYear = 2027;

    TProjektData projekt;
    projekt.Name = QStringLiteral("Korpus");
    for (int m = 1; m <= 12; ++m)
        projekt.Datei[m - 1] = corpus.filePath(QStringLiteral("photo%1.jpg").arg(m, 2, 10, QLatin1Char('0')));
    SaveProjekt(*db, projekt);

    // With LUMISTO_SHOT_DIR set: an archive of 200 photos of the thumbnail
    // corpus in the strip, and pictures of the dialog idle and exporting.
    const QString shots = qEnvironmentVariable("LUMISTO_SHOT_DIR");
    if (!shots.isEmpty()) {
        QString archiv;
        SaveArchivName(*db, archiv, QStringLiteral("Korpus"));
        QStringList thumbs;
        for (int i = 1; i <= 200; ++i)
            thumbs << corpus.filePath(QStringLiteral("thumbs/t%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        SaveArchivPictures(*db, QStringLiteral("Korpus"), thumbs, archiv);
    }

    QElapsedTimer clock;
    const double cpuStart = ProcessCpuMs();
    clock.start();
    TDLG_Projekt dialog(*db, design, options);
    const qint64 constructed = clock.elapsed();
    dialog.show();
    WaitForPreviews(dialog);
    const qint64 opened = clock.elapsed();
    const double cpuOpened = ProcessCpuMs();
    clock.restart();
    dialog.LoadProjekt(projekt.Projekt_ID);
    const qint64 loadReturned = clock.elapsed();
    WaitForPreviews(dialog);
    const qint64 loaded = clock.elapsed();
    const double cpuLoaded = ProcessCpuMs();
    std::printf("year dialog there (tiles with placeholders): %lld ms\n", constructed);
    std::printf("year dialog opened, twelve tiles with the sample photo shown: %lld ms, CPU %.0f ms\n", opened,
                cpuOpened - cpuStart);
    std::printf("project of the twelve corpus photos loaded: back after %lld ms, all tiles shown: %lld ms, "
                "CPU %.0f ms\n",
                loadReturned, loaded, cpuLoaded - cpuOpened);

    if (!shots.isEmpty()) {
        dialog.resize(1400, 600);
        QEventLoop wait;
        auto *strip = dialog.findChild<TNoxFilesThumbs *>(QStringLiteral("ScrollBox_Archiv"));
        QObject::connect(strip, &TNoxFilesThumbs::ThumbsLoaded, &wait, &QEventLoop::quit);
        if (strip->ThumbsLoading())
            wait.exec();
        QApplication::processEvents();
        dialog.grab().save(shots + QStringLiteral("/year-dialog.png"));

        // The main window's archive panel with the same 200 photos.
        TArchivPanel panel(*db);
        panel.resize(270, 620);
        panel.LoadArchivList();
        panel.show();
        QEventLoop panelWait;
        auto *panelStrip = panel.findChild<TNoxFilesThumbs *>(QStringLiteral("ScrollBox_Archiv"));
        QObject::connect(panelStrip, &TNoxFilesThumbs::ThumbsLoaded, &panelWait, &QEventLoop::quit);
        if (panelStrip->ThumbsLoading())
            panelWait.exec();
        panelStrip->ThumbItem(3)->SetSelected(true);
        QApplication::processEvents();
        panel.grab().save(shots + QStringLiteral("/archive-panel.png"));
        SetSaveFileHandler([&](QWidget *, const TSaveFileRequest &) {
            return std::optional<TSaveFileAnswer>(TSaveFileAnswer{home.filePath(QStringLiteral("jahr.pdf")), 0});
        });
        SetMessageBoxHandler([](const QString &, TMsgDlgType, int, TMsgButtons, int) { return TModalResult::No; });
        TriggerAction(&dialog, "PM_Export_PDF");
        QEventLoop running;
        QObject::connect(dialog.Job(), &TYearJob::PageStarted, &running, [&](int page) {
            if (page == 4)
                running.quit();
        });
        running.exec();
        QApplication::processEvents();
        dialog.grab().save(shots + QStringLiteral("/year-dialog-exporting.png"));
        QEventLoop finished;
        QObject::connect(dialog.Job(), &TYearJob::Finished, &finished, &QEventLoop::quit);
        finished.exec();
    }

    {
        TProjektData longer;
        longer.Name = QStringLiteral("Korpus 18");
        longer.Period = TCalendarPeriod::Make(7, 2027, TCalendarPeriod::MaxMonths);
        longer.Datei.clear();
        longer.Titel = QStringList(TCalendarPeriod::MaxMonths);
        for (int i = 0; i < TCalendarPeriod::MaxMonths; ++i)
            longer.Datei.append(projekt.Datei.at(i % 12));
        SaveProjekt(*db, longer);
        const double cpuBefore = ProcessCpuMs();
        clock.restart();
        TDLG_Projekt opened18(*db, design, options);
        opened18.LoadProjekt(longer.Projekt_ID);
        const qint64 back = clock.elapsed();
        opened18.show();
        WaitForPreviews(opened18);
        std::printf("year dialog opened and the project of 18 corpus months loaded: back after %lld ms, all tiles "
                    "shown: %lld ms, CPU %.0f ms\n",
                    back, clock.elapsed(), ProcessCpuMs() - cpuBefore);
        if (!shots.isEmpty()) {
            opened18.resize(1400, 600);
            QApplication::processEvents();
            opened18.grab().save(shots + QStringLiteral("/year-dialog-18.png"));
        }
    }

    const TRenderContext context{design, options, nullptr};
    const TYearPage page{projekt.Datei[0], 1, 2027, QString()};
    clock.restart();
    for (int i = 0; i < 3; ++i)
        RenderTilePreview(context, page);
    std::printf("one tile drawn at a quarter of the page and shrunk: %.0f ms\n", clock.elapsed() / 3.0);
    clock.restart();
    for (int i = 0; i < 3; ++i) {
        QImage full(PageWidth, PageHeight, QImage::Format_RGB32);
        full.fill(Qt::white);
        {
            QPainter painter(&full);
            DrawMonthSheet(painter, context, page.FileName, page.Month, page.Year, page.Text, 3);
        }
        const QImage shrunk = full.scaled(TilePreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Q_UNUSED(shrunk);
    }
    std::printf("one tile as the whole page drawn and shrunk: %.0f ms\n", clock.elapsed() / 3.0);
    return 0;
}
