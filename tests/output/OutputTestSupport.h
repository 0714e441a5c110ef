#pragma once

#include "FileBytes.h"
#include "Output_Shell.h"
#include "TestRecorders.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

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
