#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TSQLiteDatabase;

/// One entry of an archive list.
struct TArchivData
{
    QString Archiv_ID;
    QString Name;
};

/// Every archive, in the order of the database rows.
QList<TArchivData> LoadArchivList(TSQLiteDatabase &db);

/// Empties a list (its entries own nothing beyond themselves).
void FreeArchivList(QList<TArchivData> &list);

/// The archive's picture paths in its order; false (and an empty list) when
/// the table or the archive is missing.
bool LoadArchivPictures(TSQLiteDatabase &db, QStringList &pictures, const QString &archivID);

/// Writes name and picture list of an existing archive. False, writing
/// nothing, when the identifier is blank or the table is missing. Database
/// errors are rolled back and raised.
bool SaveArchivPictures(TSQLiteDatabase &db, const QString &name, const QStringList &pictures,
                        const QString &archivID);

/// False after a message when the identifier is blank, or when the delete
/// failed (rolled back, no message).
bool DeleteArchiv(TSQLiteDatabase &db, const QString &archivID);

/// The name dialog's reading: the archive's name, empty when it is missing.
QString LoadArchivName(TSQLiteDatabase &db, const QString &archivID);

/// The name dialog's writing: renames the archive of archivID (its pictures
/// stay) or, when that is empty, creates a new empty archive and sets
/// archivID. False when nothing was written (table missing, no identifier to
/// be had, after a message). Database errors are rolled back and raised.
bool SaveArchivName(TSQLiteDatabase &db, QString &archivID, const QString &name);
