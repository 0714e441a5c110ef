#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

/// The desktop's own colour dialog, used by the designer when the user turned
/// the program's colour chooser off. Nothing when cancelled.
std::optional<QColor> PromptSystemColor(QWidget *parent, const QColor &initial);

using TSystemColorHandler = std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;

/// Installs a handler (tests) and returns the one it replaces (empty: the
/// desktop's dialog).
TSystemColorHandler SetSystemColorHandler(TSystemColorHandler handler);
