#include "Workflow_Pictures.h"

#include <QFileInfo>
#include <QStringList>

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
