#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

/// A PDF document of A4 pages, each showing one JPEG image over the whole
/// page. The JPEG bytes are embedded unchanged (DCTDecode); every image
/// resource carries the name it is given ("Kalender", "Januar", ...).
/// Content streams stay uncompressed.
class TPdfDocument
{
public:
    /// Page size in points: A4 rounded to whole points.
    static constexpr int PageWidthPt = 596;
    static constexpr int PageHeightPt = 842;

    /// Starts a new document and records its creation date.
    TPdfDocument();
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument &) = delete;
    TPdfDocument &operator=(const TPdfDocument &) = delete;

    /// Adds a page with the JPEG drawn over the whole page, the image
    /// registered under imageName. Raises ELumistoError when the bytes are not
    /// a JPEG or the name is already used in this document.
    void AddJpegPage(const QString &imageName, const QByteArray &jpeg);

    int PageCount() const;

    /// The complete file; records the modification date.
    QByteArray ToBytes();

    /// Writes the document to path atomically (see WriteFileAtomically).
    void Save(const QString &path);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
