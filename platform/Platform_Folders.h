#pragma once

#include <QString>

/// The user's settings folder: the XDG configuration home + "Nox Lumisto/".
/// Empty when the system names none.
QString SettingsFolder();

/// The user's data folder: the documents folder + "Nox Lumisto/".
QString DataFolder();

/// The folder of the running program, with a trailing slash.
QString ProgramFolder();
