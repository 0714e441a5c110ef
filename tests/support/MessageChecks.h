#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

/// The first English word of the texts libraries say (Qt, SQLite, the C
/// library) found in a message, empty when there is none.
inline QString EnglishWordIn(const QString &message)
{
    static const QStringList words{
        QStringLiteral("error"),  QStringLiteral("unknown"),  QStringLiteral("denied"),   QStringLiteral("permission"), QStringLiteral("such"),    QStringLiteral("file"),
        QStringLiteral("directory"), QStringLiteral("database"), QStringLiteral("locked"), QStringLiteral("readonly"), QStringLiteral("read-only"), QStringLiteral("space"),
        QStringLiteral("device"), QStringLiteral("missing"),    QStringLiteral("value"),      QStringLiteral("unexpected"), QStringLiteral("found"),
        QStringLiteral("dataset"), QStringLiteral("field"),   QStringLiteral("could"),    QStringLiteral("not"),        QStringLiteral("the"),     QStringLiteral("after"),
        QStringLiteral("is"),     QStringLiteral("failed"),   QStringLiteral("invalid"),  QStringLiteral("usage"),      QStringLiteral("help"),    QStringLiteral("displays")};
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z-]*"));
    // Quoted paths and names may hold any word; only the message's own words count.
    QString own = message;
    own.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
    own.remove(QRegularExpression(QStringLiteral("-{1,2}[A-Za-z][A-Za-z0-9-]*")));
    for (auto it = word.globalMatch(own); it.hasNext();) {
        const QString found = it.next().captured();
        if (words.contains(found.toLower()))
            return found;
    }
    return QString();
}
