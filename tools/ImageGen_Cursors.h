#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

/// One mouse cursor of the program: its resource name, its picture at the
/// given scale (1: 32 x 32, 2: 64 x 64) and its hot spot in 32 x 32 pixels.
struct TCursorPicture
{
    QString name;
    QPoint hotSpot;
};

/// The cursors the program registers.
QList<TCursorPicture> CursorList();

/// Draws the cursor `name` at `scale` times 32 x 32 pixels, transparent.
QImage MakeCursor(const QString &name, int scale);

/// The C++ header that gives the program the hot spots.
QByteArray CursorHeaderText();
