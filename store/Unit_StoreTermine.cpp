#include "Unit_StoreTermine.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_termine"_s;
const QString IdColumn = u"Termin_ID"_s;

QString StoredDateAsText(const QString &stored)
{
    const QDate date = SqlToDate(stored);
    return date.isValid() ? DateToText(date) : QString();
}
} // namespace

QList<TTerminData> LoadTermineList(TSQLiteDatabase &db)
{
    QList<TTerminData> list;
    if (!db.TableExists(Table))
        return list;
    TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT Termin_ID"_s, u",Datum"_s, u",Anlass"_s,
                                                   u",Einmal"_s, u",Aktiv"_s, u"FROM tab_termine"_s,
                                                   u"ORDER BY Datum"_s}));
    for (; !rows.Eof(); rows.Next()) {
        TTerminData termin;
        termin.Termin_ID = rows.FieldByName(IdColumn);
        termin.Datum = StoredDateAsText(rows.FieldByName(u"Datum"_s));
        termin.Anlass = rows.FieldByName(u"Anlass"_s);
        termin.Einmal = FieldToFlag(rows.FieldByName(u"Einmal"_s));
        termin.Aktiv = FieldToFlag(rows.FieldByName(u"Aktiv"_s));
        list.append(termin);
    }
    return list;
}

void SetTerminFlag(TSQLiteDatabase &db, const QString &terminID, TTerminFlag flag, bool value)
{
    const QString column = flag == TTerminFlag::Einmal ? u"SET Einmal="_s : u"SET Aktiv="_s;
    ExecWrite(db, {u"UPDATE tab_termine"_s, column + FlagToSql(value),
                   u"WHERE Termin_ID="_s + SqlQuote(terminID)});
}

bool DeleteTermin(TSQLiteDatabase &db, const QString &terminID)
{
    return DeleteByID(db, Table, IdColumn, terminID, IdColumn);
}

bool LoadTermin(TSQLiteDatabase &db, const QString &terminID, TTerminData &termin)
{
    if (!db.TableExists(Table))
        return false;
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_termine WHERE Termin_ID = "_s + SqlQuote(terminID)}));
    if (row.Count() == 0)
        return false;
    termin.Termin_ID = row.FieldByName(IdColumn);
    termin.Datum = StoredDateAsText(row.FieldByName(u"Datum"_s));
    termin.Anlass = row.FieldByName(u"Anlass"_s);
    termin.Einmal = FieldToFlag(row.FieldByName(u"Einmal"_s));
    termin.Aktiv = FieldToFlag(row.FieldByName(u"Aktiv"_s));
    termin.Farbe = TryStringToColor(row.FieldByName(u"Farbe"_s).trimmed()).value_or(DefaultTerminColor);
    return true;
}

bool SaveTermin(TSQLiteDatabase &db, TTerminData &termin)
{
    const QDate date = TextToDate(termin.Datum);
    if (!date.isValid() || !db.TableExists(Table))
        return false;
    const QString values[] = {SqlQuote(DateToSql(date)), SqlQuote(termin.Anlass),
                              FlagToSql(termin.Einmal), FlagToSql(termin.Aktiv),
                              SqlQuote(ColorToString(termin.Farbe))};
    if (!termin.Termin_ID.isEmpty()) {
        ExecWrite(db, {u"UPDATE tab_termine"_s, u"SET Datum="_s + values[0], u",Anlass="_s + values[1],
                       u",Einmal="_s + values[2], u",Aktiv="_s + values[3], u",Farbe="_s + values[4],
                       u"WHERE Termin_ID="_s + SqlQuote(termin.Termin_ID)});
        return true;
    }
    const QString id = NewIDOrMessage(db, u"TM"_s, Table, IdColumn, IdColumn);
    if (id.isEmpty())
        return false;
    ExecWrite(db, {u"INSERT INTO tab_termine ("_s, IdColumn, u",Datum"_s, u",Anlass"_s, u",Einmal"_s,
                   u",Aktiv"_s, u",Farbe"_s, u")"_s, u"VALUES ("_s, SqlQuote(id), u","_s + values[0],
                   u","_s + values[1], u","_s + values[2], u","_s + values[3], u","_s + values[4],
                   u");"_s});
    termin.Termin_ID = id;
    return true;
}
