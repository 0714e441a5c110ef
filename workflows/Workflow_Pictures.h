#pragma once

#include <QString>

/// The picture formats a calendar sheet takes, as the open-picture dialogs
/// offer them: JPG/JPEG first, then BMP, PNG, GIF and all of them.
QString PictureOpenFilter();

/// True for an existing file of a format the calendar draws (JPG, JPEG, BMP,
/// PNG, GIF by extension, any case): what a drop from the file manager may
/// bring.
bool IsCalendarPicture(const QString &path);
