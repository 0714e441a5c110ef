#include "Unit_Appointments.h"

#include <QDate>

const TAppointmentEntry *FindAppointment(const TAppointmentList &list, int month, int day)
{
    for (const TAppointmentEntry &entry : list) {
        const QDate date = QDate::fromString(entry.Data.Datum, QStringLiteral("dd.MM.yyyy"));
        if (date.isValid() && date.month() == month && date.day() == day)
            return &entry;
    }
    return nullptr;
}
