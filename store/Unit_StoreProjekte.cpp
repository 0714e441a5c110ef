#include "Unit_StoreProjekte.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_projekte"_s;
const QString IdColumn = u"Projekt_ID"_s;
} // namespace

QList<TProjektListEntry> LoadProjektList(TSQLiteDatabase &db, TProjektMode mode)
{
    const bool cover = mode == TProjektMode::PM_COVER;
    const QString table = cover ? u"tab_cover"_s : Table;
    const QString idColumn = cover ? u"Cover_ID"_s : IdColumn;
    QList<TProjektListEntry> list;
    if (!db.TableExists(table))
        return list;
    TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT * FROM "_s + table}));
    for (; !rows.Eof(); rows.Next())
        list.append({rows.FieldByName(idColumn), rows.FieldByName(u"Name"_s)});
    return list;
}

void FreeProjektList(QList<TProjektListEntry> &list)
{
    list.clear();
}

bool DeleteProjekt(TSQLiteDatabase &db, TProjektMode mode, const QString &id)
{
    if (mode == TProjektMode::PM_COVER)
        return DeleteByID(db, u"tab_cover"_s, u"Cover_ID"_s, id, IdColumn);
    return DeleteByID(db, Table, IdColumn, id, IdColumn);
}

bool LoadProjekt(TSQLiteDatabase &db, const QString &projektID, TProjektData &projekt)
{
    if (!db.TableExists(Table))
        return false;
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_projekte WHERE Projekt_ID="_s + SqlQuote(projektID)}));
    if (row.Count() == 0)
        return false;
    projekt.Projekt_ID = row.FieldByName(IdColumn);
    projekt.Name = row.FieldByName(u"Name"_s);
    projekt.Datei = TwelveEntries(SplitLineList(row.FieldByName(u"Datei"_s)));
    projekt.Titel = TwelveEntries(SplitLineList(row.FieldByName(u"Titel"_s)));
    return true;
}

bool FindProjekt(TSQLiteDatabase &db, const QString &nameOrID, TProjektData &projekt)
{
    if (LoadProjekt(db, nameOrID, projekt))
        return true;
    for (const TProjektListEntry &entry : LoadProjektList(db, TProjektMode::PM_CALENDAR)) {
        if (entry.Name == nameOrID)
            return LoadProjekt(db, entry.ID, projekt);
    }
    return false;
}

bool SaveProjekt(TSQLiteDatabase &db, TProjektData &projekt)
{
    if ((projekt.Projekt_ID.trimmed().isEmpty() && projekt.Name.trimmed().isEmpty())
        || !db.TableExists(Table))
        return false;
    const QString files = SqlQuote(JoinLineList(TwelveEntries(projekt.Datei)));
    const QString captions = SqlQuote(JoinLineList(TwelveEntries(projekt.Titel)));
    if (!projekt.Projekt_ID.isEmpty()) {
        ExecWrite(db, {u"UPDATE tab_projekte"_s, u"SET Datei="_s + files, u",Titel="_s + captions,
                       u"WHERE Projekt_ID="_s + SqlQuote(projekt.Projekt_ID)});
        return true;
    }
    const QString id = NewIDOrMessage(db, u"PR"_s, Table, IdColumn, IdColumn);
    if (id.isEmpty())
        return false;
    ExecWrite(db, {u"INSERT INTO tab_projekte ("_s, IdColumn, u",Name"_s, u",Datei"_s, u",Titel"_s,
                   u")"_s, u"VALUES ("_s, SqlQuote(id), u","_s + SqlQuote(projekt.Name),
                   u","_s + files, u","_s + captions, u");"_s});
    projekt.Projekt_ID = id;
    return true;
}
