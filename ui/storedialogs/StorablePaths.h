#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

/// True when the database can keep the path as it is: its code page holds
/// every character. Any other path would come back with "?" in it and the
/// picture would be lost at the next start.
bool PathStorable(const QString &path);

/// The files whose paths the database can keep. The others are named in one
/// German message box and left out.
QStringList StorablePictures(const QStringList &files);

class QLineEdit;

/// A text field whose value goes to the database or the settings file: its
/// label for the messages and the text.
struct TStorableText
{
    QString Field;
    QString *Text;
};

/// Brings texts into the form the database and the settings file keep
/// (Windows-1252) before they are stored. A character without a near form is
/// named in a warning, the texts stay as they are and the result is false:
/// nothing may be stored. Characters that are replaced by their nearest form
/// are named in one information box, and the texts take that form.
bool MakeTextsStorable(const QList<TStorableText> &texts);

/// The same for text fields: each shows its stored form afterwards.
bool MakeEditsStorable(const QList<QPair<QString, QLineEdit *>> &edits);
