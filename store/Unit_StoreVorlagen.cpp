#include "Unit_StoreVorlagen.h"

#include "Unit_DbFunc.h"
#include "Unit_DbValues.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
const QString Table = u"tab_vorlagen"_s;
const QString IdColumn = u"Vorlage_ID"_s;

// How one column maps to a field of the design record. ColorTerm has no
// field: it is always written as black and never read.
struct FieldMap
{
    const char *Column;
    bool TDesignData::*Flag = nullptr;
    TColor TDesignData::*Color = nullptr;
    qint32 TDesignData::*Integer = nullptr;
    QString TDesignData::*Text = nullptr;
    int Fallback = 0;
};

constexpr std::array<FieldMap, 29> Fields = {{
    {"ShowHorLines", &TDesignData::ShowHorLines},
    {"ShowVerLines", &TDesignData::ShowVerLines},
    {"ShowHolidays", &TDesignData::ShowHolidays},
    {"ShowTermine", &TDesignData::ShowTermine},
    {"ShowHead", &TDesignData::ShowHead},
    {"ShowDaysBack", &TDesignData::ShowDaysBack},
    {"ShowFrame", &TDesignData::ShowFrame},
    {"ColorBack", nullptr, &TDesignData::ColorBack},
    {"ColorGra1", nullptr, &TDesignData::ColorGra1},
    {"ColorGra2", nullptr, &TDesignData::ColorGra2},
    {"ColorHead", nullptr, &TDesignData::ColorHead},
    {"ColorDays", nullptr, &TDesignData::ColorDays},
    {"ColorName", nullptr, &TDesignData::ColorName},
    {"ColorHext", nullptr, &TDesignData::ColorHext},
    {"ColorText", nullptr, &TDesignData::ColorText},
    {"ColorHoli", nullptr, &TDesignData::ColorHoli},
    {"ColorTerm"},
    {"ColorWeek", nullptr, &TDesignData::ColorWeek},
    {"ColorLine", nullptr, &TDesignData::ColorLine},
    {"ColorFram", nullptr, &TDesignData::ColorFram},
    {"BackMode", nullptr, nullptr, &TDesignData::BackMode, nullptr, 0},
    {"TexturIndex", nullptr, nullptr, &TDesignData::TexturIndex, nullptr, 1},
    {"BackPicture", nullptr, nullptr, nullptr, &TDesignData::BackPicture},
    {"BackAlign", nullptr, nullptr, &TDesignData::BackAlign, nullptr, 0},
    {"SmoothEdges", &TDesignData::SmoothEdges},
    {"SmoothWidth", nullptr, nullptr, &TDesignData::SmoothWidth, nullptr, 125},
    {"SmoothColor", nullptr, &TDesignData::SmoothColor},
    {"CalendarFont", nullptr, nullptr, nullptr, &TDesignData::CalendarFont},
    {"CalendarText", nullptr, nullptr, nullptr, &TDesignData::CalendarText},
}};

QString SqlValue(const FieldMap &field, const TDesignData &design)
{
    if (field.Flag)
        return FlagToSql(design.*field.Flag);
    if (field.Color)
        return SqlQuote(ColorToString(design.*field.Color));
    if (field.Integer)
        return QString::number(design.*field.Integer);
    if (field.Text)
        return SqlQuote(design.*field.Text);
    return SqlQuote(ColorToString(RGBColor(0, 0, 0)));
}

// Reads every column into a copy; the caller takes it only when all read.
bool ReadFields(const TSQLiteTable &row, TDesignData &design)
{
    for (const FieldMap &field : Fields) {
        if (!field.Flag && !field.Color && !field.Integer && !field.Text)
            continue;
        const QString value = row.FieldByName(QString::fromLatin1(field.Column));
        if (field.Flag) {
            design.*field.Flag = FieldToFlag(value);
        } else if (field.Color) {
            const auto color = TryStringToColor(value);
            if (!color)
                return false;
            design.*field.Color = *color;
        } else if (field.Integer) {
            design.*field.Integer = FieldToInt(value, field.Fallback);
        } else {
            design.*field.Text = value;
        }
    }
    return true;
}
} // namespace

QList<TVorlageData> LoadVorlagenList(TSQLiteDatabase &db)
{
    QList<TVorlageData> list;
    if (!db.TableExists(Table))
        return list;
    TSQLiteTable rows = db.GetTable(JoinStatement({u"SELECT * FROM tab_vorlagen"_s}));
    for (; !rows.Eof(); rows.Next())
        list.append({rows.FieldByName(IdColumn), rows.FieldByName(u"Name"_s)});
    return list;
}

bool LoadVorlage(TSQLiteDatabase &db, const QString &vorlageID, TDesignData &design)
{
    if (vorlageID.trimmed().isEmpty() || !db.TableExists(Table))
        return false;
    const TSQLiteTable row = db.GetTable(
        JoinStatement({u"SELECT * FROM tab_vorlagen WHERE Vorlage_ID = "_s + SqlQuote(vorlageID)}));
    if (row.Count() == 0)
        return false;
    TDesignData read = design;
    if (!ReadFields(row, read))
        return false;
    design = read;
    return true;
}

bool SaveVorlage(TSQLiteDatabase &db, const QString &vorlageID, const QString &name,
                 const TDesignData &design)
{
    if (!db.TableExists(Table))
        return false;
    QStringList lines;
    if (!vorlageID.isEmpty()) {
        lines.append(u"UPDATE tab_vorlagen"_s);
        for (const FieldMap &field : Fields) {
            const QString column = QString::fromLatin1(field.Column);
            lines.append((lines.size() == 1 ? u"Set "_s : u","_s) + column + u'='
                         + SqlValue(field, design));
        }
        lines.append(u"WHERE Vorlage_ID="_s + SqlQuote(vorlageID));
    } else {
        const QString id = NewIDOrMessage(db, u"VL"_s, Table, IdColumn, IdColumn);
        if (id.isEmpty())
            return false;
        QStringList values{SqlQuote(id), u","_s + SqlQuote(name)};
        lines << u"INSERT INTO tab_vorlagen ("_s << IdColumn << u",Name"_s;
        for (const FieldMap &field : Fields) {
            lines.append(u","_s + QString::fromLatin1(field.Column));
            values.append(u","_s + SqlValue(field, design));
        }
        lines << u")"_s << u"VALUES ("_s << values << u");"_s;
    }
    ExecWrite(db, lines);
    return true;
}

bool DeleteVorlage(TSQLiteDatabase &db, const QString &vorlageID)
{
    return DeleteByID(db, Table, IdColumn, vorlageID, IdColumn);
}
