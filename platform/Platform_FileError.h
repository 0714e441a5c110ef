#pragma once

#include <QString>

/// What was being done with a file when it failed.
enum class TFileAction { Read, Write };

/// The German reason why the file at path could not be read or written, one
/// a user can act on: the folder does not exist, the path is a folder, no
/// permission, the disk is full, the file system is read-only. It is found
/// from the file system as it is now and from the system's own reason
/// (Qt's errorString(), the English text of an errno); that text is never
/// repeated. bytesNeeded, when known, tells a full disk from other failures
/// after the partly written file is gone.
QString FileErrorReason(const QString &path, TFileAction action, const QString &systemReason = QString(),
                        qint64 bytesNeeded = 0);

/// "Die Datei "path" konnte nicht geschrieben (gelesen) werden: <reason>."
QString FileErrorMessage(const QString &path, TFileAction action, const QString &systemReason = QString(),
                         qint64 bytesNeeded = 0);

/// The reason for an errno value, about the file at path.
QString FileErrorReasonForErrno(const QString &path, TFileAction action, int osError);

/// The German reason why the folder (and its missing parents) could not be
/// created: a part of the path is a file, no permission in the nearest
/// existing folder, a read-only file system.
QString FolderErrorReason(const QString &folder);

/// The German reason for a failure that concerns no file of its own (the
/// standard output, a pipe), from the system's own English text; empty when
/// the text is none the program knows.
QString SystemErrorReason(const QString &systemReason);
