#pragma once

#include <QtGlobal>

/// True when `bytes` more of address space can be had now. Libraries that do
/// not check their allocations (libical, Qt's replay of a recorded page) end
/// the program when a memory limit (ulimit -v) stops them halfway; asked
/// first, the program can refuse with a message instead. Without a limit the
/// system promises memory freely and this is true.
bool HasMemoryRoom(qint64 bytes);
