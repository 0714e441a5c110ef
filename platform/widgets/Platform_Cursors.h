#pragma once

#include <QCursor>
#include <QPixmap>

// The program's own mouse cursors, kept in one table by number so that every
// window shows the same picture with the same hot spot.
namespace ProgramCursors {
constexpr int crHandGrab = 101; // the page preview, which pans when dragged
constexpr int crLink = 102;     // preset tiles, texture tiles, picture slots
constexpr int crPick = 103;     // colour swatches
constexpr int crDragCopy = -23; // a picture dragged to be copied somewhere

// Loads the cursor's picture into the table; false when the program lacks it.
bool Load(int number);
void Free(int number);
bool IsLoaded(int number);

// The cursor; one not loaded yet (a window shown on its own) is read on
// demand. A missing picture gives the pointing hand.
QCursor Cursor(int number);
// The bare picture, for a drag, which takes no hot spot.
QPixmap Picture(int number);

// Loaded while it lives: the drag-copy cursor lives as long as the program.
class TLoaded
{
public:
    explicit TLoaded(int number)
        : FNumber(number)
    {
        Load(number);
    }
    ~TLoaded() { Free(FNumber); }
    TLoaded(const TLoaded &) = delete;
    TLoaded &operator=(const TLoaded &) = delete;

private:
    int FNumber;
};
} // namespace ProgramCursors
