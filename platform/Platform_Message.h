#pragma once

#include <QString>
#include <functional>

/// Kind of message box.
enum class TMsgDlgType { Warning, Error, Information, Confirmation };

/// Buttons offered.
enum class TMsgButtons { OK, YesNo, YesNoCancel };

/// Button the user pressed.
enum class TModalResult { OK, Yes, No, Cancel };

/// Sound kinds: 0 information, 1 question, 2 warning, 3 error.
enum TMsgSound { SoundInformation = 0, SoundQuestion = 1, SoundWarning = 2, SoundError = 3 };

/// Every message of the program goes through here. Without a window (the
/// command line, the tests) the text goes to standard error and the answer is
/// OK, No to a question, or Cancel when it can be cancelled. The GUI installs a handler that shows a modal dialog; tests
/// install a recorder that answers with a chosen button.
TModalResult ShowMessageBox(const QString &text, TMsgDlgType type, int sound,
                            TMsgButtons buttons, int helpContext = 0);

using TMessageBoxHandler = std::function<TModalResult(
    const QString &text, TMsgDlgType type, int sound, TMsgButtons buttons, int helpContext)>;

/// Installs a handler and returns the one it replaces (empty for the default).
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
