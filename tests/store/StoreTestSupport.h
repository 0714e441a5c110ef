#pragma once

#include "TestRecorders.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

/// A second connection through the plain C library: writes fixtures byte for
/// byte and looks at the file behind the program's back.
class RawConnection
{
public:
    explicit RawConnection(const QString &path);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    /// Runs the statement bytes; returns the result code.
    int Exec(const QByteArray &sql);
    /// The first column of every row, as raw bytes.
    QList<QByteArray> Column(const QByteArray &sql);

private:
    sqlite3 *FDB = nullptr;
};

/// While alive, the process works with the rights of an ordinary user, so
/// file permissions hold also for tests that run as root.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool FSwitched = false;
};

/// Gives everyone access to a folder (the ordinary user must reach it).
void OpenForEveryone(const QString &folder);
