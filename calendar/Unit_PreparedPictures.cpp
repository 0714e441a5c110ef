#include "Unit_PreparedPictures.h"

#include "FileChecks.h"
#include "RenderContext.h"
#include "Unit_Picture.h"

#include <QFileInfo>

namespace {
void Fit(QImage &bitmap, const QSize &box)
{
    if (box.isValid() && !box.isEmpty())
        FitBitmap(bitmap, box.width(), box.height());
}
} // namespace

bool TPreparedPictures::LoadFile(const QString &fileName, int photoScale, const QSize &box, QImage &bitmap)
{
    if (!IsRegularFile(fileName))
        return false;
    const QFileInfo info(fileName);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    for (const TEntry &e : std::as_const(FEntries))
        if (!e.Resource && e.Name == fileName && e.Modified == modified && e.Size == size && e.Scale == photoScale
            && e.Box == box) {
            bitmap = e.Picture;
            return true;
        }
    QImage picture;
    if (!LoadPictureFile(fileName, picture, photoScale, box))
        return false;
    ++FDecodes;
    Fit(picture, box);
    FEntries.removeIf([&](const TEntry &e) { return !e.Resource && e.Name == fileName; });
    if (FEntries.size() >= MaxEntries)
        FEntries.removeFirst();
    FEntries.append({fileName, false, modified, size, photoScale, box, picture});
    bitmap = picture;
    return true;
}

bool TPreparedPictures::LoadResource(const QString &resourceName, int photoScale, const QSize &box, QImage &bitmap)
{
    for (const TEntry &e : std::as_const(FEntries))
        if (e.Resource && e.Name == resourceName && e.Scale == photoScale && e.Box == box) {
            bitmap = e.Picture;
            return true;
        }
    QImage picture;
    LoadJpegResource(picture, resourceName, photoScale, box);
    ++FDecodes;
    Fit(picture, box);
    if (FEntries.size() >= MaxEntries)
        FEntries.removeFirst();
    FEntries.append({resourceName, true, {}, 0, photoScale, box, picture});
    bitmap = picture;
    return true;
}

bool LoadPreparedPicture(const TRenderContext &context, const QString &fileName, QImage &bitmap, int photoScale,
                         const QSize &box)
{
    if (context.Pictures)
        return context.Pictures->LoadFile(fileName, photoScale, box, bitmap);
    if (!LoadPictureFile(fileName, bitmap, photoScale, box))
        return false;
    Fit(bitmap, box);
    return true;
}

bool LoadPreparedResource(const TRenderContext &context, const QString &resourceName, QImage &bitmap,
                          int photoScale, const QSize &box)
{
    if (context.Pictures)
        return context.Pictures->LoadResource(resourceName, photoScale, box, bitmap);
    LoadJpegResource(bitmap, resourceName, photoScale, box);
    Fit(bitmap, box);
    return true;
}
