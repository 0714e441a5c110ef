#pragma once

#include "Unit_Var.h"

#include <QString>

#include <optional>

class TSQLiteDatabase;

/// One named title page as stored.
struct TCoverData
{
    QString Cover_ID;
    QString Name;
};

/// The title page dialog's state that a cover row holds.
struct TCoverRecord
{
    QString Titel;
    QString Untertitel;
    QString FontName;      ///< selected by the dialog only when installed
    TColor FontColor = 0;
    int FontSize = 1;      ///< 0 "100", 1 "150", 2 "200"
    QString Picture1;
    QString Picture2;
    QString Copyright;
    int Layout = 1;        ///< 1..4
};

/// What a stored cover gives: a font size outside 0..2 reads as 1; a layout
/// outside 1..4 as none, and the dialog keeps its own.
struct TCoverRead
{
    TCoverRecord Cover;
    bool LayoutValid = false;
    /// False when the stored colour text (FontColorText) is empty or no
    /// colour; the cover then reads black, as the settings file gives it.
    bool FontColorValid = true;
    QString FontColorText;
};

/// Reads one cover. Nothing when the table or row is missing. A colour
/// that does not read is black, so the cover is applied whole.
std::optional<TCoverRead> LoadCover(TSQLiteDatabase &db, const QString &coverID);

/// The cover whose identifier is the text, else the first one of that name.
std::optional<TCoverRead> FindCover(TSQLiteDatabase &db, const QString &nameOrID);

/// Overwrites the cover of that identifier (its name stays) or saves a new
/// one under the name and sets the identifier. False when nothing was
/// written. Database errors are rolled back and raised.
bool SaveCover(TSQLiteDatabase &db, QString &coverID, const QString &name,
               const TCoverRecord &cover);
