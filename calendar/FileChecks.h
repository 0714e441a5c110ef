#pragma once

#include <QString>
#include <QStringList>

/// Whether path names a regular file, directly or through symbolic links.
/// Folders, devices, FIFOs and sockets are not: reading a FIFO blocks until
/// someone writes, a device may never end, and replacing one destroys it.
bool IsRegularFile(const QString &path);

/// Whether path names something that exists (after following links) and is
/// not a regular file: what an output must never replace.
bool IsSpecialFile(const QString &path);

/// Whether both paths name the same existing file, whatever the spelling:
/// relative or absolute, through symbolic links or hard links.
bool IsSameFile(const QString &a, const QString &b);

/// Raises ELumistoError, before anything is written, when an output is one
/// of the inputs (the same file under any name: links included) or two
/// outputs are the same file. Empty inputs are left out.
void RefuseOutputsOverInputs(const QStringList &outputs, const QStringList &inputs);
