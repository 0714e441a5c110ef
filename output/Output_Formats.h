#pragma once

#include <QByteArray>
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

/// Writes the bytes to a temporary file beside the target and renames it
/// over the target only when everything was written: a failure leaves the
/// old file as it was and nothing else behind. Raises ELumistoError with the
/// system's reason.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);
