/*
 * Keeps a caption label as a sibling of the edit in the same parent and places it 3 pixels above
 * the edit. PlaceLabel does the placing and runs on each move, parent change, show, hide and
 * caption change, and the label takes over the edit's font.
 */
#include "TNoxDsgLabeledEdit.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int LabelSpacing = 3;
}

TNoxDsgLabeledEdit::TNoxDsgLabeledEdit(QWidget *parent)
    : TNoxDsgEdit(parent)
{
    FLabel = new QLabel(parent);
    FLabel->setFont(font());
    FLabel->setBuddy(this);
    PlaceLabel();
}

TNoxDsgLabeledEdit::~TNoxDsgLabeledEdit()
{
    // The label belongs to the parent, not to the edit, so it is deleted here. If the label is
    // already gone, the guarded pointer is null and nothing is deleted.
    delete FLabel.data();
}

void TNoxDsgLabeledEdit::SetLabelCaption(const QString &caption)
{
    FLabel->setText(caption);
    // The label is resized before placing because its height sets how far above the edit it sits.
    FLabel->adjustSize();
    PlaceLabel();
}

void TNoxDsgLabeledEdit::PlaceLabel()
{
    if (!FLabel)
        return;
    if (FLabel->parentWidget() != parentWidget())
        FLabel->setParent(parentWidget());
    FLabel->move(x(), y() - FLabel->height() - LabelSpacing);
    FLabel->setVisible(!isHidden() && !FLabel->text().isEmpty());
}

void TNoxDsgLabeledEdit::moveEvent(QMoveEvent *event)
{
    TNoxDsgEdit::moveEvent(event);
    PlaceLabel();
}

void TNoxDsgLabeledEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && FLabel)
        FLabel->setFont(font());
    if (event->type() == QEvent::ParentChange)
        PlaceLabel();
    TNoxDsgEdit::changeEvent(event);
}

bool TNoxDsgLabeledEdit::event(QEvent *event)
{
    const bool result = TNoxDsgEdit::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        PlaceLabel();
    return result;
}
