#pragma once

#include "CalendarPeriod.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TSQLiteDatabase;

/// Year projects (tab_projekte) or title pages (tab_cover) in the project
/// dialogs.
enum class TProjektMode { PM_CALENDAR, PM_COVER };

/// One entry of a project or cover list: its identifier (Projekt_ID or
/// Cover_ID by mode) and name.
struct TProjektListEntry
{
    QString ID;
    QString Name;
};

/// A calendar project: a photo path and a caption for each month of its
/// period, in the period's order. A project saved before periods were kept
/// has none: twelve months, January to December of whatever year it is
/// opened on.
struct TProjektData
{
    QString Projekt_ID;
    QString Name;
    QStringList Datei = QStringList(12);
    QStringList Titel = QStringList(12);
    std::optional<TCalendarPeriod> Period;
};

/// The stored form of Datei and Titel. The first twelve lines are the
/// period's first twelve months, as every reader of the table expects;
/// months 13 to 18 follow, and after the months Datei holds one line naming
/// the period ("Zeitraum: 09/2027, 18 Monate"), which no file name can be
/// since file names are full paths. A reader that takes only twelve lines
/// sees a twelve-month calendar and nothing else.
QString ProjektFileList(const TProjektData &projekt);
QString ProjektCaptionList(const TProjektData &projekt);
/// Fills Datei, Titel and Period from the two stored texts.
void ReadProjektLists(const QString &files, const QString &captions, TProjektData &projekt);

/// Every row of the mode's table, in the order of the database rows.
QList<TProjektListEntry> LoadProjektList(TSQLiteDatabase &db, TProjektMode mode);

/// Empties a list (its entries own nothing beyond themselves).
void FreeProjektList(QList<TProjektListEntry> &list);

/// False after a message when the identifier is blank, or when the delete
/// failed (rolled back, no message).
bool DeleteProjekt(TSQLiteDatabase &db, TProjektMode mode, const QString &id);

/// Reads one project; its lists hold one entry per month of its period
/// (twelve without one). False when the table or the row is missing.
bool LoadProjekt(TSQLiteDatabase &db, const QString &projektID, TProjektData &projekt);

/// The project whose identifier is the text, else the first one of that
/// name (the command line takes either).
bool FindProjekt(TSQLiteDatabase &db, const QString &nameOrID, TProjektData &projekt);

/// Overwrites the project of Projekt_ID (its name stays) or, when that is
/// empty, saves a new one under Name and sets Projekt_ID. False when nothing
/// was written: identifier and name blank, table missing, no identifier to
/// be had. Database errors are rolled back and raised.
bool SaveProjekt(TSQLiteDatabase &db, TProjektData &projekt);
