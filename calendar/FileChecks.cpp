#include "FileChecks.h"

#include <QFile>

#include <sys/stat.h>

namespace {
// stat() follows symbolic links, so a link is judged by what it points to.
bool StatOf(const QString &path, struct stat &info)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
}
} // namespace

bool IsRegularFile(const QString &path)
{
    struct stat info {};
    return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool IsSpecialFile(const QString &path)
{
    struct stat info {};
    return StatOf(path, info) && !S_ISREG(info.st_mode);
}

bool IsSameFile(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return StatOf(a, first) && StatOf(b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
