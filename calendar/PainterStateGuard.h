#pragma once

#include <QPainter>

/// Restores the caller's painter whatever happens while a page is drawn.
class TPainterStateGuard
{
public:
    explicit TPainterStateGuard(QPainter &painter) : FPainter(painter) { FPainter.save(); }
    ~TPainterStateGuard() { FPainter.restore(); }
    TPainterStateGuard(const TPainterStateGuard &) = delete;
    TPainterStateGuard &operator=(const TPainterStateGuard &) = delete;

private:
    QPainter &FPainter;
};
