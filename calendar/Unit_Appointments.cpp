#include "Unit_Appointments.h"

#include <QDate>

QDate ListedDate(const QDate &stored, int sheetYear)
{
    if (!stored.isValid())
        return stored;
    const QDate same(sheetYear, stored.month(), stored.day());
    return same.isValid() ? same : QDate(sheetYear, stored.month(), stored.daysInMonth() - 1);
}

const TAppointmentEntry *FindAppointment(const TAppointmentList &list, int month, int day, int year)
{
    for (const TAppointmentEntry &entry : list) {
        const QDate date = ListedDate(QDate::fromString(entry.Data.Datum, QStringLiteral("dd.MM.yyyy")), year);
        if (date.isValid() && date.month() == month && date.day() == day)
            return &entry;
    }
    return nullptr;
}

int AppointmentAge(const QDate &stored, int sheetYear)
{
    if (!stored.isValid() || stored.year() == NoYearMarker || stored.year() >= sheetYear)
        return 0;
    return sheetYear - stored.year();
}

QString AppointmentListText(const TAppointmentEntry &entry, int sheetYear, bool showAges)
{
    if (!showAges || !entry.Yearly)
        return entry.Text;
    const int age = AppointmentAge(QDate::fromString(entry.Data.Datum, QStringLiteral("dd.MM.yyyy")), sheetYear);
    return age > 0 ? entry.Text + QStringLiteral(" (%1)").arg(age) : entry.Text;
}
