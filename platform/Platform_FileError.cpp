#include "Platform_FileError.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The errno values a user meets on files; Qt's texts for them are the C
// library's English ones.
constexpr std::array<int, 15> KnownErrors = {ENOSPC, EDQUOT, EROFS, EACCES,      EPERM, EISDIR, ENOENT, EMFILE, ENFILE,
                                             ENOTDIR, EFBIG, ENAMETOOLONG, EBADF, EPIPE, EIO};

int ErrnoOfText(const QString &systemReason)
{
    if (systemReason.isEmpty())
        return 0;
    // Qt's own texts for some of them, whatever the system's language.
    static const QList<QPair<QString, int>> qtTexts{{u"No space left on device"_s, ENOSPC},
                                                    {u"Permission denied"_s, EACCES},
                                                    {u"No such file or directory"_s, ENOENT},
                                                    {u"Read-only file system"_s, EROFS}};
    for (const auto &[text, code] : qtTexts)
        if (systemReason.compare(text, Qt::CaseInsensitive) == 0)
            return code;
    for (const int code : KnownErrors) {
        if (systemReason.compare(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive) == 0)
            return code;
    }
    return 0;
}

// Checked with the rights the process works with (effective user).
bool Allowed(const QString &path, int mode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

QString NoPermission(const QString &path, TFileAction action, const QString &folder)
{
    if (action == TFileAction::Read)
        return u"keine Berechtigung, die Datei \"%1\" zu lesen"_s.arg(Native(path));
    if (QFileInfo::exists(path) && !Allowed(path, W_OK))
        return u"keine Berechtigung, die Datei \"%1\" zu ändern"_s.arg(Native(path));
    return u"keine Berechtigung, im Ordner \"%1\" zu schreiben"_s.arg(Native(folder));
}

QString DiskFull(const QString &folder)
{
    return u"der Datenträger mit dem Ordner \"%1\" ist voll"_s.arg(Native(folder));
}

QString TooManyOpenFiles()
{
    return u"das Programm hat zu viele offene Dateien"_s;
}

QString ReadOnlyFileSystem(const QString &folder)
{
    return u"der Ordner \"%1\" liegt auf einem schreibgeschützten Dateisystem"_s.arg(Native(folder));
}
} // namespace

QString FileErrorReasonForErrno(const QString &path, TFileAction action, int osError)
{
    const QString folder = QFileInfo(path).absolutePath();
    switch (osError) {
    case ENOSPC:
    case EDQUOT: return DiskFull(folder);
    case EROFS: return ReadOnlyFileSystem(folder);
    case EACCES:
    case EPERM: return NoPermission(path, action, folder);
    case EISDIR: return u"\"%1\" ist ein Ordner, keine Datei"_s.arg(Native(path));
    case ENOENT:
        if (action == TFileAction::Read)
            return u"die Datei \"%1\" existiert nicht"_s.arg(Native(path));
        // Folders such as /proc exist but take no new files.
        if (QFileInfo(folder).isDir())
            return u"im Ordner \"%1\" können keine Dateien angelegt werden"_s.arg(Native(folder));
        return u"der Ordner \"%1\" existiert nicht"_s.arg(Native(folder));
    case ENOTDIR: return u"ein Teil des Pfades \"%1\" ist kein Ordner"_s.arg(Native(path));
    case EFBIG: return u"die Datei \"%1\" wird zu groß für das Dateisystem"_s.arg(Native(path));
    case ENAMETOOLONG: return u"der Pfad \"%1\" ist zu lang"_s.arg(Native(path));
    case EMFILE:
    case ENFILE: return TooManyOpenFiles();
    default: break;
    }
    return QString();
}

QString FileErrorReason(const QString &path, TFileAction action, const QString &systemReason,
                        qint64 bytesNeeded)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QFileInfo folderInfo(folder);
    if (info.isDir())
        return u"\"%1\" ist ein Ordner, keine Datei"_s.arg(Native(path));
    if (!folderInfo.exists())
        return u"der Ordner \"%1\" existiert nicht"_s.arg(Native(folder));
    if (!folderInfo.isDir())
        return u"\"%1\" ist kein Ordner"_s.arg(Native(folder));
    if (action == TFileAction::Read && !info.exists())
        return u"die Datei \"%1\" existiert nicht"_s.arg(Native(path));

    const QString known = FileErrorReasonForErrno(path, action, ErrnoOfText(systemReason));
    if (!known.isEmpty())
        return known;

    const QByteArray folderBytes = QFile::encodeName(folder);
    struct statvfs fs {};
    const bool haveFs = ::statvfs(folderBytes.constData(), &fs) == 0;
    if (action == TFileAction::Write) {
        if (haveFs && (fs.f_flag & ST_RDONLY))
            return ReadOnlyFileSystem(folder);
        if (!Allowed(folder, W_OK | X_OK) || (info.exists() && !Allowed(path, W_OK)))
            return NoPermission(path, action, folder);
        if (haveFs && qint64(fs.f_bavail) * qint64(fs.f_frsize) < qMax<qint64>(bytesNeeded, 1))
            return DiskFull(folder);
    } else if (!Allowed(path, R_OK)) {
        return NoPermission(path, action, folder);
    }
    return u"unbekannter Fehler des Dateisystems"_s;
}

QString FileErrorMessage(const QString &path, TFileAction action, const QString &systemReason,
                         qint64 bytesNeeded)
{
    const QString verb = action == TFileAction::Read ? u"gelesen"_s : u"geschrieben"_s;
    return u"Die Datei \"%1\" konnte nicht %2 werden: %3."_s.arg(
        Native(path), verb, FileErrorReason(path, action, systemReason, bytesNeeded));
}

QString FolderErrorReason(const QString &folder)
{
    // The first missing folder is the one that could not be made inside its
    // existing parent.
    QString missing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (QString parent = QFileInfo(missing).absolutePath(); !QFileInfo::exists(parent) && parent != missing;
         parent = QFileInfo(missing).absolutePath())
        missing = parent;
    if (QFileInfo(missing).exists() && !QFileInfo(missing).isDir())
        return u"\"%1\" ist eine Datei, kein Ordner"_s.arg(Native(missing));
    return FileErrorReason(missing, TFileAction::Write);
}

QString SystemErrorReason(const QString &systemReason)
{
    switch (ErrnoOfText(systemReason)) {
    case ENOSPC:
    case EDQUOT: return u"der Datenträger ist voll"_s;
    case EROFS: return u"das Dateisystem ist schreibgeschützt"_s;
    case EACCES:
    case EPERM: return u"keine Berechtigung"_s;
    case EBADF: return u"die Ausgabe ist geschlossen"_s;
    case EPIPE: return u"der Empfänger hat die Ausgabe geschlossen"_s;
    case EIO: return u"Ein-/Ausgabefehler des Geräts"_s;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles();
    default: return QString();
    }
}
