#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

struct TRenderContext;

/// Decoded and fitted pictures kept between renderings of a sheet, so a
/// change of colour or text does not decode the photo again. An entry holds
/// while the file's path, modification time and size, the decoding scale and
/// the box stay the same. Callers get their own copy: feathering a picture
/// never changes the kept one.
class TPreparedPictures
{
public:
    /// The file decoded at photoScale and fitted into box (an empty box: as
    /// decoded). False when there is no such file; raises as LoadPictureFile.
    bool LoadFile(const QString &fileName, int photoScale, const QSize &box, QImage &bitmap);
    /// A built-in picture decoded at photoScale and fitted into box.
    bool LoadResource(const QString &resourceName, int photoScale, const QSize &box, QImage &bitmap);
    /// How many pictures were decoded (not taken from the store) so far.
    int Decodes() const { return FDecodes; }
    void Clear() { FEntries.clear(); }

private:
    struct TEntry
    {
        QString Name;
        bool Resource = false;
        QDateTime Modified;
        qint64 Size = 0;
        int Scale = 0;
        QSize Box;
        QImage Picture;
    };
    // A sheet uses at most a photo, a background picture and a texture.
    static constexpr int MaxEntries = 6;
    QList<TEntry> FEntries;
    int FDecodes = 0;
};

/// What the renderers call: the context's prepared pictures when it has
/// them, else LoadPictureFile / LoadJpegResource followed by FitBitmap.
bool LoadPreparedPicture(const TRenderContext &context, const QString &fileName, QImage &bitmap, int photoScale,
                         const QSize &box);
bool LoadPreparedResource(const TRenderContext &context, const QString &resourceName, QImage &bitmap,
                          int photoScale, const QSize &box);
