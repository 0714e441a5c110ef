#include "Platform_Cursors.h"

#include "Resources_Cursors.h"

#include <QHash>
#include <QString>

using namespace Qt::StringLiterals;

namespace ProgramCursors {
namespace {
struct TCursorResource
{
    int Number;
    const char *Name;
    QPoint HotSpot;
};

constexpr TCursorResource Resources[] = {
    {crHandGrab, "FOCUR_HAND", CursorHotSpot_FOCUR_HAND},
    {crLink, "FOCUR_LINK", CursorHotSpot_FOCUR_LINK},
    {crPick, "FOCUR_PICK", CursorHotSpot_FOCUR_PICK},
    {crDragCopy, "CAT_DRAG_COPY", CursorHotSpot_CAT_DRAG_COPY},
};

const TCursorResource *Find(int number)
{
    for (const TCursorResource &resource : Resources)
        if (resource.Number == number)
            return &resource;
    return nullptr;
}

QPixmap Read(int number)
{
    const TCursorResource *resource = Find(number);
    return resource ? QPixmap(u":/CURSOR/"_s + QLatin1StringView(resource->Name)) : QPixmap();
}

QHash<int, QPixmap> &Table()
{
    static QHash<int, QPixmap> table;
    return table;
}
} // namespace

bool Load(int number)
{
    const QPixmap picture = Read(number);
    if (picture.isNull())
        return false;
    Table().insert(number, picture);
    return true;
}

void Free(int number)
{
    Table().remove(number);
}

bool IsLoaded(int number)
{
    return Table().contains(number);
}

QPixmap Picture(int number)
{
    const auto loaded = Table().constFind(number);
    return loaded != Table().constEnd() ? *loaded : Read(number);
}

QCursor Cursor(int number)
{
    const QPixmap picture = Picture(number);
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    const QPoint hotSpot = Find(number)->HotSpot;
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}
} // namespace ProgramCursors
