#pragma once

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

/// One page of a calendar: a month 1..12 of a year.
struct TCalendarMonth
{
    int Month = 1;
    int Year = 1;
};

/// The twelve months January..December of a year.
QList<TCalendarMonth> YearMonths(int year);

/// What the suggestion knows of one picture file, read without decoding it
/// whole: its date from EXIF, its upright size, and from a small decode (a
/// JPEG at 1/8 of its size) how sharp it is and a perceptual hash.
struct TPhotoFacts
{
    QString Path;
    QDateTime Taken;    ///< EXIF date; invalid when the file has none
    QDateTime FileTime; ///< the file's modification time
    QSize Size;         ///< upright size in pixels (EXIF orientation applied)
    double Sharpness = 0; ///< variance of the Laplacian on the small decode
    quint64 Hash = 0;   ///< 64-bit DCT hash of the small decode
};

/// A month's suggested photo and why it was chosen, in German
/// ("aufgenommen am 14.05.2025"). FileName is empty when no photo was left.
struct TSuggestedPhoto
{
    TCalendarMonth Page;
    QString FileName;
    QString Reason;
    bool OwnMonth = false; ///< the photo was taken in the page's month
};

/// The picture files (JPG, JPEG, PNG, BMP, GIF by extension, any case) in
/// the folder and its subfolders, sorted; symbolic links to folders are not
/// followed, and only regular files count.
QStringList PictureFilesInFolder(const QString &folder);

/// Reads one file's facts; false when it is no readable picture (never raises).
bool ReadPhotoFacts(const QString &path, TPhotoFacts &facts);

/// The facts of every file that is a readable picture, on all cores, in the
/// order of the files; the others are left out.
QList<TPhotoFacts> ReadAllPhotoFacts(const QStringList &files);

/// Number of differing bits of two hashes; 10 or less: near-identical.
int HashDistance(quint64 a, quint64 b);
constexpr int NearIdenticalDistance = 10;

/// The resolution, in dots per inch, of a picture of that upright size
/// fitted into a photo box of page pixels (300 per inch).
int PrintedDpi(const QSize &picture, const QSize &photoBox);
constexpr int MinimumPrintDpi = 150;

/// Chooses one photo per page: a photo taken in the page's month (any year;
/// one without EXIF date counts by its file time and comes after every dated
/// one), the one that prints at 150 dpi or more in the box, fills the box's
/// shape and is sharp. No photo twice, none near-identical to another
/// chosen one. A page without a photo of its own gets the best remaining one.
/// The photos kept on the calendar's other pages are neither chosen again
/// nor are their near-identical twins.
QList<TSuggestedPhoto> ChoosePhotos(const QList<TPhotoFacts> &photos, const QList<TCalendarMonth> &pages,
                                    const QSize &photoBox, const QList<TPhotoFacts> &kept = {});

/// ReadAllPhotoFacts, then ChoosePhotos.
QList<TSuggestedPhoto> SuggestPhotos(const QStringList &files, const QList<TCalendarMonth> &pages,
                                     const QSize &photoBox);

/// The pictures of the folder and its subfolders suggested for the pages.
/// Raises ELumistoError naming the folder when it does not exist or holds
/// no readable picture. keptFiles are the photos that stay on the
/// calendar's other pages.
QList<TSuggestedPhoto> SuggestFromFolder(const QString &folder, const QList<TCalendarMonth> &pages,
                                         const QSize &photoBox, const QStringList &keptFiles = {});

/// The pictures of a picture archive suggested for the pages. Raises
/// ELumistoError naming the archive when none of its files is a readable
/// picture.
QList<TSuggestedPhoto> SuggestFromArchiv(const QStringList &files, const QString &archivName,
                                         const QList<TCalendarMonth> &pages, const QSize &photoBox,
                                         const QStringList &keptFiles = {});
