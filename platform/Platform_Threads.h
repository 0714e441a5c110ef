#pragma once

#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

/// Starts every thread of Qt's global pool now and keeps them for the life
/// of the program. Qt scales and converts large pictures on that pool and
/// waits forever for a pool thread that could not be started (as happens when
/// memory is short); with all its threads already running, the pool never
/// starts another one later. Returns false when a thread cannot be started:
/// the pool is then unusable, and the program must end without waiting for it
/// (as Qt's own shutdown would).
bool StartPoolThreads();

/// The same for a pool of the program's own.
bool StartPoolThreads(QThreadPool &pool);

/// True for Qt's note that a thread could not be started.
bool IsThreadStartFailure(const QString &message);

/// Ends the program at once, the message on standard error and status 2.
/// After a thread did not start, Qt would wait for it, at work and again
/// when the program ends.
[[noreturn]] void EndWithoutThreads(const char *message);

/// A pool for work handed off by a window. Its threads are all started at the
/// first piece of work and kept; when one cannot be started (memory short),
/// the work is done on the calling thread instead, where a plain pool would
/// wait forever for the thread that never came. Waits for its work when it
/// goes.
class TStartedPool
{
public:
    explicit TStartedPool(int threads);
    ~TStartedPool();
    TStartedPool(const TStartedPool &) = delete;
    TStartedPool &operator=(const TStartedPool &) = delete;

    void Start(const std::function<void()> &work);
    /// Drops the work that has not begun.
    void Clear();
    void WaitForDone();

private:
    // A pool one of whose threads did not start can never be waited for (Qt
    // counts that thread as busy for ever): it is let go, not destroyed.
    std::unique_ptr<QThreadPool> FPool = std::make_unique<QThreadPool>();
    bool FStarted = false;
};
