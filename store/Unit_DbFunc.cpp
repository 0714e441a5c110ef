#include "Unit_DbFunc.h"

#include "FileChecks.h"
#include "LumistoError.h"
#include "Platform_FileError.h"
#include "Platform_Folders.h"
#include "Platform_Message.h"
#include "Unit_DbValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
QList<TTableDef> BuildTables()
{
    const QString text = u"VARCHAR(10)"_s;
    const QString flag = u"TINYINT"_s;
    const QString id = u"VARCHAR(10) PRIMARY KEY"_s;
    const QString path = u"VARCHAR(255)"_s;
    const QString name50 = u"VARCHAR(50)"_s;
    return {
        {u"tab_termine"_s, u"\"Termine\""_s, u"TM"_s,
         {{u"Termin_ID"_s, id}, {u"Datum"_s, u"DATE"_s}, {u"Anlass"_s, u"VARCHAR(100)"_s},
          {u"Einmal"_s, flag}, {u"Aktiv"_s, flag}, {u"Farbe"_s, text}}},
        {u"tab_projekte"_s, u"\"Projekte\""_s, u"PR"_s,
         {{u"Projekt_ID"_s, id}, {u"Name"_s, name50}, {u"Datei"_s, u"TEXT"_s},
          {u"Titel"_s, u"TEXT"_s}}},
        {u"tab_vorlagen"_s, u"\"Designs\""_s, u"VL"_s,
         {{u"Vorlage_ID"_s, id}, {u"Name"_s, name50},
          {u"ShowHorLines"_s, flag}, {u"ShowVerLines"_s, flag}, {u"ShowHolidays"_s, flag},
          {u"ShowTermine"_s, flag}, {u"ShowHead"_s, flag}, {u"ShowDaysBack"_s, flag},
          {u"ShowFrame"_s, flag},
          {u"ColorBack"_s, text}, {u"ColorGra1"_s, text}, {u"ColorGra2"_s, text},
          {u"ColorHead"_s, text}, {u"ColorDays"_s, text}, {u"ColorName"_s, text},
          {u"ColorHext"_s, text}, {u"ColorText"_s, text}, {u"ColorHoli"_s, text},
          {u"ColorTerm"_s, text}, {u"ColorWeek"_s, text}, {u"ColorLine"_s, text},
          {u"ColorFram"_s, text},
          {u"BackMode"_s, flag}, {u"TexturIndex"_s, flag}, {u"BackPicture"_s, path},
          {u"BackAlign"_s, flag}, {u"SmoothEdges"_s, flag}, {u"SmoothWidth"_s, u"INTEGER"_s},
          {u"SmoothColor"_s, text}, {u"CalendarFont"_s, name50}, {u"CalendarText"_s, name50}}},
        {u"tab_cover"_s, u"\"Cover\""_s, u"CV"_s,
         {{u"Cover_ID"_s, id}, {u"Name"_s, name50}, {u"Titel"_s, u"VARCHAR(100)"_s},
          {u"Untertitel"_s, u"VARCHAR(150)"_s}, {u"FontName"_s, name50},
          {u"FontColor"_s, text}, {u"FontSize"_s, flag}, {u"Picture1"_s, path},
          {u"Picture2"_s, path}, {u"Copyright"_s, path}, {u"Layout"_s, flag}}},
        {u"tab_archive"_s, u"\"Archive\""_s, u"AV"_s,
         {{u"Archiv_ID"_s, id}, {u"Name"_s, u"VARCHAR(100)"_s}, {u"Liste"_s, u"TEXT"_s}}},
    };
}

const QString OpenFailed = u"Fehler beim Öffnen der Datenbank! Das Programm wird beendet.\n\n"_s;

// The columns of the program's tables that exist; a missing column of an
// existing table is a damaged file, reported before anything is written to
// it. Only the appointment colour is added by the upgrade.
void CheckExistingTables(TSQLiteDatabase &db)
{
    for (const TTableDef &table : ProgramTables()) {
        if (!db.TableExists(table.Name))
            continue;
        QStringList present;
        for (TSQLiteTable info = db.GetTable(u"PRAGMA table_info("_s + table.Name + u')'); !info.Eof(); info.Next())
            present.append(info.FieldByName(u"name"_s).toLower());
        for (const TColumnDef &column : table.Columns) {
            if (table.Name == u"tab_termine"_s && column.Name == u"Farbe"_s)
                continue;
            if (!present.contains(column.Name.toLower()))
                throw EDatabaseError(TDbFault::Incomplete,
                                     u"Die Datenbank \"%1\" ist unvollständig: In der Tabelle \"%2\" fehlt die "
                                     "Spalte \"%3\"."_s.arg(QDir::toNativeSeparators(db.FileName()), table.Name,
                                                             column.Name));
        }
    }
}
bool HasColumn(TSQLiteDatabase &db, const QString &table, const QString &column)
{
    for (TSQLiteTable info = db.GetTable(u"PRAGMA table_info("_s + table + u')'); !info.Eof(); info.Next())
        if (info.FieldByName(u"name"_s).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A database with tables of its own but none of the program's belongs to
// another program: adding tables to it would change a file that is not ours.
void RefuseForeignDatabase(TSQLiteDatabase &db)
{
    const bool anyTable =
        db.GetTable(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s)
            .Count() > 0;
    if (!anyTable)
        return;
    for (const TTableDef &table : ProgramTables())
        if (db.TableExists(table.Name))
            return;
    throw EDatabaseError(TDbFault::NotADatabase,
                         u"Die Datei \"%1\" ist die Datenbank eines anderen Programms: Sie enthält keine Tabelle "
                         u"dieses Programms und wird nicht verändert."_s.arg(QDir::toNativeSeparators(db.FileName())));
}
} // namespace

const QList<TTableDef> &ProgramTables()
{
    static const QList<TTableDef> tables = BuildTables();
    return tables;
}

QString CreateTableStatement(const TTableDef &table)
{
    QStringList lines{u"CREATE TABLE "_s + table.Name + u" ("_s};
    for (qsizetype i = 0; i < table.Columns.size(); ++i) {
        const TColumnDef &column = table.Columns.at(i);
        lines.append(i == 0 ? column.Name + u' ' + column.Type
                            : u',' + column.Name + u' ' + column.Type);
    }
    lines.append(u");"_s);
    return JoinStatement(lines);
}

bool CreateTables(TSQLiteDatabase &db)
{
    QString failed;
    QString reason;
    for (const TTableDef &table : ProgramTables()) {
        if (db.TableExists(table.Name))
            continue;
        try {
            db.ExecSQL(CreateTableStatement(table));
        } catch (const ELumistoError &error) {
            failed += table.ErrorName + u"\r\n"_s;
            if (reason.isEmpty())
                reason = u"\n"_s + error.Message();
        }
    }
    if (failed.isEmpty())
        return true;
    ShowError(u"Fehler beim Erstellen folgender Tabellen:\n\n"_s + failed + reason);
    return false;
}

bool AddColumn(TSQLiteDatabase &db, const QString &table, const QString &column,
               const QString &declaredType)
{
    if (!db.TableExists(table))
        return false;
    if (HasColumn(db, table, column))
        return true;
    db.ExecSQL(u"ALTER TABLE "_s + table + u" ADD Column "_s + column + u' ' + declaredType);
    return true;
}

QString GetNewID(TSQLiteDatabase &db, const QString &prefix, const QString &table,
                 const QString &idColumn)
{
    if (!db.TableExists(table))
        return QString();
    const TSQLiteTable result = db.GetTable(u"SELECT MAX(CAST(LTRIM("_s + idColumn + u',' + SqlQuote(prefix)
                                            + u") AS INTEGER)) + 1 ID FROM "_s + table);
    QString number = u"1"_s;
    if (result.Count() == 1) {
        const QString value = result.FieldByName(u"ID"_s).trimmed();
        if (!value.isEmpty())
            number = value;
    }
    return prefix + number.rightJustified(8, u'0');
}

void RunInTransaction(TSQLiteDatabase &db, const std::function<void()> &work)
{
    db.BeginTransaction();
    try {
        work();
        db.Commit();
    } catch (...) {
        try {
            db.Rollback();
        } catch (const ELumistoError &) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

void ExecWrite(TSQLiteDatabase &db, const QStringList &lines)
{
    const QString statement = JoinStatement(lines);
    RunInTransaction(db, [&db, &statement] { db.ExecSQL(statement); });
}

const TTableDef &ProgramTable(const QString &name)
{
    for (const TTableDef &table : ProgramTables()) {
        if (table.Name == name)
            return table;
    }
    throw ELumistoError(u"Unbekannte Tabelle: "_s + name);
}

void ShowError(const QString &text)
{
    ShowMessageBox(text, TMsgDlgType::Error, SoundError, TMsgButtons::OK);
}

bool DeleteByID(TSQLiteDatabase &db, const QString &table, const QString &idColumn,
                const QString &id, const QString &messageIdColumn)
{
    if (id.trimmed().isEmpty()) {
        ShowError(u"Keine \"%1\" zum Löschen vorhanden!"_s.arg(messageIdColumn));
        return false;
    }
    try {
        RunInTransaction(db, [&] {
            if (db.TableExists(table))
                db.ExecSQL(JoinStatement({u"DELETE FROM "_s + table + u" WHERE "_s + idColumn + u'='
                                          + SqlQuote(id)}));
        });
    } catch (const ELumistoError &) {
        return false;
    }
    return true;
}

QString NewIDOrMessage(TSQLiteDatabase &db, const QString &prefix, const QString &table,
                       const QString &idColumn, const QString &messageIdColumn)
{
    const QString id = GetNewID(db, prefix, table, idColumn);
    if (id.isEmpty())
        ShowError(u"Fehler beim Erstellen der \"%1\"!"_s.arg(messageIdColumn));
    return id;
}

QString DefaultDatabaseFile()
{
    return DataFolder() + u"Kalender.dbs"_s;
}

QString DefaultSettingsFile()
{
    return SettingsFolder() + u"Lumisto.ini"_s;
}

QString FolderNotCreatedMessage(const QString &headline, const QString &folder)
{
    return headline
        + u"\n\nDer Ordner \"%1\" kann nicht angelegt werden: %2."_s.arg(
            QDir::toNativeSeparators(QDir::cleanPath(folder)), FolderErrorReason(folder));
}

std::unique_ptr<TSQLiteDatabase> OpenProgramDatabase(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // What this call makes it takes away again when the database cannot be
    // made: a failed start leaves no empty file or folder behind.
    QString firstMade;
    for (QString missing = folder; !QFileInfo::exists(missing); missing = QFileInfo(missing).absolutePath())
        firstMade = missing;
    const bool fileMade = !QFileInfo::exists(path);
    const auto removeMade = [&] {
        if (fileMade) {
            QFile::remove(path);
            QFile::remove(path + u"-journal"_s);
        }
        if (!firstMade.isEmpty())
            for (QString made = folder; made.size() >= firstMade.size() && QDir().rmdir(made);
                 made = QFileInfo(made).absolutePath()) {
            }
    };
    if (!QDir().mkpath(folder))
        throw ELumistoError(
            FolderNotCreatedMessage(u"Verzeichnis für die Programmdaten konnte nicht angelegt werden!"_s, folder));
    if (QFileInfo(path).isDir())
        throw ELumistoError(OpenFailed + u"\"%1\" ist ein Ordner, keine Datenbank."_s.arg(
                                             QDir::toNativeSeparators(path)));

    std::unique_ptr<TSQLiteDatabase> db;
    bool created = false;
    try {
        db = std::make_unique<TSQLiteDatabase>(path);
        // A file that is no database only fails at its first query, before
        // anything is written to it.
        CheckExistingTables(*db);
        RefuseForeignDatabase(*db);
        created = CreateTables(*db);
    } catch (const ELumistoError &error) {
        db.reset();
        removeMade();
        throw ELumistoError(OpenFailed + error.Message());
    }
    if (!created) {
        db.reset();
        removeMade();
        throw ELumistoError(u"Fehler beim Erstellen der Tabellen!\nDas Programm wird beendet.\n\n"
                            "Die Datenbank \"%1\" kann nicht ergänzt werden."_s.arg(QDir::toNativeSeparators(path)));
    }

    bool added = false;
    QString reason;
    try {
        added = AddColumn(*db, u"tab_termine"_s, u"Farbe"_s, u"VARCHAR(10)"_s);
    } catch (const ELumistoError &error) {
        reason = u"\n\n"_s + error.Message();
    }
    if (!added)
        throw ELumistoError(
            u"Fehler beim Hinzufügen neuer Datenbankfelder! Das Programm wird beendet."_s + reason);
    return db;
}

std::unique_ptr<TSQLiteDatabase> OpenProgramDatabaseForReading(const QString &path)
{
    std::unique_ptr<TSQLiteDatabase> db;
    try {
        if (!IsRegularFile(path))
            throw ELumistoError(u"Die Datenbank \"%1\" existiert nicht oder ist keine gewöhnliche Datei."_s.arg(
                QDir::toNativeSeparators(path)));
        db = std::make_unique<TSQLiteDatabase>(path, true);
        CheckExistingTables(*db);
        RefuseForeignDatabase(*db);
        // A file from before the appointment colour reads as if it had the
        // column; the view lives in memory, the file stays as it is.
        if (db->TableExists(u"tab_termine"_s) && !HasColumn(*db, u"tab_termine"_s, u"Farbe"_s))
            db->ExecSQL(u"CREATE TEMP VIEW tab_termine AS SELECT *, NULL AS Farbe FROM main.tab_termine"_s);
    } catch (const ELumistoError &error) {
        throw ELumistoError(OpenFailed + error.Message());
    }
    return db;
}
