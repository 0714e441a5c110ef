#include "Output_YearPages.h"

#include "LumistoError.h"
#include "Output_Formats.h"
#include "Unit_Appointments.h"
#include "Unit_MonthSheet.h"
#include "Unit_Var.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Two pages at once keep both cores busy; more would only add memory
// (each worker holds a page raster and a decoded photo).
constexpr int MaxRenderThreads = 2;

/// The appointments of the year's months, read on the calling thread before
/// the workers start, since the database connection belongs to that thread.
/// A month whose reading failed raises that error when a page asks for it,
/// so the error still belongs to that page.
class TLoadedAppointments : public TAppointmentSource
{
public:
    TLoadedAppointments(const TAppointmentSource &source, const QList<TYearPage> &pages)
    {
        for (const TYearPage &page : pages) {
            const int key = Key(page.Month, page.Year);
            if (FMonths.contains(key))
                continue;
            TMonth month;
            try {
                month.List = source.LoadMonthAppointments(page.Month, page.Year);
            } catch (const ELumistoError &e) {
                month.Error = e.Message();
            } catch (const std::exception &e) {
                month.Error = QString::fromUtf8(e.what());
            }
            FMonths.insert(key, month);
        }
    }

    TAppointmentList LoadMonthAppointments(int month, int year) const override
    {
        const auto it = FMonths.constFind(Key(month, year));
        if (it == FMonths.constEnd())
            return {};
        if (it->Error)
            throw ELumistoError(*it->Error);
        return it->List;
    }

private:
    struct TMonth
    {
        TAppointmentList List;
        std::optional<QString> Error;
    };
    static int Key(int month, int year) { return year * 16 + month; }
    QHash<int, TMonth> FMonths;
};

struct TPageSlot
{
    bool Done = false;
    QByteArray Jpeg;
    std::exception_ptr Error;
};

/// Pages claimed in order by the workers; finished pages wait in their slot.
class TPagePipeline
{
public:
    TPagePipeline(const TRenderContext &context, const QList<TYearPage> &pages, int threads)
        : FContext(context), FPages(pages), FSlots(size_t(pages.size()))
    {
        // A thread that cannot be started must not leave the ones that did
        // unjoined: they go on with the work, or all is given up.
        try {
            for (int t = 0; t < threads; ++t)
                FWorkers.emplace_back([this] { Work(); });
        } catch (const std::system_error &) {
            if (FWorkers.empty())
                throw ELumistoError(u"Zu wenig Arbeitsspeicher: Die Seiten können nicht erstellt werden, kein Arbeitsthread startet."_s);
        }
    }

    ~TPagePipeline()
    {
        FStop = true;
        for (std::thread &worker : FWorkers)
            worker.join();
    }

    TPagePipeline(const TPagePipeline &) = delete;
    TPagePipeline &operator=(const TPagePipeline &) = delete;

    /// Waits for page index; raises its error. The bytes are moved out.
    QByteArray Take(int index)
    {
        std::unique_lock lock(FMutex);
        TPageSlot &slot = FSlots[size_t(index)];
        FDone.wait(lock, [&slot] { return slot.Done; });
        if (slot.Error)
            std::rethrow_exception(slot.Error);
        return std::exchange(slot.Jpeg, QByteArray());
    }

private:
    void Work()
    {
        QImage raster;
        for (;;) {
            // Stop before claiming: a claimed page is always finished, so the
            // pages before a failed one are all there and Take never waits in vain.
            if (FStop)
                return;
            const int index = FNext++;
            if (index >= FPages.size())
                return;
            TPageSlot result;
            try {
                // Every background mode paints the whole page; only an unknown
                // one would leave the previous month showing through.
                const bool backgroundCovers = FContext.Design.BackMode >= 0 && FContext.Design.BackMode <= 3;
                if (raster.isNull())
                    raster = NewPageRaster();
                else if (!backgroundCovers)
                    raster.fill(Qt::white);
                const TYearPage &page = FPages.at(index);
                {
                    QPainter painter(&raster);
                    DrawMonthSheet(painter, FContext, page.FileName, page.Month, page.Year, page.Text, 0);
                }
                result.Jpeg = EncodeJpeg(raster);
            } catch (...) {
                result.Error = std::current_exception();
                // Pages before this one are already claimed; later ones are not needed.
                FStop = true;
            }
            {
                std::lock_guard lock(FMutex);
                TPageSlot &slot = FSlots[size_t(index)];
                slot = std::move(result);
                slot.Done = true;
            }
            FDone.notify_all();
        }
    }

    const TRenderContext &FContext;
    const QList<TYearPage> &FPages;
    std::vector<TPageSlot> FSlots;
    std::mutex FMutex;
    std::condition_variable FDone;
    std::atomic<int> FNext{0};
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FWorkers;
};

} // namespace

QList<TYearPage> PeriodPages(const TCalendarPeriod &period, const QStringList &photos, const QStringList &captions)
{
    QList<TYearPage> pages;
    for (int i = 0; i < period.Months(); ++i)
        pages.append({photos.value(i), period.MonthOf(i), period.YearOf(i), captions.value(i)});
    return pages;
}

QString PdfPageImageName(const QList<TYearPage> &pages, int index)
{
    const TYearPage &page = pages.at(index);
    const auto sameMonth = [&page](const TYearPage &other) { return other.Month == page.Month; };
    if (std::count_if(pages.cbegin(), pages.cend(), sameMonth) == 1)
        return MonthName(page.Month);
    return u"%1 %2"_s.arg(MonthName(page.Month)).arg(page.Year);
}

QImage NewPageRaster()
{
    QImage raster(PageWidth, PageHeight, QImage::Format_RGB32);
    if (raster.isNull())
        throw ELumistoError(u"Zu wenig Arbeitsspeicher für die Seite (2480 x 3508 Pixel)."_s);
    raster.setDotsPerMeterX(PixelsPerCm * 100);
    raster.setDotsPerMeterY(PixelsPerCm * 100);
    raster.fill(Qt::white);
    return raster;
}

void RenderYearJpegs(const TRenderContext &context, const QList<TYearPage> &pages, const TPageProgress &progress,
                     const std::function<void(int page, const QByteArray &jpeg)> &consume, int threads)
{
    if (pages.isEmpty())
        return;
    std::optional<TLoadedAppointments> appointments;
    if (context.Appointments)
        appointments.emplace(*context.Appointments, pages);
    const TRenderContext workerContext{context.Design, context.Options,
                                       appointments ? &*appointments : nullptr};

    if (threads <= 0)
        threads = std::min(QThread::idealThreadCount(), MaxRenderThreads);
    threads = std::clamp(threads, 1, int(pages.size()));

    TPagePipeline pipeline(workerContext, pages, threads);
    for (int i = 0; i < pages.size(); ++i) {
        if (progress)
            progress(i + 1);
        const QByteArray jpeg = pipeline.Take(i);
        consume(i + 1, jpeg);
    }
}
