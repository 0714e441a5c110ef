#include "Unit_StoreArchive.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_archive"_s;
const QString IdColumn = u"Archiv_ID"_s;
} // namespace

QList<TArchivData> LoadArchivList(TSQLiteDatabase &db)
{
    QList<TArchivData> list;
    if (!db.TableExists(Table))
        return list;
    TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT Archiv_ID,Name FROM tab_archive"_s}));
    for (; !rows.Eof(); rows.Next())
        list.append({rows.FieldByName(IdColumn), rows.FieldByName(u"Name"_s)});
    return list;
}

void FreeArchivList(QList<TArchivData> &list)
{
    list.clear();
}

bool LoadArchivPictures(TSQLiteDatabase &db, QStringList &pictures, const QString &archivID)
{
    pictures.clear();
    if (!db.TableExists(Table))
        return false;
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_archive WHERE Archiv_ID="_s + SqlQuote(archivID)}));
    if (row.Count() == 0)
        return false;
    pictures = SplitLineList(row.FieldByName(u"Liste"_s));
    return true;
}

bool SaveArchivPictures(TSQLiteDatabase &db, const QString &name, const QStringList &pictures,
                        const QString &archivID)
{
    if (archivID.trimmed().isEmpty() || !db.TableExists(Table))
        return false;
    ExecWrite(db, {u"UPDATE tab_archive"_s, u"SET Name="_s + SqlQuote(name),
                   u",Liste="_s + SqlQuote(JoinLineList(pictures)),
                   u"WHERE Archiv_ID="_s + SqlQuote(archivID)});
    return true;
}

bool DeleteArchiv(TSQLiteDatabase &db, const QString &archivID)
{
    return DeleteByID(db, Table, IdColumn, archivID, IdColumn);
}

QString LoadArchivName(TSQLiteDatabase &db, const QString &archivID)
{
    if (!db.TableExists(Table))
        return QString();
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_archive WHERE Archiv_ID = "_s + SqlQuote(archivID)}));
    return row.Count() > 0 ? row.FieldByName(u"Name"_s) : QString();
}

bool SaveArchivName(TSQLiteDatabase &db, QString &archivID, const QString &name)
{
    if (!db.TableExists(Table))
        return false;
    if (!archivID.isEmpty()) {
        ExecWrite(db, {u"UPDATE tab_archive"_s, u"SET Name="_s + SqlQuote(name),
                       u"WHERE Archiv_ID="_s + SqlQuote(archivID)});
        return true;
    }
    const QString id = NewIDOrMessage(db, u"AV"_s, Table, IdColumn, IdColumn);
    if (id.isEmpty())
        return false;
    ExecWrite(db, {u"INSERT INTO tab_archive ("_s, IdColumn, u",Name"_s, u",Liste"_s, u")"_s,
                   u"VALUES ("_s, SqlQuote(id), u","_s + SqlQuote(name), u","_s + SqlQuote(QString()),
                   u");"_s});
    archivID = id;
    return true;
}
