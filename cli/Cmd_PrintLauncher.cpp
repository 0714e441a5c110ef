// "lumisto-cli print" runs in a program of its own, lumisto-cli-print, the
// only one linked with the printing library: Qt PrintSupport brings
// QtWidgets, which the other commands never load.
#include "CliSupport.h"
#include "Commands.h"
#include "Platform_FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

int RunPrint(const QStringList &arguments)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(u"lumisto-cli-print"_s);
    QList<QByteArray> encoded{QFile::encodeName(program), QByteArrayLiteral("print")};
    for (const QString &argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(argv.front(), argv.data());
    // Only reached when the program could not be started.
    const int error = errno;
    QString reason = FileErrorReasonForErrno(program, TFileAction::Read, error);
    if (reason.isEmpty())
        reason = u"Systemfehler %1"_s.arg(error);
    PrintError(u"Das Druckprogramm \"%1\" kann nicht gestartet werden: %2."_s.arg(QDir::toNativeSeparators(program),
                                                                                   reason));
    return ExitFailure;
}
