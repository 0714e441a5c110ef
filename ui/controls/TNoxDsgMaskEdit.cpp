#include "TNoxDsgMaskEdit.h"

#include "Platform_Message.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

TNoxDsgMaskEdit::TNoxDsgMaskEdit(QWidget *parent)
    : TNoxDsgEdit(parent)
{
}

bool TNoxDsgMaskEdit::ValidateEdit()
{
    if (inputMask().isEmpty() || hasAcceptableInput())
        return true;
    clear();
    setModified(false);
    if (FShowError)
        ShowMessageBox(u"Falsche Eingabe!"_s, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    return false;
}

void TNoxDsgMaskEdit::focusOutEvent(QFocusEvent *event)
{
    // Only what the user typed is checked; a field filled from code stays as it is.
    // The edit's own menu or another window taking the focus is no leaving.
    const bool leaving = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (leaving && isModified())
        ValidateEdit();
    TNoxDsgEdit::focusOutEvent(event);
}

void TNoxDsgMaskEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isModified())
        ValidateEdit();
    TNoxDsgEdit::keyPressEvent(event);
}
