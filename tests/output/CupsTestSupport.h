#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The cups-pdf test queue: its name, the folder its PDFs land in, and
/// whether a scheduler answers. scripts/with-cups.sh sets the first two.
struct TCupsQueue
{
    QString Name;
    QString OutFolder;
    bool SchedulerRunning = false;

    static TCupsQueue FromEnvironment();

    /// Empty when the queue can print; else why not. Skip says the tests may
    /// skip (no scheduler and with-cups.sh did not promise one).
    QString Problem(bool &skip) const;
};

/// Skips without a scheduler unless with-cups.sh promised one; a scheduler
/// without the test queue is a fault of the setup.
#define REQUIRE_CUPS_QUEUE(queue)                                                                            \
    do {                                                                                                     \
        bool skipCups = false;                                                                               \
        const QString cupsProblem = (queue).Problem(skipCups);                                               \
        if (skipCups)                                                                                        \
            QSKIP(qPrintable(cupsProblem));                                                                  \
        if (!cupsProblem.isEmpty())                                                                          \
            QFAIL(qPrintable(cupsProblem));                                                                  \
    } while (false)

/// A job CUPS knows, finished ones included.
struct TCupsJob
{
    int Id = 0;
    QString Title;
};

QList<TCupsJob> CupsJobs(const QString &queue);

/// The highest job number the queue has given so far (0: none).
int NewestCupsJob(const QString &queue);

/// Waits until cups-pdf has written a complete PDF whose name holds token and
/// the queue is empty; the PDF's path or empty after the deadline.
QString WaitForCupsPdf(const TCupsQueue &queue, const QString &token);

/// The complete PDF cups-pdf wrote for job id ("...-job_<id>.pdf") once the
/// job is done; empty while it is not there (yet, or any more).
QString JobPdf(const TCupsQueue &queue, int id);

/// Runs lpadmin; whether it succeeded.
bool Lpadmin(const QStringList &arguments);

/// A cups-pdf queue of a test alone, removed again at the end of the scope.
class TTemporaryQueue
{
public:
    explicit TTemporaryQueue(const QString &name);
    ~TTemporaryQueue();
    TTemporaryQueue(const TTemporaryQueue &) = delete;
    TTemporaryQueue &operator=(const TTemporaryQueue &) = delete;

    const QString Name;
    bool Ready = false;
};
