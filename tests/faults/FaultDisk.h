#pragma once

#include <QString>
#include <QTemporaryDir>

/// A small file system of its own (tmpfs) in a temporary folder, mounted
/// while the object lives: it can be filled to the last byte or turned
/// read-only, as a full or write-protected disk of a user would be.
/// Mounting needs root; Mounted() says whether it worked.
class TFaultDisk
{
public:
    explicit TFaultDisk(int kilobytes);
    ~TFaultDisk();
    TFaultDisk(const TFaultDisk &) = delete;
    TFaultDisk &operator=(const TFaultDisk &) = delete;

    bool Mounted() const { return FMounted; }
    QString Path() const { return FFolder.path(); }
    QString FilePath(const QString &name) const { return FFolder.filePath(name); }

    /// Fills the free space with a file of its own until the disk is full.
    void Fill();
    /// Frees the space taken by Fill().
    void Unfill();
    /// Remounts the file system read-only (true) or writable again.
    bool SetReadOnly(bool readOnly);

private:
    QTemporaryDir FFolder;
    bool FMounted = false;
};
