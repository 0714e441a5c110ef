#include "Workflow_YearJob.h"

#include "LumistoError.h"
#include "Output_Export.h"
#include "Output_Print.h"
#include "Unit_MonthSheet.h"

#include <QPainter>
#include <QPrinter>

#include <exception>
#include <system_error>

namespace {

int MonthKey(int month, int year) { return year * 16 + month; }

// Thrown from the progress callback to leave the output routines at a page
// boundary; they clean up as for any error.
struct TJobCancelled
{
};

// The tile is drawn at a quarter of the page and then shrunk: the same
// picture as shrinking the whole page (lines and text average out the same
// way), at a sixteenth of the pixels.
constexpr double TileDrawScale = 0.25;

QString MessageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ELumistoError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler.");
    }
}
} // namespace

TPreloadedAppointments::TPreloadedAppointments(const TAppointmentSource *source, const QList<TYearPage> &pages)
{
    if (!source)
        return;
    for (const TYearPage &page : pages) {
        const int key = MonthKey(page.Month, page.Year);
        if (FMonths.contains(key))
            continue;
        TMonth month;
        try {
            month.List = source->LoadMonthAppointments(page.Month, page.Year);
        } catch (const ELumistoError &e) {
            month.Error = e.Message();
        }
        FMonths.insert(key, month);
    }
}

TAppointmentList TPreloadedAppointments::LoadMonthAppointments(int month, int year) const
{
    const auto it = FMonths.constFind(MonthKey(month, year));
    if (it == FMonths.constEnd())
        return {};
    if (it->Error)
        throw ELumistoError(*it->Error);
    return it->List;
}

TYearSnapshot::TYearSnapshot(const TRenderContext &context, const QList<TYearPage> &pages)
    : Design(context.Design), Options(context.Options),
      Appointments(std::make_shared<const TPreloadedAppointments>(context.Appointments, pages))
{
}

QImage RenderTilePreview(const TRenderContext &context, const TYearPage &page)
{
    QImage raster(qRound(PageWidth * TileDrawScale), qRound(PageHeight * TileDrawScale), QImage::Format_RGB32);
    if (raster.isNull())
        throw ELumistoError(QStringLiteral("Zu wenig Arbeitsspeicher."));
    raster.fill(Qt::white);
    {
        QPainter painter(&raster);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(TileDrawScale, TileDrawScale);
        DrawMonthSheet(painter, context, page.FileName, page.Month, page.Year, page.Text, 3);
    }
    return raster.scaled(TilePreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TTilePreviewQueue::TTilePreviewQueue(QObject *parent) : QObject(parent) {}

TTilePreviewQueue::~TTilePreviewQueue()
{
    *FDropped = true;
    FPool.Clear();
    FPool.WaitForDone();
}

void TTilePreviewQueue::Draw(const TRenderContext &context, const QList<TYearPage> &pages, const TDone &done)
{
    const auto snapshot = std::make_shared<const TYearSnapshot>(context, pages);
    // Shared, so the threads copy no more than a counted pointer of what the caller handed in.
    const auto callback = std::make_shared<const TDone>(done);
    for (int index = 0; index < pages.size(); ++index) {
        FPool.Start([this, snapshot, callback, index, page = pages.at(index), dropped = FDropped] {
            if (*dropped)
                return;
            QImage preview;
            QString error;
            try {
                preview = RenderTilePreview(snapshot->Context(), page);
            } catch (...) {
                error = MessageOf(std::current_exception());
            }
            // Delivered through the queue's own events: deleting it drops what has not arrived.
            QMetaObject::invokeMethod(
                this, [callback, index, preview, error] { (*callback)(index, preview, error); }, Qt::QueuedConnection);
        });
    }
}

TYearJob::TYearJob(TYearJobKind kind, const QString &target, const TRenderContext &context,
                   const QList<TYearPage> &pages, QObject *parent)
    : QObject(parent), FKind(kind), FTarget(target), FSnapshot(context, pages), FPages(pages)
{
}

TYearJob::~TYearJob()
{
    FCancel = true;
    if (FThread.joinable())
        FThread.join();
}

bool TYearJob::Start()
{
    if (FThread.joinable())
        return false;
    FCancel = false;
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error &e) {
        FError = QStringLiteral("Die Arbeit konnte nicht gestartet werden (%1).").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void TYearJob::Run()
{
    const TRenderContext context = FSnapshot.Context();
    const TPageProgress progress = [this](int page) {
        if (FCancel)
            throw TJobCancelled();
        QMetaObject::invokeMethod(this, [this, page] { emit PageStarted(page); }, Qt::QueuedConnection);
    };
    TYearJobResult result = TYearJobResult::Done;
    QString error;
    try {
        switch (FKind) {
        case TYearJobKind::Pdf: {
            TExportTarget target = YearPdfExportTarget(FTarget);
            target.PrintShop = FPrintShop;
            ExportYearPDF(target, context, FPages, progress);
            break;
        }
        case TYearJobKind::Jpg: ExportYearJPG(FTarget, context, FPages, progress); break;
        case TYearJobKind::Print: {
            // The printer object belongs to this thread: made, used and freed here.
            const std::unique_ptr<QPrinter> printer = MakePrinter(FTarget);
            PrintYear(*printer, context, FPages, progress);
            break;
        }
        }
        // A cancel that came after the last page began found nothing left to
        // stop: everything is written, and saying otherwise would mislead.
    } catch (const TJobCancelled &) {
        result = TYearJobResult::Cancelled;
    } catch (...) {
        result = TYearJobResult::Failed;
        error = MessageOf(std::current_exception());
    }
    QMetaObject::invokeMethod(this, [this, result, error] { Done(result, error); }, Qt::QueuedConnection);
}

void TYearJob::Done(TYearJobResult result, const QString &error)
{
    if (FThread.joinable())
        FThread.join();
    FError = error;
    emit Finished(result, error);
}
