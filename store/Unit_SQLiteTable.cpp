#include "Unit_SQLiteTable.h"

#include "LumistoError.h"

using namespace Qt::StringLiterals;

TSQLiteTable::TSQLiteTable(QStringList columns, QList<QStringList> rows)
    : FColumns(std::move(columns)), FRows(std::move(rows))
{
}

void TSQLiteTable::Next()
{
    if (FRow < FRows.size())
        ++FRow;
}

int TSQLiteTable::GetFieldIndex(const QString &name) const
{
    for (qsizetype i = 0; i < FColumns.size(); ++i) {
        if (FColumns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    throw ELumistoError(u"Die Spalte \"%1\" fehlt im Ergebnis der Abfrage."_s.arg(name));
}

QString TSQLiteTable::FieldAsString(int index) const
{
    if (Eof() || index < 0 || index >= FRows.at(FRow).size())
        throw ELumistoError(u"Das Ergebnis der Abfrage hat keine Spalte Nummer %1."_s.arg(index));
    return FRows.at(FRow).at(index);
}

QString TSQLiteTable::FieldByName(const QString &name) const
{
    return FieldAsString(GetFieldIndex(name));
}
