#include "Output_Shell.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {
TShellOpenHandler &Handler()
{
    static TShellOpenHandler handler;
    return handler;
}
} // namespace

void ShellOpen(const QString &path, TShellVerb verb)
{
    if (const TShellOpenHandler &handler = Handler()) {
        handler(path, verb);
        return;
    }
    // A folder URL opens the file manager; a file URL the file's program.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
