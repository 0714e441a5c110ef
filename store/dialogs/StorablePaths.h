#pragma once

#include <QStringList>

/// True when the database can keep the path as it is: its code page holds
/// every character. Any other path would come back with "?" in it and the
/// picture would be lost at the next start.
bool PathStorable(const QString &path);

/// The files whose paths the database can keep. The others are named in one
/// German message box and left out.
QStringList StorablePictures(const QStringList &files);
