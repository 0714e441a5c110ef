/*
 * Checks texts and paths for storage in the Windows-1252 code page and converts them, reporting
 * problems in German message boxes. Paths are only tested by a round trip. Texts are mapped to
 * their nearest Windows-1252 form, and MakeEditsStorable runs that mapping over line edits through
 * MakeTextsStorable.
 */
#include "StorablePaths.h"

#include "Platform_Message.h"
#include "Unit_Codepage.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::StringLiterals;

bool PathStorable(const QString &path)
{
    // A character outside the code page does not survive the round trip, so the result differs
    // from the path and the answer is false; an empty path passes.
    return FromWindows1252(ToWindows1252(path)) == path;
}

QStringList StorablePictures(const QStringList &files)
{
    QStringList kept;
    QStringList refused;
    for (const QString &file : files)
        (PathStorable(file) ? kept : refused).append(file);
    if (!refused.isEmpty()) {
        // Native separators are used only for the message; the returned list keeps the paths as
        // given.
        for (QString &file : refused)
            file = QDir::toNativeSeparators(file);
        ShowMessageBox(u"Der Pfad dieser Bilder enthält Zeichen, die Nox Lumisto in seiner Datenbank nicht "
                       "speichern kann:\n\n%1\n\nBitte benennen Sie die Datei oder ihren Ordner um und wählen Sie "
                       "das Bild dann erneut."_s.arg(refused.join(u'\n')),
                       TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
    }
    return kept;
}

bool MakeTextsStorable(const QList<TStorableText> &texts)
{
    QStringList refused;
    QStringList replaced;
    QList<QString> stored;
    // Every text is mapped before any message, so one box lists the problems of all fields at
    // once.
    for (const TStorableText &text : texts) {
        const TWindows1252Text nearest = NearestWindows1252(*text.Text);
        stored.append(nearest.Text);
        if (!nearest.Refused.isEmpty())
            refused.append(u"%1: %2"_s.arg(text.Field, nearest.Refused.join(u"  "_s)));
        if (!nearest.Replaced.isEmpty())
            replaced.append(u"%1: %2"_s.arg(text.Field, nearest.Replaced.join(u", "_s)));
    }
    if (!refused.isEmpty()) {
        ShowMessageBox(u"Diese Zeichen kann Nox Lumisto nicht speichern, und es gibt keine ähnlichen, die es "
                       "speichern kann:\n\n%1\n\nBitte entfernen Sie sie; es wurde nichts gespeichert."_s
                           .arg(refused.join(u'\n')),
                       TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
        // Returning before the write-back leaves every text unchanged, even the ones without
        // problems.
        return false;
    }
    if (!replaced.isEmpty())
        ShowMessageBox(u"Nox Lumisto speichert Texte im Zeichensatz Windows-1252. Diese Zeichen werden durch "
                       "ähnliche ersetzt:\n\n%1"_s.arg(replaced.join(u'\n')),
                       TMsgDlgType::Information, SoundInformation, TMsgButtons::OK);
    // stored holds one entry per text in the same order, so index i matches.
    for (qsizetype i = 0; i < texts.size(); ++i)
        *texts.at(i).Text = stored.at(i);
    return true;
}

bool MakeEditsStorable(const QList<QPair<QString, QLineEdit *>> &edits)
{
    QList<QString> values;
    values.reserve(edits.size());
    for (const auto &[field, edit] : edits)
        values.append(edit->text());
    QList<TStorableText> texts;
    // values is filled before any pointer into it is taken and is not grown afterwards, so the
    // pointers stay valid.
    for (qsizetype i = 0; i < edits.size(); ++i)
        texts.append({edits.at(i).first, &values[i]});
    if (!MakeTextsStorable(texts))
        return false;
    for (qsizetype i = 0; i < edits.size(); ++i)
        if (edits.at(i).second->text() != values.at(i))
            edits.at(i).second->setText(values.at(i));
    return true;
}
