#pragma once

#include <QObject>
#include <QString>
#include <QTest>

/// The child of parent of that objectName and type. A missing one fails the
/// running test and gives nullptr.
template <typename T>
T *Child(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child) {
        const QString message = QStringLiteral("%1 has no child %2 of type %3")
                                    .arg(parent->objectName(), name, QString::fromLatin1(T::staticMetaObject.className()));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
    return child;
}
