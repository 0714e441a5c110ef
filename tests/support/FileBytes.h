#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

/// The whole file, or nothing when it cannot be read: what a test compares
/// to show that a file was left as it was.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
