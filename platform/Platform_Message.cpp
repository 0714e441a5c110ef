#include "Platform_Message.h"

#include <QTextStream>
#include <utility>

namespace {
TMessageBoxHandler &Handler()
{
    static TMessageBoxHandler handler;
    return handler;
}
} // namespace

TModalResult ShowMessageBox(const QString &text, TMsgDlgType type, int sound,
                            TMsgButtons buttons, int helpContext)
{
    if (const TMessageBoxHandler &handler = Handler())
        return handler(text, type, sound, buttons, helpContext);
    QTextStream err(stderr);
    err << text << Qt::endl;
    // Nobody to ask: a question is not answered Yes on anyone's behalf, so
    // nothing is overwritten, deleted or opened.
    switch (buttons) {
    case TMsgButtons::YesNo: return TModalResult::No;
    case TMsgButtons::YesNoCancel: return TModalResult::Cancel;
    case TMsgButtons::OK: break;
    }
    return TModalResult::OK;
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
