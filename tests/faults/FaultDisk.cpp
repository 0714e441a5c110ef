#include "FaultDisk.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

namespace {
bool Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

const QString FillerName = QStringLiteral(".filler");
} // namespace

TFaultDisk::TFaultDisk(int kilobytes)
{
    FMounted = FFolder.isValid()
               && Run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                QStringLiteral("size=%1k,mode=0777").arg(kilobytes),
                                                QStringLiteral("tmpfs"), FFolder.path()});
}

TFaultDisk::~TFaultDisk()
{
    if (FMounted)
        Run(QStringLiteral("umount"), {QStringLiteral("-l"), FFolder.path()});
}

void TFaultDisk::Fill()
{
    QFile filler(FilePath(FillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last bytes a block did not take.
    while (filler.write("x", 1) == 1) {
    }
}

void TFaultDisk::Unfill()
{
    QFile::remove(FilePath(FillerName));
}

bool TFaultDisk::SetReadOnly(bool readOnly)
{
    return Run(QStringLiteral("mount"), {QStringLiteral("-o"),
                                         readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"),
                                         FFolder.path()});
}
