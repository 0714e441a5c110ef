#pragma once

#include <QByteArray>
#include <QString>

/// Text in the database is stored in the Windows-1252 code page, byte by
/// byte, although the engine takes the bytes for UTF-8: files written by the
/// earlier Windows program must read back unchanged.

/// The text as Windows-1252 bytes; a character the code page cannot hold
/// becomes one "?".
QByteArray ToWindows1252(const QString &text);

/// Windows-1252 bytes as text. The five bytes the code page leaves undefined
/// map to the control characters of the same number, as on Windows.
QString FromWindows1252(const char *bytes, qsizetype length);
QString FromWindows1252(const QByteArray &bytes);
