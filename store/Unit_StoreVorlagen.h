#pragma once

#include "Unit_Var.h"

#include <QList>
#include <QString>

class TSQLiteDatabase;

/// One entry of a template list.
struct TVorlageData
{
    QString Vorlage_ID;
    QString Name;
};

/// Every template, in the order of the database rows.
QList<TVorlageData> LoadVorlagenList(TSQLiteDatabase &db);

/// Writes the template into the design record. False, and the record left as
/// it was, when the identifier is blank, the template is missing or one of
/// its colours cannot be read.
bool LoadVorlage(TSQLiteDatabase &db, const QString &vorlageID, TDesignData &design);

/// Overwrites the template of that identifier (its name stays), or saves a
/// new one under the name when the identifier is empty. False when the table
/// is missing or no identifier can be made. Database errors are rolled back
/// and raised.
bool SaveVorlage(TSQLiteDatabase &db, const QString &vorlageID, const QString &name,
                 const TDesignData &design);

/// False after a message when the identifier is blank, or when the delete
/// failed (rolled back, no message).
bool DeleteVorlage(TSQLiteDatabase &db, const QString &vorlageID);
