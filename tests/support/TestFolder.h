#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

/// A temporary folder a test puts its files in.
class TTestFolder
{
public:
    bool IsValid() const { return FDir.isValid(); }
    QString Root() const { return FDir.path(); }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    /// Writes a small file (a settings file, a damaged picture); false when it cannot.
    bool Write(const QString &name, const QByteArray &content) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private:
    QTemporaryDir FDir;
};
