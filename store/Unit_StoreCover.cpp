#include "Unit_StoreCover.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"
#include "Unit_StoreProjekte.h"

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_cover"_s;
const QString IdColumn = u"Cover_ID"_s;
} // namespace

std::optional<TCoverRead> LoadCover(TSQLiteDatabase &db, const QString &coverID)
{
    if (!db.TableExists(Table))
        return std::nullopt;
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_cover WHERE Cover_ID="_s + SqlQuote(coverID)}));
    if (row.Count() == 0)
        return std::nullopt;
    TCoverRead read;
    read.FontColorText = row.FieldByName(u"FontColor"_s);
    const auto color = TryStringToColor(read.FontColorText);
    read.FontColorValid = color.has_value();
    TCoverRecord &cover = read.Cover;
    cover.Titel = row.FieldByName(u"Titel"_s);
    cover.Untertitel = row.FieldByName(u"Untertitel"_s);
    cover.FontName = row.FieldByName(u"FontName"_s);
    cover.FontColor = color.value_or(TColor(0));
    const int size = FieldToInt(row.FieldByName(u"FontSize"_s), 1);
    cover.FontSize = size >= 0 && size <= 2 ? size : 1;
    cover.Picture1 = row.FieldByName(u"Picture1"_s);
    cover.Picture2 = row.FieldByName(u"Picture2"_s);
    cover.Copyright = row.FieldByName(u"Copyright"_s);
    const int layout = FieldToInt(row.FieldByName(u"Layout"_s), 0);
    read.LayoutValid = layout >= 1 && layout <= 4;
    if (read.LayoutValid)
        cover.Layout = layout;
    return read;
}

std::optional<TCoverRead> FindCover(TSQLiteDatabase &db, const QString &nameOrID)
{
    if (auto read = LoadCover(db, nameOrID))
        return read;
    for (const TProjektListEntry &entry : LoadProjektList(db, TProjektMode::PM_COVER)) {
        if (entry.Name == nameOrID)
            return LoadCover(db, entry.ID);
    }
    return std::nullopt;
}

bool SaveCover(TSQLiteDatabase &db, QString &coverID, const QString &name,
               const TCoverRecord &cover)
{
    if ((coverID.trimmed().isEmpty() && name.trimmed().isEmpty()) || !db.TableExists(Table))
        return false;
    const QString values[] = {SqlQuote(cover.Titel), SqlQuote(cover.Untertitel),
                              SqlQuote(cover.FontName), SqlQuote(ColorToString(cover.FontColor)),
                              QString::number(cover.FontSize), SqlQuote(cover.Picture1),
                              SqlQuote(cover.Picture2), SqlQuote(cover.Copyright),
                              QString::number(cover.Layout)};
    const QString columns[] = {u"Titel"_s, u"Untertitel"_s, u"FontName"_s, u"FontColor"_s,
                               u"FontSize"_s, u"Picture1"_s, u"Picture2"_s, u"Copyright"_s,
                               u"Layout"_s};
    QStringList lines;
    if (!coverID.isEmpty()) {
        lines.append(u"UPDATE tab_cover"_s);
        for (int i = 0; i < 9; ++i)
            lines.append((i == 0 ? u"SET "_s : u","_s) + columns[i] + u'=' + values[i]);
        lines.append(u"WHERE Cover_ID="_s + SqlQuote(coverID));
        ExecWrite(db, lines);
        return true;
    }
    // The message names the project identifier, as the project dialogs do.
    const QString id = NewIDOrMessage(db, u"CV"_s, Table, IdColumn, u"Projekt_ID"_s);
    if (id.isEmpty())
        return false;
    lines << u"INSERT INTO tab_cover ("_s << IdColumn << u",Name"_s;
    for (const QString &column : columns)
        lines.append(u',' + column);
    lines << u")"_s << u"VALUES ("_s << SqlQuote(id) << u","_s + SqlQuote(name);
    for (const QString &value : values)
        lines.append(u',' + value);
    lines.append(u");"_s);
    ExecWrite(db, lines);
    coverID = id;
    return true;
}
