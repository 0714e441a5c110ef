#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The result rows of one query, held in memory. A result without rows has
/// no columns at all, so callers look at Count() or Eof() before asking for a
/// column.
class TSQLiteTable
{
public:
    TSQLiteTable() = default;
    TSQLiteTable(QStringList columns, QList<QStringList> rows);

    int Count() const { return int(FRows.size()); }
    int ColumnCount() const { return int(FColumns.size()); }
    bool Eof() const { return FRow >= FRows.size(); }
    void Next();
    void MoveFirst() { FRow = 0; }

    /// Index of the column of that name, compared without regard to case.
    /// Raises ELumistoError naming the missing column.
    int GetFieldIndex(const QString &name) const;

    /// The current row's value: NULL as empty text, integers as decimal
    /// digits, texts as stored.
    QString FieldAsString(int index) const;

    /// FieldAsString(GetFieldIndex(name)).
    QString FieldByName(const QString &name) const;

private:
    QStringList FColumns;
    QList<QStringList> FRows;
    qsizetype FRow = 0;
};
