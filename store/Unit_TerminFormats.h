#pragma once

#include "Unit_TerminImport.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// The readers behind ReadTerminFile. Each fills the preview's candidates
/// with Datum, Original, Einmal, Aktiv and Farbe, marks the entries it cannot
/// take with a Reason, and counts entries without a date. Anlass is made
/// afterwards from Original.

/// One logical line of a calendar or address book file: folded lines joined.
struct TContentLine
{
    int Number = 0; ///< line of the file where it begins, from 1
    QByteArray Text;
};

/// Splits at CR LF, LF or CR and joins folded lines (those beginning with a
/// blank or a tab). With softBreaks, a quoted-printable value ending in "="
/// also goes on in the next line, as vCard 2.1 writes it.
QList<TContentLine> UnfoldLines(const QByteArray &bytes, bool softBreaks);

/// Reads the address book's cards from its logical lines.
void ReadVCards(const QList<TContentLine> &lines, TImportPreview &preview);

/// Reads the calendar's events (UTF-8 text) through libical. Raises
/// ELumistoError with the German text of what is wrong (without file name)
/// when libical finds no calendar in it.
void ReadICalendar(const QByteArray &utf8, const QTimeZone &zone, TImportPreview &preview);

/// Why a date after LastCalendarYear is not taken.
QString LateDateReason();
