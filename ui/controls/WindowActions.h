#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TVistaQuadButton;

/// One key with every combination of the optional modifiers added, for
/// commands that act whatever else is held ("Ctrl+E, also with Shift").
QList<QKeySequence> KeyWithAnyOf(QKeyCombination key, Qt::KeyboardModifiers optional);

/// A command of a window as one action: its keys act anywhere in scope's
/// window (Qt::WindowShortcut) or while scope has the focus
/// (Qt::WidgetShortcut); buttons and menus trigger the same action.
QAction *AddWindowAction(QWidget *scope, const QString &name, const QList<QKeySequence> &keys,
                         Qt::ShortcutContext context, std::function<void()> handler);

/// Gives an action its keys, active in scope as the context says.
void SetActionKeys(QAction *action, QWidget *scope, const QList<QKeySequence> &keys, Qt::ShortcutContext context);

/// A click on the button triggers the action.
void TriggerOnClick(TVistaQuadButton *button, QAction *action);

/// The window's keys win over the keys a control claims for itself: a text
/// field's editing keys (some desktops move to the line's end with Ctrl+E),
/// a focused button's Enter.
void KeepWindowKeys(QWidget *control);
