#pragma once

#include <QString>
#include <functional>

/// How the desktop shows an exported result: a file opened in its program,
/// or a folder in the file manager.
enum class TShellVerb { Open, Explore };

/// Opens a file or folder with the desktop. Goes through a replaceable
/// handler so tests and the command line never start other programs.
void ShellOpen(const QString &path, TShellVerb verb);

using TShellOpenHandler = std::function<void(const QString &path, TShellVerb verb)>;

/// Installs a handler and returns the one it replaces (empty for the desktop).
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler);
