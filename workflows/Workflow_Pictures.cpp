#include "Workflow_Pictures.h"

#include "Unit_StoreArchive.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

QString PictureOpenFilter()
{
    return QStringLiteral("JPG - JPG/JPEG Images (*.jpg *.jpeg);;"
                          "BMP - Windows Bitmaps (*.bmp);;"
                          "PNG - Portable Network Graphics (*.png);;"
                          "GIF - Compuserve GIF (*.gif);;"
                          "Alle unterstützten Formate (*.jpeg *.jpg *.bmp *.png *.gif)");
}

bool IsCalendarPicture(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                         QStringLiteral("png"), QStringLiteral("gif")};
    const QFileInfo info(path);
    return info.isFile() && suffixes.contains(info.suffix().toLower());
}

QStringList LoadExistingArchivPictures(TSQLiteDatabase &db, const QString &archivID, const QString &name)
{
    QStringList pictures;
    if (archivID.isEmpty() || !LoadArchivPictures(db, pictures, archivID))
        return {};
    const qsizetype before = pictures.size();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [](const QString &file) { return !QFileInfo::exists(file); }),
                   pictures.end());
    if (pictures.size() != before)
        SaveArchivPictures(db, name, pictures, archivID);
    return pictures;
}
