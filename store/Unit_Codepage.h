#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

/// A text as the code page can keep it: each character it lacks becomes its
/// nearest form (accents dropped, Ł as L, Cyrillic and Greek spelt in Latin
/// letters, a few symbols as their look-alikes), or is left out when it has
/// none (an emoji).
struct TWindows1252Text
{
    QString Text;         ///< the text as it will be stored
    QStringList Replaced; ///< each replaced character once, as "Ł → L"
    QStringList Refused;  ///< each character left out once
};
TWindows1252Text NearestWindows1252(const QString &text);
