#pragma once

#include <QString>

class TSQLiteDatabase;

/// The last year an iCalendar file of ours carries: calendar programs and
/// libical take no date after 3000, and an all-day event ends the day after
/// its start; later ones are neither written nor read.
constexpr int LastCalendarYear = 2999;

/// What an export wrote.
struct TExportResult
{
    int Written = 0; ///< appointments written as events
    int Skipped = 0; ///< rows whose stored date does not read
    int TooLate = 0; ///< rows dated after LastCalendarYear, not written
};

/// Writes every appointment of tab_termine into one iCalendar file that
/// calendar programs and phones import: all-day events, the yearly ones
/// repeating every year. Inactive appointments and colours travel along in
/// properties of the program's own, so that an import brings them back.
/// The file is replaced only when it was written completely. Raises
/// ELumistoError with a German message naming the file.
TExportResult ExportTermineIcs(TSQLiteDatabase &db, const QString &fileName);
