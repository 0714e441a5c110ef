#include "FileChecks.h"

#include "LumistoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// stat() follows symbolic links, so a link is judged by what it points to.
bool StatOf(const QString &path, struct stat &info)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
}
} // namespace

bool IsRegularFile(const QString &path)
{
    struct stat info {};
    return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool IsSpecialFile(const QString &path)
{
    struct stat info {};
    return StatOf(path, info) && !S_ISREG(info.st_mode);
}

bool IsSameFile(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return StatOf(a, first) && StatOf(b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void RefuseOutputsOverInputs(const QStringList &outputs, const QStringList &inputs)
{
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const QString &output = outputs.at(i);
        for (const QString &input : inputs)
            if (!input.isEmpty() && IsSameFile(output, input))
                throw ELumistoError(u"Die Ausgabe \"%1\" ist zugleich eine Eingabe (\"%2\") und wird nicht "
                                    u"überschrieben; es wurde nichts geschrieben."_s
                                        .arg(QDir::toNativeSeparators(output), QDir::toNativeSeparators(input)));
        for (qsizetype j = 0; j < i; ++j)
            if (QFileInfo(output).absoluteFilePath() == QFileInfo(outputs.at(j)).absoluteFilePath()
                || IsSameFile(output, outputs.at(j)))
                throw ELumistoError(u"Zwei Ausgaben gehen in dieselbe Datei \"%1\"; es wurde nichts geschrieben."_s
                                        .arg(QDir::toNativeSeparators(output)));
    }
}
