#pragma once

#include "Unit_DbValues.h"
#include "Unit_Var.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

class TSQLiteDatabase;

/// Appointments taken over from the files other programs keep: calendars
/// (.ics, as Thunderbird, Evolution, Nextcloud, Google and Outlook export
/// them) and address books (.vcf, vCard 2.1, 3.0 and 4.0, whose birthdays
/// become yearly appointments).
///
/// A dialog works in two steps: PreviewTerminImport reads the file and says
/// for every entry whether it would be taken and why not; the user may then
/// untick entries (Take); WriteTerminImport stores the ticked ones, all in
/// one transaction.

/// What kind of file was read; found from its content, not its name.
enum class TImportFormat { ICalendar, VCard };

/// One entry of the file, as it would become a row of tab_termine.
struct TImportCandidate
{
    QDate Datum;        ///< the date to store; a birthday without year has NoYearMarker
    QString Anlass;     ///< the occasion as it will be stored (Windows-1252, at most 100 characters)
    QString Original;   ///< the occasion as the file gives it, before any change
    bool Einmal = false;
    bool Aktiv = true;
    TColor Farbe = DefaultTerminColor;
    bool CanTake = true;  ///< false: the entry cannot be stored (see Reason)
    bool Take = true;     ///< whether it is to be stored; starts as CanTake, the user may untick it
    QString Reason;     ///< why it cannot be taken, German ("bereits vorhanden"); empty otherwise
    QString Note;       ///< what was changed to store it ("gekürzt"), German; may be empty
};

/// What a file holds, entry by entry, in the order of the file.
struct TImportPreview
{
    QString FileName;
    TImportFormat Format = TImportFormat::ICalendar;
    QList<TImportCandidate> Candidates;
    /// Entries without any date, not listed: contacts without birthday,
    /// to-dos and journal entries of a calendar.
    int WithoutDate = 0;

    int TakeCount() const;  ///< candidates that CanTake and Take
    int SkipCount() const;  ///< all other candidates
};

/// What a write did.
struct TImportResult
{
    int Taken = 0;        ///< rows written
    int Skipped = 0;      ///< candidates not written: not takeable, unticked, or present meanwhile
    QStringList TerminIDs; ///< the identifiers of the rows written, in the order of the file
};

/// Reads the file without looking at the database. Times of day are turned
/// into dates of the given zone. Raises ELumistoError with a German message
/// naming the file when it cannot be read, is neither calendar nor address
/// book, or is broken (an entry begun and never ended, and the like).
TImportPreview ReadTerminFile(const QString &fileName, const QTimeZone &zone = QTimeZone::systemTimeZone());

/// Marks the candidates that are already in tab_termine (same date and
/// occasion) or earlier in the same file as not takeable. Database errors
/// are raised.
void MarkDuplicates(TSQLiteDatabase &db, TImportPreview &preview);

/// ReadTerminFile and MarkDuplicates: the list a dialog shows before anything
/// is written.
TImportPreview PreviewTerminImport(TSQLiteDatabase &db, const QString &fileName,
                                   const QTimeZone &zone = QTimeZone::systemTimeZone());

/// Writes every candidate that CanTake and Take, in one transaction: all or
/// nothing. A candidate that is in the table by now (same date and occasion)
/// is skipped, so a preview written twice doubles nothing. Raises
/// ELumistoError with a German message naming the file when the write fails;
/// the table is then as it was.
TImportResult WriteTerminImport(TSQLiteDatabase &db, const TImportPreview &preview);

/// An occasion as the database can keep it: line breaks and runs of blanks
/// made one blank, characters Windows-1252 cannot hold replaced by close ones
/// (accents dropped, Cyrillic and Greek spelt in Latin letters, symbols
/// without a near form left out), then cut to maxLength characters.
struct TOccasionText
{
    QString Text;
    bool Replaced = false; ///< a character was replaced or left out
    bool Cut = false;      ///< the text was longer than maxLength
};
TOccasionText Windows1252Occasion(const QString &text, int maxLength = 100);
