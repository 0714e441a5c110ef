#include "Resources_Icons.h"

#include <QFile>

using namespace Qt::StringLiterals;

QIcon OwnIcon(const QString &name)
{
    const QString base = u":/icons/"_s + name;
    if (!QFile::exists(base))
        return QIcon();
    QIcon icon;
    icon.addFile(base);
    if (QFile::exists(base + u"@2x"_s))
        icon.addFile(base + u"@2x"_s);
    return icon;
}

QIcon LumistoIcon(const QString &name)
{
    return QIcon::fromTheme(name, OwnIcon(name));
}
