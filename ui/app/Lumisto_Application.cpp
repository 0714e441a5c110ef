/*
 * Keeps the program running when an exception escapes an event handler. notify wraps every event
 * delivery in a catch-all. On an error it names the action with EventActionName, takes the message
 * from ErrorText, logs it and shows an error box, then reports the event as unhandled.
 * EventActionName looks first at the event, then at the kind of widget or action that received it,
 * and cleans captions with Readable; KeyName writes key presses with German modifier names.
 */
#include "Lumisto_Application.h"

#include "LumistoError.h"
#include "Platform_Message.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace {
// A caption as the user reads it: without the mnemonic's "&" and the key hint in brackets.
QString Readable(QString text)
{
    // Strips a bracketed key hint such as " (Strg+S)" together with the spaces before it.
    text.remove(QRegularExpression(u"\\s*\\(Strg\\+[^)]*\\)"_s));
    // A doubled "&&" is parked as \x01 so that removing the single mnemonic & keeps it: "Drag &&
    // Drop" becomes "Drag & Drop", and "&Speichern" becomes "Speichern".
    return text.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&').trimmed();
}

QString KeyName(const QKeyEvent *key)
{
    // The keypad flag is dropped, so a numpad key is named like the same key on the main block.
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    return QKeySequence(combination)
        .toString(QKeySequence::PortableText)
        .replace(u"Ctrl+"_s, u"Strg+"_s)
        .replace(u"Shift+"_s, u"Umschalt+"_s)
        .replace(u"Del"_s, u"Entf"_s);
}

// The error's own German text where the program wrote one.
QString ErrorText()
{
    // Rethrows the exception being handled so it can be sorted by type, which means this must only
    // be called inside a catch block; bad_alloc is caught before std::exception, from which it
    // derives.
    try {
        throw;
    } catch (const ELumistoError &error) {
        return error.Message();
    } catch (const std::bad_alloc &) {
        return u"Zu wenig Arbeitsspeicher."_s;
    } catch (const std::exception &error) {
        return u"Interner Fehler (%1)."_s.arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return u"Unbekannter interner Fehler."_s;
    }
}
} // namespace

TLumistoApplication::TLumistoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TLumistoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString message = u"\"%1\" wurde wegen eines Fehlers abgebrochen:\n\n%2\n\nNox Lumisto läuft weiter."_s
                                    .arg(EventActionName(receiver, event), ErrorText());
        qCritical("%s", qUtf8Printable(message));
        ShowMessageBox(message, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
    }
    // Reached only after an error; false tells Qt the event was not handled.
    return false;
}

QString EventActionName(QObject *receiver, const QEvent *event)
{
    // Key events are named by their key first, since a key press often goes to a menu or button
    // that would otherwise lend it its caption.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return u"Taste "_s + KeyName(static_cast<const QKeyEvent *>(event));
    if (const auto *menu = qobject_cast<QMenu *>(receiver); menu && menu->activeAction())
        return Readable(menu->activeAction()->text());
    // Tool buttons are checked before QAbstractButton, from which they derive, because their
    // caption may live only in the default action.
    if (const auto *tool = qobject_cast<QToolButton *>(receiver); tool && tool->defaultAction())
        return Readable(tool->defaultAction()->text());
    if (const auto *button = qobject_cast<QAbstractButton *>(receiver); button && !button->text().isEmpty())
        return Readable(button->text());
    if (const auto *action = qobject_cast<QAction *>(receiver))
        return Readable(action->text());
    if (const auto *widget = qobject_cast<QWidget *>(receiver)) {
        // The program's own buttons carry their caption as a property.
        const QString caption = widget->property("Caption").toString();
        if (!caption.isEmpty())
            return Readable(caption);
        if (!widget->toolTip().isEmpty())
            return Readable(widget->toolTip());
        if (!widget->window()->windowTitle().isEmpty())
            return u"Fenster %1"_s.arg(widget->window()->windowTitle());
    }
    // Fallback for a receiver that has no caption, tooltip or window title to name it by.
    return u"Programmablauf"_s;
}
