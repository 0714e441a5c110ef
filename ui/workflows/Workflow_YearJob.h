#pragma once

#include "Output_PrintShop.h"
#include "Output_YearPages.h"
#include "Platform_Threads.h"
#include "RenderContext.h"
#include "Unit_Appointments.h"
#include "Unit_Var.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

/// The appointments of some months, read once on the window thread (the
/// database belongs to it) and then handed to any thread. A month whose
/// reading failed raises that error when a page asks for it.
class TPreloadedAppointments : public TAppointmentSource
{
public:
    TPreloadedAppointments(const TAppointmentSource *source, const QList<TYearPage> &pages);
    TAppointmentList LoadMonthAppointments(int month, int year) const override;

private:
    struct TMonth
    {
        TAppointmentList List;
        std::optional<QString> Error;
    };
    QHash<int, TMonth> FMonths;
};

/// A copy of what the year's pages are drawn from, so the work can go on
/// while the window's design record changes.
struct TYearSnapshot
{
    TDesignData Design;
    TProgramOptions Options;
    std::shared_ptr<const TPreloadedAppointments> Appointments;

    TYearSnapshot(const TRenderContext &context, const QList<TYearPage> &pages);
    TRenderContext Context() const { return {Design, Options, Appointments.get()}; }
};

/// Size of a month tile's preview: the page scaled by 1/12.4.
inline constexpr QSize TilePreviewSize{200, 283};

/// The preview of a month tile: the sheet drawn at photo scale 3 and shrunk
/// to 200 x 283 as the page would be. Raises ELumistoError as the renderer
/// does.
QImage RenderTilePreview(const TRenderContext &context, const TYearPage &page);

/// Draws tile previews on up to two threads, one task per page, from a copy
/// of the context taken when they are queued, and hands each picture to the
/// queue's caller on the window thread as it comes. Deleting the queue drops
/// the pages still waiting and waits for those being drawn, so no picture
/// arrives after it.
class TTilePreviewQueue : public QObject
{
    Q_OBJECT

public:
    /// index: the place of the page in the list handed to Draw; error empty,
    /// or the German message of a page that failed, with a null image.
    using TDone = std::function<void(int index, const QImage &preview, const QString &error)>;

    explicit TTilePreviewQueue(QObject *parent = nullptr);
    ~TTilePreviewQueue() override;
    TTilePreviewQueue(const TTilePreviewQueue &) = delete;
    TTilePreviewQueue &operator=(const TTilePreviewQueue &) = delete;

    /// Queues the pages; done is called once per page, in the order they
    /// are finished. Reads the months' appointments here, on the window thread.
    void Draw(const TRenderContext &context, const QList<TYearPage> &pages, const TDone &done);

private:
    std::shared_ptr<std::atomic<bool>> FDropped = std::make_shared<std::atomic<bool>>(false);
    // The machine's two cores; the window thread stays free for the user.
    TStartedPool FPool{2};
};

/// What a year job makes.
enum class TYearJobKind { Pdf, Jpg, Print };

/// How a year job ended.
enum class TYearJobResult { Done, Cancelled, Failed };

/// The year export or print on a thread of its own, so the window keeps
/// running: PageStarted(n) before each page, Finished once at the end, on
/// the window thread. Cancel() stops it at the next page: a PDF is then not
/// written at all and the JPG files stay as they were; a print job gets the
/// pages made so far. Deleting a running job cancels it and waits for it.
class TYearJob : public QObject
{
    Q_OBJECT

public:
    /// target: the PDF file, the JPG folder or the printer's name.
    TYearJob(TYearJobKind kind, const QString &target, const TRenderContext &context, const QList<TYearPage> &pages,
             QObject *parent = nullptr);
    ~TYearJob() override;

    /// Starts the thread; false, with the reason in ErrorText(), when it
    /// could not be started.
    bool Start();
    void Cancel() { FCancel = true; }
    bool IsRunning() const { return FThread.joinable(); }
    QString ErrorText() const { return FError; }
    /// Makes a PDF job write the PDF for the print shop; call before Start.
    void SetPrintShop(const std::optional<TPrintShopOptions> &printShop) { FPrintShop = printShop; }
    TYearJobKind Kind() const { return FKind; }
    QString Target() const { return FTarget; }

signals:
    void PageStarted(int page);
    void Finished(TYearJobResult result, const QString &error);

private:
    void Run();
    void Done(TYearJobResult result, const QString &error);

    const TYearJobKind FKind;
    const QString FTarget;
    const TYearSnapshot FSnapshot;
    const QList<TYearPage> FPages;
    std::optional<TPrintShopOptions> FPrintShop;
    std::atomic<bool> FCancel{false};
    QString FError;
    std::thread FThread;
};
