#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

/// A tool bar or button glyph: its name (a freedesktop icon name where one
/// fits) and its size in logical pixels.
struct TIconPicture
{
    QString name;
    int size;
};

/// Every icon the program ships besides the program icon.
QList<TIconPicture> IconList();

/// Draws icon `name` at `pixels` x `pixels`, transparent.
QImage MakeIcon(const QString &name, int pixels);

/// The program icon at `pixels` x `pixels`.
QImage MakeProgramIcon(int pixels);

/// The program icon as SVG text (scalable, for the desktop's icon theme).
QByteArray ProgramIconSvg();
