#pragma once

#include "Unit_Var.h"

#include <QList>
#include <QString>

class TSQLiteDatabase;

/// Every appointment in the order of its stored date, as the appointment
/// list shows them: Termin_ID, Datum as "dd.MM.yyyy" (empty when the stored
/// date does not read), Anlass, Einmal and Aktiv. Farbe is not read.
QList<TTerminData> LoadTermineList(TSQLiteDatabase &db);

/// Which flag of the appointment list a click toggles.
enum class TTerminFlag { Einmal, Aktiv };

/// Sets the flag of one appointment, in its own transaction. Database errors
/// are rolled back and raised.
void SetTerminFlag(TSQLiteDatabase &db, const QString &terminID, TTerminFlag flag, bool value);

/// False after a message when the identifier is blank, or when the delete
/// failed (rolled back, no message). A missing table counts as done.
bool DeleteTermin(TSQLiteDatabase &db, const QString &terminID);

/// Reads one appointment for the edit dialog: Datum as "dd.MM.yyyy" or empty,
/// Farbe as stored or the default colour when blank or unreadable. False when
/// the table or the row is missing.
bool LoadTermin(TSQLiteDatabase &db, const QString &terminID, TTerminData &termin);

/// Overwrites the appointment of Termin_ID or, when that is empty, adds a new
/// one and sets Termin_ID. Datum is "dd.MM.yyyy". False when nothing was
/// written: table missing, no identifier to be had, a date that does not
/// read. Database errors are rolled back and raised.
bool SaveTermin(TSQLiteDatabase &db, TTerminData &termin);
