#include "Workflow_Pictures.h"

#include "LumistoError.h"
#include "Unit_StoreArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>

bool IsCalendarPicture(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                         QStringLiteral("png"), QStringLiteral("gif")};
    const QFileInfo info(path);
    return info.isFile() && suffixes.contains(info.suffix().toLower());
}

bool PictureDecodes(const QString &path)
{
    QImageReader reader(path);
    // A JPEG decodes at an eighth of its size in a fraction of the time.
    reader.setScaledSize(QSize(64, 48));
    return !reader.read().isNull();
}

QStringList LoadExistingArchivPictures(TSQLiteDatabase &db, const QString &archivID, const QString &name)
{
    QStringList pictures;
    if (archivID.isEmpty() || !LoadArchivPictures(db, pictures, archivID))
        return {};
    // A file deleted from its folder is dropped. A file whose whole folder is
    // missing stays: a USB stick or a network share that is not plugged in
    // must not empty the archive; its tiles say the file was not found.
    const auto deleted = [](const QString &file) {
        const QFileInfo info(file);
        return !info.exists() && info.dir().exists();
    };
    const qsizetype before = pictures.size();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), deleted), pictures.end());
    // Tidying up is no change the user asked for: a database that refuses the
    // write (read-only, locked) keeps its list, and the archive still shows.
    if (pictures.size() != before) {
        try {
            SaveArchivPictures(db, name, pictures, archivID);
        } catch (const ELumistoError &) {
        }
    }
    return pictures;
}
