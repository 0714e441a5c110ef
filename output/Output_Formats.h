#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QImage;

/// The file formats of an export, numbered like the save dialog's filter
/// index (1 JPG, 2 BMP, 3 PNG, 4 PDF).
enum class TExportFormat { Jpg = 1, Bmp = 2, Png = 3, Pdf = 4 };

/// Every JPEG the program writes uses this quality.
constexpr int JpegQuality = 90;

/// The format of a save dialog filter index; false when the index is none.
bool FormatFromFilterIndex(int filterIndex, TExportFormat &format);

/// ".jpg", ".bmp", ".png" or ".pdf".
QString FormatExtension(TExportFormat format);

/// Encodes a page as baseline 24-bit JPEG at quality 90 (4:2:0, 300 dpi).
/// Raises ELumistoError when the image cannot be encoded.
QByteArray EncodeJpeg(const QImage &image);

/// Encodes a page as JPG, BMP (24 bit, uncompressed) or PNG (24 bit).
/// Raises ELumistoError for PDF or when encoding fails.
QByteArray EncodeImage(const QImage &image, TExportFormat format);

/// Raises ELumistoError naming the path when it is something an output
/// must never replace: a folder, device, FIFO or socket, also through a
/// symbolic link. A regular file or a new name passes.
void CheckReplaceable(const QString &path);

/// Writes the bytes to a temporary file beside the target and renames it
/// over the target only when everything was written: a failure leaves the
/// old file as it was and nothing else behind. A symbolic link is followed
/// (the file it points to is replaced). Raises ELumistoError with the
/// system's reason, and before writing anything when the target is not
/// replaceable (see CheckReplaceable).
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

/// One file of a group write.
struct TFileContent
{
    QString Path;
    QByteArray Bytes;
};

/// Writes several files all or nothing: every target is checked and every
/// new file written beside its target first; only then are the targets
/// replaced, and should one of those steps fail, every old file is put back
/// and new files removed. Raises ELumistoError naming the failing file.
void WriteFilesAtomically(const QList<TFileContent> &files);
