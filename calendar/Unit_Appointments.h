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

/// The first entry of the list on that month and day, or nullptr. Entries
/// whose date does not read as "dd.MM.yyyy" are skipped.
const TAppointmentEntry *FindAppointment(const TAppointmentList &list, int month, int day);
