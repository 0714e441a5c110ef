#pragma once

#include "LumistoError.h"
#include "Unit_SQLiteTable.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

/// What went wrong with a database, as far as the user can act on it.
enum class TDbFault {
    Other,        ///< any other failure of the engine or the statement
    Locked,       ///< another program holds a lock on the file
    NotADatabase, ///< the file is no SQLite database
    Damaged,      ///< the file is a database with broken contents
    Incomplete,   ///< a table or column the program needs is missing
    NoWrite,      ///< the file or its folder cannot be written (permission, read-only file system)
    DiskFull,     ///< the disk holding the file is full
    CannotOpen,   ///< the file cannot be opened or created at all
};

/// A database error: a German message naming the file and the reason.
class EDatabaseError : public ELumistoError
{
public:
    EDatabaseError(TDbFault fault, QString message)
        : ELumistoError(std::move(message)), FFault(fault) {}
    TDbFault Fault() const noexcept { return FFault; }

private:
    TDbFault FFault;
};

/// One connection to an SQLite database file. Statement text goes to the
/// engine as Windows-1252 bytes and results come back from the same code
/// page. Every failure of the engine raises EDatabaseError with a German
/// message naming the file. A lock another program holds for a moment is
/// waited for (BusyTimeoutMs) before a statement fails as locked.
class TSQLiteDatabase
{
public:
    static constexpr int BusyTimeoutMs = 2000;

    /// Opens the file by its path, creating an empty database when it does
    /// not exist. Read only, the file must exist and is never changed.
    explicit TSQLiteDatabase(const QString &fileName, bool readOnly = false);
    ~TSQLiteDatabase();

    TSQLiteDatabase(const TSQLiteDatabase &) = delete;
    TSQLiteDatabase &operator=(const TSQLiteDatabase &) = delete;

    /// Compiles the first statement of the text and runs it to completion.
    void ExecSQL(const QString &sql);

    /// Runs a query and keeps all result rows.
    TSQLiteTable GetTable(const QString &sql);

    /// True when the schema holds a table of that name, in any case.
    bool TableExists(const QString &tableName);

    /// Refuses with an error while a transaction is open.
    void BeginTransaction();
    void Commit();
    /// Ends the open transaction, also one the engine still holds after a
    /// failed COMMIT.
    void Rollback();
    bool IsTransactionOpen() const;

    const QString &FileName() const { return FFileName; }

private:
    /// Raises the engine's last error on this connection.
    [[noreturn]] void RaiseError(int code) const;
    /// The compiled statement (Windows-1252 text); raises the engine's error.
    sqlite3_stmt *Prepare(const QString &sql) const;

    QString FFileName;
    sqlite3 *FDB = nullptr;
    bool FInTransaction = false;
};
