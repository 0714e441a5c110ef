#include "StoreTestSupport.h"

#include <QFile>

#include <unistd.h>

RawConnection::RawConnection(const QString &path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &FDB, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
}

RawConnection::~RawConnection()
{
    sqlite3_close(FDB);
}

int RawConnection::Exec(const QByteArray &sql)
{
    return sqlite3_exec(FDB, sql.constData(), nullptr, nullptr, nullptr);
}

QList<QByteArray> RawConnection::Column(const QByteArray &sql)
{
    QList<QByteArray> values;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(FDB, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, 0));
        values.append(QByteArray(bytes, sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return values;
}

OrdinaryUser::OrdinaryUser()
{
    constexpr uid_t Nobody = 65534;
    if (geteuid() == 0)
        FSwitched = seteuid(Nobody) == 0;
}

OrdinaryUser::~OrdinaryUser()
{
    if (FSwitched && seteuid(0) != 0)
        qFatal("could not return to the test's own user");
}

void OpenForEveryone(const QString &folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                      | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther
                                      | QFileDevice::ExeOther);
}
