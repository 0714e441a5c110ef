#include "Unit_StoreProjekte.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_projekte"_s;
const QString IdColumn = u"Projekt_ID"_s;

/// The months a project without a period holds: January to December.
constexpr int PlainMonths = 12;

QString PeriodLine(const TCalendarPeriod &period)
{
    return u"Zeitraum: %1/%2, %3 Monate"_s.arg(period.FirstMonth(), 2, 10, QChar(u'0'))
        .arg(period.FirstYear(), 4, 10, QChar(u'0'))
        .arg(period.Months());
}

std::optional<TCalendarPeriod> ParsePeriodLine(const QString &line)
{
    static const QRegularExpression pattern(u"^Zeitraum: (\\d{2})/(\\d{4}), (\\d{2}) Monate$"_s);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return TCalendarPeriod::Make(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

int MonthCount(const TProjektData &projekt)
{
    return projekt.Period ? projekt.Period->Months() : PlainMonths;
}
} // namespace

QString ProjektFileList(const TProjektData &projekt)
{
    QStringList lines = CountedEntries(projekt.Datei, MonthCount(projekt));
    if (projekt.Period)
        lines.append(PeriodLine(*projekt.Period));
    return JoinLineList(lines);
}

QString ProjektCaptionList(const TProjektData &projekt)
{
    return JoinLineList(CountedEntries(projekt.Titel, MonthCount(projekt)));
}

void ReadProjektLists(const QString &files, const QString &captions, TProjektData &projekt)
{
    const QStringList fileLines = SplitLineList(files);
    projekt.Period.reset();
    // The period line comes after the months: never among the first twelve.
    for (qsizetype i = PlainMonths; i < fileLines.size() && !projekt.Period; ++i)
        projekt.Period = ParsePeriodLine(fileLines.at(i));
    projekt.Datei = CountedEntries(fileLines, MonthCount(projekt));
    projekt.Titel = CountedEntries(SplitLineList(captions), MonthCount(projekt));
}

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
    ReadProjektLists(row.FieldByName(u"Datei"_s), row.FieldByName(u"Titel"_s), projekt);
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
    const QString files = SqlQuote(ProjektFileList(projekt));
    const QString captions = SqlQuote(ProjektCaptionList(projekt));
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
