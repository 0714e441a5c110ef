#pragma once

#include <QString>

/// Starts every thread of Qt's global pool now and keeps them for the life
/// of the program. Qt scales and converts large pictures on that pool and
/// waits forever for a pool thread that could not be started (as happens when
/// memory is short); with all its threads already running, the pool never
/// starts another one later. Returns false when a thread cannot be started:
/// the pool is then unusable, and the program must end without waiting for it
/// (as Qt's own shutdown would).
bool StartPoolThreads();

/// True for Qt's note that a thread could not be started.
bool IsThreadStartFailure(const QString &message);
