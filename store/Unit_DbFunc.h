#pragma once

#include "Unit_SQLiteDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/// One column of the program's tables.
struct TColumnDef
{
    QString Name;
    QString Type;
};

/// One of the program's five tables: the only place its columns are listed.
struct TTableDef
{
    QString Name;      ///< "tab_termine"
    QString ErrorName; ///< "\"Termine\"", named when the table cannot be created
    QString Prefix;    ///< identifier prefix, "TM"
    QList<TColumnDef> Columns; ///< the first is the identifier column
};

/// tab_termine, tab_projekte, tab_vorlagen, tab_cover, tab_archive, in the
/// order in which they are created.
const QList<TTableDef> &ProgramTables();

/// The CREATE TABLE statement of a table, line by line.
QString CreateTableStatement(const TTableDef &table);

/// Creates every missing table; an existing table is left as it is. Names
/// the tables that could not be created in an error box and returns false
/// then.
bool CreateTables(TSQLiteDatabase &db);

/// True when the column exists afterwards (added when missing), false when
/// the table is missing. Database errors are raised.
bool AddColumn(TSQLiteDatabase &db, const QString &table, const QString &column,
               const QString &declaredType);

/// The next identifier of the table ("TM00000008"), empty when the table is
/// missing.
QString GetNewID(TSQLiteDatabase &db, const QString &prefix, const QString &table,
                 const QString &idColumn);

/// Runs the work in one transaction. Any error rolls the transaction back and
/// goes on to the caller, so nothing stays half written or open.
void RunInTransaction(TSQLiteDatabase &db, const std::function<void()> &work);

/// One statement, given as lines, in its own transaction.
void ExecWrite(TSQLiteDatabase &db, const QStringList &lines);

/// The columns of one of the program's tables, by its name.
const TTableDef &ProgramTable(const QString &name);

/// Deletes the row of that identifier in one transaction (nothing to do when
/// the table is missing). A blank identifier is refused with the message
/// "Keine \"<messageIdColumn>\" zum Löschen vorhanden!"; a database error is rolled
/// back. True when the delete was committed.
bool DeleteByID(TSQLiteDatabase &db, const QString &table, const QString &idColumn,
                const QString &id, const QString &messageIdColumn);

/// A new identifier for the table; shows "Fehler beim Erstellen der
/// \"<idColumn>\"!" and gives empty text when none can be made.
QString NewIDOrMessage(TSQLiteDatabase &db, const QString &prefix, const QString &table,
                       const QString &idColumn, const QString &messageIdColumn);

/// Shows an error box (error sound, OK).
void ShowError(const QString &text);

/// The user's database file and settings file.
QString DefaultDatabaseFile();
QString DefaultSettingsFile();

/// The headline of a folder that could not be made, followed by the folder
/// and the reason: "Der Ordner "folder" kann nicht angelegt werden: <reason>."
QString FolderNotCreatedMessage(const QString &headline, const QString &folder);

/// Opens the program's database as the program's start does: creates its
/// folder and the file when missing, creates the missing tables and adds the
/// appointment colour column. Raises ELumistoError with the start-up's
/// German message when any step fails.
/// A file that cannot be made into the database is refused before it is
/// changed: another program's database (tables, none of ours) is named as
/// such; a database made by this call and failing (a full disk) is removed
/// again, with the folders the call made.
std::unique_ptr<TSQLiteDatabase> OpenProgramDatabase(const QString &path);

/// Opens an existing database of the program for reading only: nothing is
/// created, added or changed, in the file or beside it. Missing tables read
/// as empty. Raises ELumistoError as OpenProgramDatabase does.
std::unique_ptr<TSQLiteDatabase> OpenProgramDatabaseForReading(const QString &path);
