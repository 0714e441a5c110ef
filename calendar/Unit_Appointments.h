#pragma once

#include "Unit_Var.h"

#include <QList>

/// One entry of a sheet's appointment list: the listed text
/// ("dd.mm. Anlass") and the appointment it stands for.
struct TAppointmentEntry
{
    QString Text;
    TTerminData Data;
    bool Yearly = false; ///< recurs every year (Data.Einmal stays unfilled)
};

using TAppointmentList = QList<TAppointmentEntry>;

/// Where a sheet's appointments come from. The store implements it over the
/// database; without one a sheet has no appointments.
class TAppointmentSource
{
public:
    virtual ~TAppointmentSource() = default;

    /// The active appointments of month 1..12 of the year, at most five, in
    /// the order they are listed. May raise ELumistoError (database errors).
    virtual TAppointmentList LoadMonthAppointments(int month, int year) const = 0;
};

/// The year a birthday without known year is stored with; it shows no age.
constexpr int NoYearMarker = 1604;

/// The age a yearly appointment stored for that date reaches in the sheet's
/// year; 0 when there is none to show (the marker year, or a stored year not
/// before the sheet's).
int AppointmentAge(const QDate &stored, int sheetYear);

/// The entry's listed text; with ages shown, a yearly one gets " (age)".
QString AppointmentListText(const TAppointmentEntry &entry, int sheetYear, bool showAges);

/// The day an appointment stored for that date falls on in the sheet's year:
/// the same day and month, but 29 February on 28 February in a year without it.
QDate ListedDate(const QDate &stored, int sheetYear);

/// The first entry of the list that falls on that day of the sheet's year,
/// or nullptr. Entries whose date does not read as "dd.MM.yyyy" are skipped.
const TAppointmentEntry *FindAppointment(const TAppointmentList &list, int month, int day, int year);
