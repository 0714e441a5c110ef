#include "Platform_IniFile.h"

#include "Platform_FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {
// "[NAME]" gives NAME, anything else nothing.
bool SectionName(const QString &line, QString &name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return false;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return false;
    name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool KeyName(const QString &line, QString &key)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';'))
        return false;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    key = line.left(equals).trimmed();
    return true;
}

// One line of a file that is no UTF-16: UTF-8 when it is valid UTF-8,
// otherwise the system code page of the Windows program.
QString DecodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
}
} // namespace

QString TIniFile::TooLargeMessage(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() <= MaxFileSize)
        return QString();
    return u"Die Einstellungsdatei \"%1\" ist zu groß (mehr als %2 MB) und wird weder gelesen noch geändert."_s
        .arg(QDir::toNativeSeparators(fileName))
        .arg(MaxFileSize / (1024 * 1024));
}

TIniFile::TIniFile(const QString &fileName)
    : FFileName(fileName)
{
    FError = TooLargeMessage(fileName);
    if (!FError.isEmpty()) {
        FTooLarge = true;
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(MaxFileSize + 1);
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (encoding && *encoding != QStringConverter::Utf8) {
        FWideEncoding = encoding;
        QStringDecoder decoder(*encoding);
        QString text = decoder(bytes);
        FCrLf = text.contains(u"\r\n"_s);
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        FLines = text.split(u'\n');
        if (!FLines.isEmpty() && FLines.last().isEmpty())
            FLines.removeLast();
        FBytes.resize(FLines.size());
        return;
    }
    FUtf8Mark = encoding.has_value();
    const QByteArrayView text = QByteArrayView(bytes).sliced(FUtf8Mark ? 3 : 0);
    FCrLf = text.contains("\r\n");
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = begin;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView line = text.sliced(begin, end - begin);
        FLines.append(DecodeLine(line));
        FBytes.append(line.toByteArray());
        begin = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
}

void TIniFile::SetLine(qsizetype i, const QString &line)
{
    FLines[i] = line;
    FBytes[i].clear();
}

void TIniFile::InsertLine(qsizetype i, const QString &line)
{
    FLines.insert(i, line);
    FBytes.insert(i, QByteArray());
}

TIniFile::KeyPosition TIniFile::Find(const QString &section, const QString &key) const
{
    KeyPosition position;
    QString name;
    qsizetype i = 0;
    for (; i < FLines.size(); ++i) {
        if (SectionName(FLines.at(i), name) && name.compare(section, Qt::CaseInsensitive) == 0)
            break;
    }
    if (i == FLines.size())
        return position;
    position.Section = i;
    position.End = i + 1;
    for (++i; i < FLines.size(); ++i) {
        const QString &line = FLines.at(i);
        if (SectionName(line, name))
            break;
        if (!line.trimmed().isEmpty())
            position.End = i + 1;
        if (position.Key < 0 && KeyName(line, name) && name.compare(key, Qt::CaseInsensitive) == 0)
            position.Key = i;
    }
    return position;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const KeyPosition position = Find(section, key);
    if (position.Key < 0)
        return def;
    const QString &line = FLines.at(position.Key);
    QString value = line.mid(line.indexOf(u'=') + 1).trimmed().left(MaxValueLength);
    // The cut must leave a value that reads back the same once written:
    // no half of a character, no blanks at its end.
    if (!value.isEmpty() && value.back().isHighSurrogate())
        value.chop(1);
    return value.trimmed();
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    if (text.startsWith(u'$'))
        value = int(QStringView(text).mid(1).toUInt(&ok, 16));
    else if (text.startsWith(u"0x"_s, Qt::CaseInsensitive))
        value = int(QStringView(text).mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QString oneLine = value;
    oneLine.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString line = key + u'=' + oneLine;
    const KeyPosition position = Find(section, key);
    if (position.Key >= 0) {
        // The same line again keeps its bytes, whatever they were read as.
        if (FLines.at(position.Key) != line)
            SetLine(position.Key, line);
    } else if (position.Section >= 0) {
        InsertLine(position.End, line);
    } else {
        InsertLine(FLines.size(), u'[' + section + u']');
        InsertLine(FLines.size(), line);
    }
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? u"1"_s : u"0"_s);
}

bool TIniFile::UpdateFile()
{
    if (FTooLarge)
        return false;
    FError.clear();
    // The replacement would go through even over a read-only file; the
    // private-profile functions refuse it.
    if (QFileInfo::exists(FFileName)) {
        QFile existing(FFileName);
        if (!existing.open(QIODevice::ReadWrite)) {
            FError = FileErrorMessage(FFileName, TFileAction::Write, existing.errorString());
            return false;
        }
    }
    const QString newline = FCrLf ? u"\r\n"_s : u"\n"_s;
    QByteArray bytes;
    if (FWideEncoding) {
        QString text;
        for (const QString &line : std::as_const(FLines))
            text += line + newline;
        QStringEncoder encoder(*FWideEncoding, QStringEncoder::Flag::WriteBom);
        bytes = encoder(text);
    } else {
        if (FUtf8Mark)
            bytes = "\xEF\xBB\xBF";
        const QByteArray lineEnd = newline.toLatin1();
        for (qsizetype i = 0; i < FLines.size(); ++i)
            bytes += (FBytes.at(i).isEmpty() ? FLines.at(i).toUtf8() : FBytes.at(i)) + lineEnd;
    }
    QSaveFile file(FFileName);
    // A full disk takes only part of the text without an error, and a buffered
    // write fails only when the file is closed: unbuffered, with every byte
    // checked, nothing short is ever committed over the complete file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        FError = FileErrorMessage(FFileName, TFileAction::Write, file.errorString(), bytes.size());
        return false;
    }
    return true;
}
