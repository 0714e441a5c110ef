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

/// Runs the built lumisto-cli as a user would, with home (settings, documents,
/// database) in the given folder, never the real user's.
inline TCliRun RunLumistoCli(const QStringList &arguments, const QString &home)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Dokumente"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(LUMISTO_BINARY_DIR "/cli/lumisto-cli"), arguments);
    if (!cli.waitForFinished(600000))
        return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}
