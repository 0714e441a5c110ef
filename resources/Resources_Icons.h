#pragma once

#include <QIcon>
#include <QString>

/// The program's own drawing of icon `name` (":/icons/<name>", with its @2x
/// picture for high-density screens). Null when there is no such icon.
QIcon OwnIcon(const QString &name);

/// Icon `name` from the desktop's icon theme when the theme has it, else the
/// program's own drawing. Names are freedesktop icon names where one fits
/// (for example "document-save"), else the program's own ("lumisto-...").
QIcon LumistoIcon(const QString &name);
