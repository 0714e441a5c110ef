#pragma once

#include "Platform_Message.h"

#include <QList>
#include <QStringList>

/// Records every message box instead of showing it. Questions are answered
/// from Answers in order, then with Answer; plain boxes with OK.
class TMessageRecorder
{
public:
    explicit TMessageRecorder(TModalResult answer = TModalResult::OK) : Answer(answer)
    {
        FPrevious = SetMessageBoxHandler([this](const QString &text, TMsgDlgType, int, TMsgButtons buttons, int) {
            Texts.append(text);
            if (buttons == TMsgButtons::OK)
                return TModalResult::OK;
            return Answers.isEmpty() ? Answer : Answers.takeFirst();
        });
    }
    ~TMessageRecorder() { SetMessageBoxHandler(FPrevious); }
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    QStringList Texts;
    QList<TModalResult> Answers;
    TModalResult Answer;

private:
    TMessageBoxHandler FPrevious;
};
