/*
 * Implements a progress bar whose setters clamp their input and repaint, two of them only when the
 * value really changes. The paint event splits the widget at FilledWidth into a filled and a
 * remaining vertical gradient, with an optional frame around both.
 */
#include "TNoxProgressBar.h"

#include "NoxColorTables.h"
#include "NoxDraw.h"

#include <QPainter>

TNoxProgressBar::TNoxProgressBar(QWidget *parent)
    : QWidget(parent)
{
    resize(sizeHint());
}

void TNoxProgressBar::SetRange(int min, int max)
{
    FMin = qMax(0, min);
    FMax = qMax(FMin, max);
    // A narrowed range can strand the old position, so it is pulled back in; e.g. position 80 with
    // a new range 0..50 becomes 50.
    FPosition = qBound(FMin, FPosition, FMax);
    update();
}

void TNoxProgressBar::SetPosition(int position)
{
    position = qBound(FMin, position, FMax);
    if (FPosition == position)
        return;
    FPosition = position;
    update();
}

void TNoxProgressBar::SetFrame(bool frame)
{
    if (FFrame == frame)
        return;
    FFrame = frame;
    update();
}

int TNoxProgressBar::FilledWidth() const
{
    // The scale starts at 0, not at the minimum; an empty range fills nothing.
    if (FMax <= 0)
        return 0;
    // The product is taken in 64 bits so a wide widget times a large position cannot overflow int;
    // e.g. width 340, position 50, maximum 200 gives 340 * 50 / 200 = 85 pixels.
    return static_cast<int>(static_cast<qint64>(width()) * FPosition / FMax);
}

void TNoxProgressBar::paintEvent(QPaintEvent *)
{
    using namespace NoxColorTables;
    using NoxDraw::Rgb;
    QPainter p(this);
    const int filled = FilledWidth();
    NoxDraw::FillGradientV(p, QRect(0, 0, filled, height()), Rgb(ProgressFill1), Rgb(ProgressFill2));
    NoxDraw::FillGradientV(p, QRect(filled, 0, width() - filled, height()), Rgb(ProgressRest1),
                           Rgb(ProgressRest2));
    if (FFrame)
        NoxDraw::FrameRect(p, rect(), Rgb(ProgressFrame));
}
