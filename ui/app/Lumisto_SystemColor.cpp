/*
 * Routes colour prompts to the handler installed by SetSystemColorHandler or, when none is set, to
 * Qt's colour dialog. The dialog's invalid colour on cancel becomes nullopt.
 */
#include "Lumisto_SystemColor.h"

#include <QColorDialog>

namespace {
TSystemColorHandler &Handler()
{
    static TSystemColorHandler handler;
    return handler;
}
} // namespace

std::optional<QColor> PromptSystemColor(QWidget *parent, const QColor &initial)
{
    if (Handler())
        return Handler()(parent, initial);
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

TSystemColorHandler SetSystemColorHandler(TSystemColorHandler handler)
{
    TSystemColorHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
