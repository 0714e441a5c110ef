#pragma once

#include "Output_Shell.h"
#include "TestRecorders.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

/// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Records what would have been opened on the desktop ("open PATH", "explore PATH").
class TShellRecorder
{
public:
    TShellRecorder()
    {
        FPrevious = SetShellOpenHandler([this](const QString &path, TShellVerb verb) {
            Opened.append((verb == TShellVerb::Open ? QStringLiteral("open ") : QStringLiteral("explore ")) + path);
        });
    }
    ~TShellRecorder() { SetShellOpenHandler(FPrevious); }
    TShellRecorder(const TShellRecorder &) = delete;
    TShellRecorder &operator=(const TShellRecorder &) = delete;

    QStringList Opened;

private:
    TShellOpenHandler FPrevious;
};
