#include "Platform_Folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {
const QString ProgramName = QStringLiteral("Nox Lumisto");

QString WithSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString SubFolder(QStandardPaths::StandardLocation location)
{
    const QString base = QStandardPaths::writableLocation(location);
    return WithSlash(base) + ProgramName + u'/';
}
} // namespace

QString SettingsFolder()
{
    return SubFolder(QStandardPaths::GenericConfigLocation);
}

QString DataFolder()
{
    return SubFolder(QStandardPaths::DocumentsLocation);
}

QString ProgramFolder()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}
