#include "StorablePaths.h"

#include "Platform_Message.h"
#include "Unit_Codepage.h"

#include <QDir>

using namespace Qt::StringLiterals;

bool PathStorable(const QString &path)
{
    return FromWindows1252(ToWindows1252(path)) == path;
}

QStringList StorablePictures(const QStringList &files)
{
    QStringList kept;
    QStringList refused;
    for (const QString &file : files)
        (PathStorable(file) ? kept : refused).append(file);
    if (!refused.isEmpty()) {
        for (QString &file : refused)
            file = QDir::toNativeSeparators(file);
        ShowMessageBox(u"Der Pfad dieser Bilder enthält Zeichen, die Nox Lumisto in seiner Datenbank nicht "
                       "speichern kann:\n\n%1\n\nBitte benennen Sie die Datei oder ihren Ordner um und wählen Sie "
                       "das Bild dann erneut."_s.arg(refused.join(u'\n')),
                       TMsgDlgType::Warning, SoundWarning, TMsgButtons::OK);
    }
    return kept;
}
