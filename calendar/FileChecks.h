#pragma once

#include <QString>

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
