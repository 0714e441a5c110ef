#include "CupsTestSupport.h"

#include "PdfInspect.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include <cups/cups.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {
QString LpstatOutput(const QStringList &arguments)
{
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, arguments);
    if (!lpstat.waitForFinished(10000))
        return {};
    return QString::fromUtf8(lpstat.readAllStandardOutput());
}

/// Waits until a complete PDF matching pattern is in the folder and ready()
/// says the job is done; the newest such PDF's path, or empty.
template <typename Ready>
QString WaitForPdf(const QString &folder, const QString &pattern, Ready ready)
{
    QDeadlineTimer deadline(std::chrono::minutes(4));
    while (!deadline.hasExpired()) {
        const QStringList files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Time);
        if (!files.isEmpty() && ready()) {
            const QString path = QDir(folder).filePath(files.first());
            if (InspectPdf(path).Valid)
                return path;
        }
        QThread::msleep(500);
    }
    return {};
}
} // namespace

TCupsQueue TCupsQueue::FromEnvironment()
{
    TCupsQueue queue;
    queue.Name = qEnvironmentVariable("LUMISTO_TEST_PRINTER", u"KalenderPDF"_s);
    queue.OutFolder = qEnvironmentVariable("LUMISTO_CUPS_PDF_DIR", QDir::homePath() + u"/PDF"_s);
    queue.SchedulerRunning = LpstatOutput({u"-r"_s}).contains(u"is running"_s);
    return queue;
}

QString TCupsQueue::Problem(bool &skip) const
{
    skip = false;
    if (!SchedulerRunning && qEnvironmentVariableIsSet("LUMISTO_TEST_PRINTER"))
        return u"scripts/with-cups.sh ran the tests, but no CUPS scheduler is reachable."_s;
    if (!SchedulerRunning) {
        skip = true;
        return u"No CUPS scheduler is reachable (lpstat -r); run the tests through scripts/with-cups.sh."_s;
    }
    if (QPrinterInfo::printerInfo(Name).isNull())
        return u"CUPS runs but has no queue \"%1\"; scripts/with-cups.sh adds it."_s.arg(Name);
    return {};
}

QList<TCupsJob> CupsJobs(const QString &queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<TCupsJob> result;
    for (int i = 0; i < count; ++i)
        result.append({jobs[i].id, QString::fromLocal8Bit(jobs[i].title)});
    cupsFreeJobs(count, jobs);
    return result;
}

int NewestCupsJob(const QString &queue)
{
    int newest = 0;
    for (const TCupsJob &job : CupsJobs(queue))
        newest = qMax(newest, job.Id);
    return newest;
}

QString WaitForCupsPdf(const TCupsQueue &queue, const QString &token)
{
    return WaitForPdf(queue.OutFolder, u"*"_s + token + u"*.pdf"_s,
                      [&queue] { return LpstatOutput({u"-o"_s, queue.Name}).trimmed().isEmpty(); });
}

QString JobPdf(const TCupsQueue &queue, int id)
{
    if (LpstatOutput({u"-o"_s, queue.Name}).contains(u"%1-%2 "_s.arg(queue.Name).arg(id)))
        return {};
    const QStringList files = QDir(queue.OutFolder).entryList({u"*-job_%1.pdf"_s.arg(id)}, QDir::Files);
    if (files.isEmpty())
        return {};
    const QString path = QDir(queue.OutFolder).filePath(files.first());
    return InspectPdf(path).Valid ? path : QString();
}

bool Lpadmin(const QStringList &arguments)
{
    QProcess lpadmin;
    lpadmin.start(u"lpadmin"_s, arguments);
    return lpadmin.waitForFinished(30000) && lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0;
}

TTemporaryQueue::TTemporaryQueue(const QString &name) : Name(name)
{
    Ready = Lpadmin({u"-p"_s, name, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s, u"-m"_s, u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s,
                     u"-o"_s, u"PageSize=A4"_s});
}

TTemporaryQueue::~TTemporaryQueue()
{
    Lpadmin({u"-x"_s, Name});
}
