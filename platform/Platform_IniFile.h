#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <optional>

/// A settings file in the Windows INI format with the behaviour of the
/// private-profile functions: a missing file, section or key reads as the
/// default; sections and keys are found without regard to case; a written
/// key replaces its line in place, a new key is appended to its section and
/// a new section to the end of the file; every other line (other sections,
/// comments) stays as it was. Changes are kept in memory until UpdateFile()
/// writes the whole file at once.
///
/// Each line is read as UTF-8 when it is valid UTF-8, otherwise as
/// Windows-1252 (a file the Windows program wrote, or one edited by hand in
/// both); a file with a UTF-16 byte-order mark is UTF-16 and is written back
/// so. Lines not changed keep their bytes: writing a key line as it is
/// leaves it alone.
class TIniFile
{
public:
    /// Reads the file; a missing or unreadable file reads as empty, and so
    /// does one larger than MaxFileSize, which is never written either.
    explicit TIniFile(const QString &fileName);

    /// Longest value taken on reading, in characters.
    static constexpr int MaxValueLength = 2047;
    /// Largest file read: a settings file is a few kilobytes.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    /// The German message naming a file larger than MaxFileSize; empty for
    /// any other file.
    static QString TooLargeMessage(const QString &fileName);

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    /// Decimal, or hexadecimal after "$" or "0x"; other text gives the default.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    /// An integer, 0 false and anything else true; other text gives the default.
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    /// Line breaks in a value become blanks: a value is one line.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    /// Writes the file through a temporary file that replaces it only when
    /// complete, so it is never left half written. False on failure, with
    /// the German message naming the file and the reason in ErrorString().
    bool UpdateFile();
    /// Also set on reading a file larger than MaxFileSize.
    const QString &ErrorString() const { return FError; }

    const QString &FileName() const { return FFileName; }

private:
    struct KeyPosition
    {
        qsizetype Section = -1; ///< line of the section header, -1 when missing
        qsizetype Key = -1;     ///< line of the key, -1 when missing
        qsizetype End = -1;     ///< one past the section's last non-blank line
    };
    KeyPosition Find(const QString &section, const QString &key) const;

    /// Replaces line i; its bytes are made anew on writing.
    void SetLine(qsizetype i, const QString &line);
    void InsertLine(qsizetype i, const QString &line);

    QString FFileName;
    QStringList FLines;
    /// The bytes each line was read from (UTF-8 or Windows-1252 files);
    /// empty for a line written since or one of a UTF-16 file.
    QList<QByteArray> FBytes;
    /// Set for a UTF-16 file (or UTF-32), which is written back in it.
    std::optional<QStringConverter::Encoding> FWideEncoding;
    bool FUtf8Mark = false;
    bool FCrLf = false;
    bool FTooLarge = false;
    QString FError;
};
