#include "Unit_DatabaseAppointmentSource.h"

#include "Unit_DbValues.h"
#include "Unit_SQLiteDatabase.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int MaxListed = 5;

// Read as the day form first, then as the stored form.
QDate ReadTerminDate(const QString &text)
{
    const QDate date = TextToDate(text);
    return date.isValid() ? date : SqlToDate(text);
}

} // namespace

TDatabaseAppointmentSource::TDatabaseAppointmentSource(TSQLiteDatabase &db)
    : FDatabase(db)
{
}

TAppointmentList TDatabaseAppointmentSource::LoadMonthAppointments(int month, int year) const
{
    TAppointmentList list;
    if (!FDatabase.TableExists(u"tab_termine"_s))
        return list;

    TSQLiteTable rows = FDatabase.GetTable(JoinStatement({
        u"SELECT Termin_ID"_s, u",Datum"_s, u",strftime('%m-%d',Datum) Tag"_s, u",Anlass"_s,
        u",Einmal"_s, u",Aktiv"_s, u",Farbe"_s, u"FROM tab_termine"_s, u"WHERE Aktiv=1"_s,
        u"ORDER BY Tag"_s}));
    if (rows.Count() == 0)
        return list;

    const int idField = rows.GetFieldIndex(u"Termin_ID"_s);
    const int dateField = rows.GetFieldIndex(u"Datum"_s);
    const int textField = rows.GetFieldIndex(u"Anlass"_s);
    const int onceField = rows.GetFieldIndex(u"Einmal"_s);
    const int colorField = rows.GetFieldIndex(u"Farbe"_s);
    for (; !rows.Eof() && list.size() < MaxListed; rows.Next()) {
        const QDate date = ReadTerminDate(rows.FieldAsString(dateField));
        if (!date.isValid())
            continue;
        const bool once = FieldToFlag(rows.FieldAsString(onceField));
        if (date.month() != month || (once && date.year() != year))
            continue;

        const QString colorText = TrimControls(rows.FieldAsString(colorField));
        TAppointmentEntry entry;
        entry.Data.Termin_ID = rows.FieldAsString(idField);
        entry.Data.Datum = DateToText(date);
        entry.Data.Anlass = rows.FieldAsString(textField);
        entry.Data.Farbe = TryStringToColor(colorText.isEmpty() ? DefaultTerminColorText : colorText)
                               .value_or(DefaultTerminColor);
        entry.Text = ListedDate(date, year).toString(u"dd.MM."_s) + u' ' + entry.Data.Anlass;
        entry.Yearly = !once;
        list.append(entry);
    }
    return list;
}
