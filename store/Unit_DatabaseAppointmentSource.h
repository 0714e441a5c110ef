#pragma once

#include "Unit_Appointments.h"

class TSQLiteDatabase;

/// A sheet's appointments from the table tab_termine of a database.
class TDatabaseAppointmentSource : public TAppointmentSource
{
public:
    explicit TDatabaseAppointmentSource(TSQLiteDatabase &db);

    /// The first five active appointments of the month, by day. A missing
    /// table gives none; a row whose date does not read is skipped, and one
    /// whose colour does not read takes the default appointment colour.
    /// Database errors are raised.
    TAppointmentList LoadMonthAppointments(int month, int year) const override;

private:
    TSQLiteDatabase &FDatabase;
};
