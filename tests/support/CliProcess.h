#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What a run of lumisto-cli gave: exit status (-1 when it crashed or hung),
/// standard output and standard error.
struct TCliRun
{
    int Status = -1;
    QString Out;
    QString Err;
};

/// How a run is set up beyond its arguments.
struct TCliRunSetup
{
    int TimeoutMs = 600000;   ///< a run that takes longer counts as hung
    QString StandardOutputFile; ///< standard output goes there instead of a pipe
    bool CloseStandardOutput = false; ///< standard output closed, as "cmd >&-"
};

/// Runs the built lumisto-cli as a user would, with home (settings, documents,
/// database) in the given folder, never the real user's.
inline TCliRun RunLumistoCli(const QStringList &arguments, const QString &home, const TCliRunSetup &setup = {})
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Dokumente"));
    cli.setProcessEnvironment(env);
    if (!setup.StandardOutputFile.isEmpty())
        cli.setStandardOutputFile(setup.StandardOutputFile);
    const QString program = QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli");
    if (setup.CloseStandardOutput)
        cli.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"), program} + arguments);
    else
        cli.start(program, arguments);
    if (!cli.waitForFinished(setup.TimeoutMs)) {
        cli.kill();
        cli.waitForFinished();
        return {};
    }
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}
