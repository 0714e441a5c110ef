/*
 * Binds a window's commands to QActions and their keys, and lets those keys win over focused
 * controls. AddWindowAction creates an action owned by the scope widget and hands its keys to
 * SetActionKeys; KeyWithAnyOf builds key lists with optional modifiers. KeepWindowKeys installs a
 * filter that, on each key, searches the window's child actions for an enabled window-wide one
 * with that key.
 */
#include "WindowActions.h"

#include "TVistaQuadButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace {
/// Lets a control's shortcut claim pass when an enabled window action owns the key.
class TWindowKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends ShortcutOverride to the focused widget before it matches shortcuts; a widget
        // that accepts it keeps the key.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The keypad flag is dropped so a number-pad key matches the plain key in a shortcut.
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        const QList<QAction *> actions = window->findChildren<QAction *>();
        for (const QAction *action : actions) {
            // Only Qt::WindowShortcut actions count; a WidgetShortcut action takes no key from the
            // control.
            if (action->isEnabled() && action->shortcutContext() == Qt::WindowShortcut
                && action->shortcuts().contains(pressed))
                // Handled but not accepted: the control leaves the key to the shortcut.
                return true;
        }
        return false;
    }
};
} // namespace

QList<QKeySequence> KeyWithAnyOf(QKeyCombination key, Qt::KeyboardModifiers optional)
{
    QList<Qt::KeyboardModifier> flags;
    for (const Qt::KeyboardModifier flag : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        if (optional.testFlag(flag))
            flags.append(flag);
    QList<QKeySequence> keys;
    // Each subset of the optional modifiers once: Ctrl+E with optional Shift gives Ctrl+E and
    // Ctrl+Shift+E; with Shift and Alt it gives four. Subset 0 comes first, so the bare key is the
    // action's primary shortcut.
    for (int subset = 0; subset < (1 << flags.size()); ++subset) {
        Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
        for (int i = 0; i < flags.size(); ++i)
            if (subset & (1 << i))
                modifiers |= flags.at(i);
        keys.append(QKeySequence(QKeyCombination(modifiers, key.key())));
    }
    return keys;
}

QAction *AddWindowAction(QWidget *scope, const QString &name, const QList<QKeySequence> &keys,
                         Qt::ShortcutContext context, std::function<void()> handler)
{
    auto *action = new QAction(scope);
    action->setObjectName(name);
    SetActionKeys(action, scope, keys, context);
    // scope is the connection's context, so the handler is dropped once scope is destroyed.
    QObject::connect(action, &QAction::triggered, scope, [handler = std::move(handler)] { handler(); });
    return action;
}

void SetActionKeys(QAction *action, QWidget *scope, const QList<QKeySequence> &keys, Qt::ShortcutContext context)
{
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    // An action's shortcut is live only once it is added to a widget; scope is where the context
    // applies.
    scope->addAction(action);
}

void TriggerOnClick(TVistaQuadButton *button, QAction *action)
{
    QObject::connect(button, &TVistaQuadButton::OnClick, action, &QAction::trigger);
}

void KeepWindowKeys(QWidget *control)
{
    // The filter is a child of the control and is destroyed with it.
    control->installEventFilter(new TWindowKeyFilter(control));
}
