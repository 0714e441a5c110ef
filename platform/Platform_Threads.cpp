#include "Platform_Threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::atomic<bool> StartFailed{false};
QtMessageHandler OtherNotes = nullptr;

// Qt notes a thread that did not start only in its log, on the thread that
// tried: it is caught here while the pool's threads are started.
void WatchThreadStarts(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (IsThreadStartFailure(message))
        StartFailed = true;
    else if (OtherNotes)
        OtherNotes(type, context, message);
}

// Each task holds its thread until all have begun, so that every task gets a
// thread of its own. Shared: the tasks may still be leaving when the caller
// has returned.
struct TStartLatch
{
    QSemaphore Started;
    QSemaphore Go;
};
} // namespace

bool IsThreadStartFailure(const QString &message)
{
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void EndWithoutThreads(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(nullptr);
    std::_Exit(2);
}

bool StartPoolThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    return pool && StartPoolThreads(*pool);
}

bool StartPoolThreads(QThreadPool &pool)
{
    pool.setExpiryTimeout(-1);
    const auto latch = std::make_shared<TStartLatch>();
    StartFailed = false;
    OtherNotes = qInstallMessageHandler(WatchThreadStarts);
    int launched = 0;
    while (launched < pool.maxThreadCount() && !StartFailed) {
        pool.start([latch] {
            latch->Started.release();
            latch->Go.acquire();
        });
        ++launched;
    }
    qInstallMessageHandler(OtherNotes);
    const bool started = !StartFailed;
    // The task of a thread that did not start never runs: only wait for all
    // when all started.
    if (started)
        latch->Started.acquire(launched);
    latch->Go.release(launched);
    return started;
}

TStartedPool::TStartedPool(int threads)
{
    FPool->setMaxThreadCount(qMax(1, threads));
}

TStartedPool::~TStartedPool()
{
    WaitForDone();
}

void TStartedPool::Clear()
{
    if (FPool)
        FPool->clear();
}

void TStartedPool::WaitForDone()
{
    if (FPool)
        FPool->waitForDone();
}

void TStartedPool::Start(const std::function<void()> &work)
{
    if (FPool && !FStarted) {
        FStarted = StartPoolThreads(*FPool);
        if (!FStarted)
            (void)FPool.release();
    }
    if (FPool)
        FPool->start(work);
    else
        work();
}
