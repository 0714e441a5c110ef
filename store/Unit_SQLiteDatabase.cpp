#include "Unit_SQLiteDatabase.h"

#include "LumistoError.h"
#include "Unit_Codepage.h"

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

QString ResultCodeText(int code)
{
    switch (code) {
    case SQLITE_OK: return u"Successful result"_s;
    case SQLITE_ERROR: return u"SQL error or missing database"_s;
    case SQLITE_INTERNAL: return u"An internal logic error in SQLite"_s;
    case SQLITE_PERM: return u"Access permission denied"_s;
    case SQLITE_ABORT: return u"Callback routine requested an abort"_s;
    case SQLITE_BUSY: return u"The database file is locked"_s;
    case SQLITE_LOCKED: return u"A table in the database is locked"_s;
    case SQLITE_NOMEM: return u"A malloc() failed"_s;
    case SQLITE_READONLY: return u"Attempt to write a readonly database"_s;
    case SQLITE_INTERRUPT: return u"Operation terminated by sqlite3_interrupt()"_s;
    case SQLITE_IOERR: return u"Some kind of disk I/O error occurred"_s;
    case SQLITE_CORRUPT: return u"The database disk image is malformed"_s;
    case SQLITE_NOTFOUND: return u"Table or record not found"_s;
    case SQLITE_FULL: return u"Insertion failed because database is full"_s;
    case SQLITE_CANTOPEN: return u"Unable to open the database file"_s;
    case SQLITE_PROTOCOL: return u"Database lock protocol error"_s;
    case SQLITE_EMPTY: return u"Database is empty"_s;
    case SQLITE_SCHEMA: return u"The database schema changed"_s;
    case SQLITE_TOOBIG: return u"Too much data for one row of a table"_s;
    case SQLITE_CONSTRAINT: return u"Abort due to contraint violation"_s;
    case SQLITE_MISMATCH: return u"Data type mismatch"_s;
    case SQLITE_MISUSE: return u"Library used incorrectly"_s;
    case SQLITE_NOLFS: return u"Uses OS features not supported on host"_s;
    case SQLITE_AUTH: return u"Authorization denied"_s;
    case SQLITE_FORMAT: return u"Auxiliary database format error"_s;
    case SQLITE_RANGE: return u"2nd parameter to sqlite3_bind out of range"_s;
    case SQLITE_NOTADB: return u"File opened that is not a database file"_s;
    case SQLITE_ROW: return u"sqlite3_step() has another row ready"_s;
    case SQLITE_DONE: return u"sqlite3_step() has finished executing"_s;
    default: return u"Unknown error"_s;
    }
}

enum class ColumnKind { Integer, Float, Blob, Text };

// The kind follows the declared type; a computed column takes the kind of
// its value in the first row.
ColumnKind KindOf(sqlite3_stmt *statement, int column)
{
    const char *declared = sqlite3_column_decltype(statement, column);
    if (declared) {
        const QByteArray type = QByteArray(declared).toUpper();
        if (type == "INTEGER" || type == "BOOLEAN")
            return ColumnKind::Integer;
        if (type == "NUMERIC" || type == "FLOAT" || type == "DOUBLE" || type == "REAL")
            return ColumnKind::Float;
        if (type == "BLOB")
            return ColumnKind::Blob;
        return ColumnKind::Text;
    }
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return ColumnKind::Integer;
    case SQLITE_FLOAT: return ColumnKind::Float;
    case SQLITE_BLOB: return ColumnKind::Blob;
    default: return ColumnKind::Text;
    }
}

QString ColumnText(sqlite3_stmt *statement, int column, ColumnKind kind)
{
    const int stored = sqlite3_column_type(statement, column);
    if (stored == SQLITE_NULL)
        return QString();
    // Text that is no number stays text even in a number column, so that
    // readers can see it is not a number and take their fallback.
    if (stored == SQLITE_TEXT)
        kind = ColumnKind::Text;
    switch (kind) {
    case ColumnKind::Integer:
        return QString::number(sqlite3_column_int64(statement, column));
    case ColumnKind::Float:
        // Numbers are shown with the program's decimal comma.
        return QString::number(sqlite3_column_double(statement, column), 'g', 15)
            .replace(u'.', u',');
    case ColumnKind::Blob:
    case ColumnKind::Text:
        break;
    }
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
    return FromWindows1252(bytes, sqlite3_column_bytes(statement, column));
}
} // namespace

TSQLiteDatabase::TSQLiteDatabase(const QString &fileName)
    : FFileName(fileName)
{
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &FDB,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = FDB ? QString::fromUtf8(sqlite3_errmsg(FDB)) : ResultCodeText(rc);
        sqlite3_close(FDB);
        FDB = nullptr;
        throw ELumistoError(u"Die Datenbank \"%1\" konnte nicht geöffnet werden: %2"_s
                                .arg(fileName, reason));
    }
}

TSQLiteDatabase::~TSQLiteDatabase()
{
    sqlite3_close(FDB);
}

void TSQLiteDatabase::RaiseError(const QString &what, const QString &sql) const
{
    const int code = sqlite3_errcode(FDB);
    if (code == SQLITE_OK)
        throw ELumistoError(what);
    const QString engineMessage = FromWindows1252(QByteArray(sqlite3_errmsg(FDB)));
    throw ELumistoError(what + u".\rError [%1]: %2.\r\"%3\": %4"_s
                                   .arg(QString::number(code), ResultCodeText(code), sql,
                                        engineMessage));
}

sqlite3_stmt *TSQLiteDatabase::Prepare(const QString &sql) const
{
    // The engine hands back no statement when it fails, so nothing leaks here.
    const QByteArray bytes = ToWindows1252(sql);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(FDB, bytes.constData(), int(bytes.size()), &statement, nullptr) != SQLITE_OK)
        RaiseError(u"Error executing SQL"_s, sql);
    if (!statement)
        RaiseError(u"Could not prepare SQL statement"_s, sql);
    return statement;
}

void TSQLiteDatabase::ExecSQL(const QString &sql)
{
    const StatementPtr statement(Prepare(sql));
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        RaiseError(u"Error executing SQL statement"_s, sql);
}

TSQLiteTable TSQLiteDatabase::GetTable(const QString &sql)
{
    const StatementPtr statement(Prepare(sql));

    QStringList columns;
    QList<ColumnKind> kinds;
    QList<QStringList> rows;
    const int columnCount = sqlite3_column_count(statement.get());
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            break;
        if (step == SQLITE_BUSY)
            throw ELumistoError(u"Could not prepare SQL statement"_s);
        if (step != SQLITE_ROW)
            RaiseError(u"Could not retrieve data"_s, sql);
        if (rows.isEmpty()) {
            for (int c = 0; c < columnCount; ++c) {
                columns.append(FromWindows1252(QByteArray(sqlite3_column_name(statement.get(), c))));
                kinds.append(KindOf(statement.get(), c));
            }
        }
        QStringList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row.append(ColumnText(statement.get(), c, kinds.at(c)));
        rows.append(std::move(row));
    }
    return TSQLiteTable(std::move(columns), std::move(rows));
}

bool TSQLiteDatabase::TableExists(const QString &tableName)
{
    const TSQLiteTable table = GetTable(
        u"select [sql] from sqlite_master where [type] = 'table' and lower(name) = '"_s
        + tableName.toLower() + u"' "_s);
    return table.Count() > 0;
}

void TSQLiteDatabase::BeginTransaction()
{
    if (IsTransactionOpen())
        throw ELumistoError(u"Transaction already open"_s);
    ExecSQL(u"BEGIN TRANSACTION"_s);
    FInTransaction = true;
}

void TSQLiteDatabase::Commit()
{
    ExecSQL(u"COMMIT"_s);
    FInTransaction = false;
}

void TSQLiteDatabase::Rollback()
{
    FInTransaction = false;
    if (!sqlite3_get_autocommit(FDB))
        ExecSQL(u"ROLLBACK"_s);
}

bool TSQLiteDatabase::IsTransactionOpen() const
{
    return FInTransaction || !sqlite3_get_autocommit(FDB);
}
