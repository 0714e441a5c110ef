#pragma once

#include <QString>

class TSQLiteDatabase;

/// What an export wrote.
struct TExportResult
{
    int Written = 0; ///< appointments written as events
    int Skipped = 0; ///< rows whose stored date does not read
};

/// Writes every appointment of tab_termine into one iCalendar file that
/// calendar programs and phones import: all-day events, the yearly ones
/// repeating every year. Inactive appointments and colours travel along in
/// properties of the program's own, so that an import brings them back.
/// The file is replaced only when it was written completely. Raises
/// ELumistoError with a German message naming the file.
TExportResult ExportTermineIcs(TSQLiteDatabase &db, const QString &fileName);
