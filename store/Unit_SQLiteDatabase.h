#pragma once

#include "Unit_SQLiteTable.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

/// One connection to an SQLite database file. Statement text goes to the
/// engine as Windows-1252 bytes and results come back from the same code
/// page. Every failure raises ELumistoError. No busy timeout is set: a file
/// locked by another connection fails at once with result code 5.
class TSQLiteDatabase
{
public:
    /// Opens the file by its path, creating an empty database when it does
    /// not exist.
    explicit TSQLiteDatabase(const QString &fileName);
    ~TSQLiteDatabase();

    TSQLiteDatabase(const TSQLiteDatabase &) = delete;
    TSQLiteDatabase &operator=(const TSQLiteDatabase &) = delete;

    /// Compiles the first statement of the text and runs it to completion.
    void ExecSQL(const QString &sql);

    /// Runs a query and keeps all result rows.
    TSQLiteTable GetTable(const QString &sql);

    /// True when the schema holds a table of that name, in any case.
    bool TableExists(const QString &tableName);

    /// Raises "Transaction already open" while one is open.
    void BeginTransaction();
    void Commit();
    /// Ends the open transaction, also one the engine still holds after a
    /// failed COMMIT.
    void Rollback();
    bool IsTransactionOpen() const;

    const QString &FileName() const { return FFileName; }

private:
    [[noreturn]] void RaiseError(const QString &what, const QString &sql) const;
    /// The compiled statement (Windows-1252 text); raises the engine's error.
    sqlite3_stmt *Prepare(const QString &sql) const;

    QString FFileName;
    sqlite3 *FDB = nullptr;
    bool FInTransaction = false;
};
