#include "Unit_SQLiteDatabase.h"

#include "Platform_FileError.h"
#include "Unit_Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The name after the engine's "no such table: " and the like, without the
// table prefix of "no such column: t.c".
QString NamedIn(const QString &engineMessage, const QString &marker)
{
    const qsizetype at = engineMessage.indexOf(marker);
    if (at < 0)
        return QString();
    QString name = engineMessage.mid(at + marker.size()).trimmed();
    name = name.section(u' ', 0, 0);
    return name;
}

EDatabaseError DatabaseError(const QString &file, int code, int systemErrno, const QString &engineMessage,
                             bool opening)
{
    const QString name = Native(file);
    const auto cannotChange = [&](const QString &reason) {
        return u"Die Datenbank \"%1\" kann nicht geändert werden: %2."_s.arg(name, reason);
    };
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {TDbFault::Locked,
                u"Die Datenbank \"%1\" ist von einem anderen Programm gesperrt. Bitte versuchen Sie es "
                "noch einmal, sobald das andere Programm sie freigegeben hat."_s.arg(name)};
    case SQLITE_NOTADB:
        return {TDbFault::NotADatabase, u"Die Datei \"%1\" ist keine Datenbank."_s.arg(name)};
    case SQLITE_CORRUPT:
        return {TDbFault::Damaged, u"Die Datenbank \"%1\" ist beschädigt."_s.arg(name)};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {TDbFault::NoWrite, cannotChange(FileErrorReason(file, TFileAction::Write))};
    case SQLITE_FULL:
        return {TDbFault::DiskFull, cannotChange(FileErrorReasonForErrno(file, TFileAction::Write, ENOSPC))};
    case SQLITE_CANTOPEN:
        // Opened already, the engine could not make its journal beside the file.
        if (!opening)
            return {TDbFault::NoWrite, cannotChange(FileErrorReason(file, TFileAction::Write))};
        return {TDbFault::CannotOpen,
                u"Die Datenbank \"%1\" kann nicht geöffnet werden: %2."_s.arg(
                    name, FileErrorReason(file, QFileInfo::exists(file) ? TFileAction::Read : TFileAction::Write))};
    case SQLITE_IOERR: {
        const QString reason = FileErrorReasonForErrno(file, TFileAction::Write, systemErrno);
        if (!reason.isEmpty())
            return {systemErrno == ENOSPC || systemErrno == EDQUOT ? TDbFault::DiskFull : TDbFault::Other,
                    cannotChange(reason)};
        return {TDbFault::Other,
                u"Beim Zugriff auf die Datenbank \"%1\" ist ein Ein-/Ausgabefehler aufgetreten."_s.arg(name)};
    }
    case SQLITE_ERROR: {
        const QString table = NamedIn(engineMessage, u"no such table:"_s);
        if (!table.isEmpty())
            return {TDbFault::Incomplete,
                    u"Die Datenbank \"%1\" ist unvollständig: Die Tabelle \"%2\" fehlt."_s.arg(name, table)};
        QString column = NamedIn(engineMessage, u"no such column:"_s).section(u'.', -1);
        if (column.isEmpty())
            column = NamedIn(engineMessage, u"has no column named"_s);
        if (!column.isEmpty())
            return {TDbFault::Incomplete,
                    u"Die Datenbank \"%1\" ist unvollständig: Die Spalte \"%2\" fehlt."_s.arg(name, column)};
        break;
    }
    case SQLITE_CONSTRAINT:
        // A trigger's refusal carries the text its author wrote.
        if (code == SQLITE_CONSTRAINT_TRIGGER && !engineMessage.isEmpty())
            return {TDbFault::Other,
                    u"Die Datenbank \"%1\" hat die Änderung abgelehnt: %2."_s.arg(name, engineMessage)};
        return {TDbFault::Other,
                u"Die Datenbank \"%1\" hat die Änderung abgelehnt: Der Eintrag verletzt eine Regel der "
                "Tabelle (Fehlercode %2)."_s.arg(name).arg(code)};
    default:
        break;
    }
    return {TDbFault::Other, u"Die Datenbank \"%1\" meldet einen Fehler (Fehlercode %2)."_s.arg(name).arg(code)};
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
// The engine takes a file of one byte for an empty database and would write
// over it, so every file with content must begin with the engine's header.
bool LacksDatabaseHeader(const QString &fileName)
{
    QFile file(fileName);
    if (file.size() <= 0 || !file.open(QIODevice::ReadOnly))
        return false;
    static constexpr char Header[] = "SQLite format 3";
    return file.read(sizeof Header) != QByteArray(Header, sizeof Header);
}
} // namespace

TSQLiteDatabase::TSQLiteDatabase(const QString &fileName, bool readOnly)
    : FFileName(fileName)
{
    if (LacksDatabaseHeader(fileName))
        throw DatabaseError(fileName, SQLITE_NOTADB, 0, QString(), true);
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &FDB,
                                   readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const int systemErrno = FDB ? sqlite3_system_errno(FDB) : 0;
        sqlite3_close(FDB);
        FDB = nullptr;
        throw DatabaseError(fileName, rc, systemErrno, QString(), true);
    }
    sqlite3_extended_result_codes(FDB, 1);
    sqlite3_busy_timeout(FDB, BusyTimeoutMs);
}

TSQLiteDatabase::~TSQLiteDatabase()
{
    sqlite3_close(FDB);
}

void TSQLiteDatabase::RaiseError(int code) const
{
    throw DatabaseError(FFileName, code == SQLITE_OK ? sqlite3_extended_errcode(FDB) : code,
                        sqlite3_system_errno(FDB), QString::fromUtf8(sqlite3_errmsg(FDB)), false);
}

sqlite3_stmt *TSQLiteDatabase::Prepare(const QString &sql) const
{
    // The engine hands back no statement when it fails, so nothing leaks here.
    const QByteArray bytes = ToWindows1252(sql);
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(FDB, bytes.constData(), int(bytes.size()), &statement, nullptr);
    if (rc != SQLITE_OK)
        RaiseError(rc);
    if (!statement)
        throw ELumistoError(u"Die Anweisung an die Datenbank \"%1\" ist leer: \"%2\"."_s.arg(
            Native(FFileName), sql.trimmed()));
    return statement;
}

void TSQLiteDatabase::ExecSQL(const QString &sql)
{
    const StatementPtr statement(Prepare(sql));
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        RaiseError(rc);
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
        if (step != SQLITE_ROW)
            RaiseError(step);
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
        throw ELumistoError(u"In der Datenbank \"%1\" ist schon eine Transaktion offen."_s.arg(Native(FFileName)));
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
