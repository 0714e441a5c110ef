#pragma once

#include <QString>
#include <QStringList>

/// A settings file in the Windows INI format with the behaviour of the
/// private-profile functions: a missing file, section or key reads as the
/// default; sections and keys are found without regard to case; a written
/// key replaces its line in place, a new key is appended to its section and
/// a new section to the end of the file; every other line (other sections,
/// comments) stays as it was. Changes are kept in memory until UpdateFile()
/// writes the whole file at once.
class TIniFile
{
public:
    /// Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(const QString &fileName);

    /// Longest value taken on reading, in characters.
    static constexpr int MaxValueLength = 2047;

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

    QString FFileName;
    QStringList FLines;
    bool FCrLf = false;
    QString FError;
};
