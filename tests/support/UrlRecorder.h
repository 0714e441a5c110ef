#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

/// Receives what links hand to the desktop (mail, web) instead of a real
/// mail program or browser, for as long as it lives.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const QString &scheme : Schemes())
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : Schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls.append(url); }

private:
    static QStringList Schemes()
    {
        return {QStringLiteral("mailto"), QStringLiteral("http"), QStringLiteral("https")};
    }
};
