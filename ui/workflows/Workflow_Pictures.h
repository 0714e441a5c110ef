#pragma once

#include <QString>
#include <QStringList>

class TSQLiteDatabase;

/// True for an existing file of a format the calendar draws (JPG, JPEG, BMP,
/// PNG, GIF by extension, any case): what a drop from the file manager may
/// bring.
bool IsCalendarPicture(const QString &path);

/// True when the file decodes as a picture (read at a small size, as a
/// thumbnail is): a file with a picture's name but broken content does not.
bool PictureDecodes(const QString &path);

/// The pictures of an archive that still exist; when some vanished, the
/// shortened list is written back under the same name (a database that
/// refuses the write keeps its list). Empty for an empty identifier or a
/// missing archive. Errors reading the database are raised.
QStringList LoadExistingArchivPictures(TSQLiteDatabase &db, const QString &archivID, const QString &name);
