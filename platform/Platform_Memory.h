#pragma once

#include <QtGlobal>

/// True when `bytes` more of address space can be had now. Libraries that do
/// not check their allocations (libical, Qt's replay of a recorded page) end
/// the program when a memory limit (ulimit -v) stops them halfway; asked
/// first, the program can refuse with a message instead. Without a limit the
/// system promises memory freely and this is true.
bool HasMemoryRoom(qint64 bytes);

/// Lets all threads share at most `arenas` allocation arenas. The C library
/// gives each thread that allocates an arena of its own and reserves 64 MB of
/// address space for each: under a memory limit a dozen threads (the window
/// system's, D-Bus, the picture pools) use up the limit before a page is
/// drawn. Called first thing in main().
void LimitAllocationArenas(int arenas);
