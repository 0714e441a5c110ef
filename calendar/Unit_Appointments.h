#pragma once

#include "Unit_Var.h"

#include <QList>

/// One entry of a sheet's appointment list: the listed text
/// ("dd.mm. Anlass") and the appointment it stands for.
struct TAppointmentEntry
{
    QString Text;
    TTerminData Data;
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

/// The first entry of the list on that month and day, or nullptr. Entries
/// whose date does not read as "dd.MM.yyyy" are skipped.
const TAppointmentEntry *FindAppointment(const TAppointmentList &list, int month, int day);
