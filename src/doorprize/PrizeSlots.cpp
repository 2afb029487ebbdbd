/*
 * Reads and changes the prize slots straight in the window's controls and keeps no copy of them.
 * Each change of face made here goes through paint, so the description cannot fall behind the
 * colour, and the state queries read that colour back. Callers pass slots from 0 to kCount - 1.
 */
#include "doorprize/PrizeSlots.h"

#include "window/BrimlowControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace PrizeSlots {

namespace {
QPushButton *numberButton(const BrimlowControls &ui, int slot)
{
    return ui.DPSelect.at(static_cast<size_t>(slot));
}
// The face and what a screen reader says of it change together.
void paint(const BrimlowControls &ui, int slot, const QColor &face)
{
    QPushButton *button = numberButton(ui, slot);
    WindowLook::fill(button, face);
    button->setAccessibleDescription(face == kGiven ? kGivenDescription : kAvailableDescription);
}
} // namespace

void DescribeStates(const BrimlowControls &ui)
{
    for (int slot = 0; slot < kCount; ++slot)
        paint(ui, slot, WindowLook::faceColour(numberButton(ui, slot)));
}

QString caption(int slot)
{
    return QStringLiteral("Door Prize #") + QString::number(slot + 1);
}

QString name(const BrimlowControls &ui, int slot)
{
    return ui.DPText.at(static_cast<size_t>(slot))->text();
}

void setName(const BrimlowControls &ui, int slot, const QString &name)
{
    ui.DPText.at(static_cast<size_t>(slot))->setText(name);
}

// Asks for the exact colour, so a face that is neither kAvailable nor kGiven counts as neither;
// toggle turns such a slot given.
bool isAvailable(const BrimlowControls &ui, int slot)
{
    return WindowLook::faceColour(numberButton(ui, slot)) == kAvailable;
}

bool isGiven(const BrimlowControls &ui, int slot)
{
    return WindowLook::faceColour(numberButton(ui, slot)) == kGiven;
}

void markGiven(const BrimlowControls &ui, int slot)
{
    paint(ui, slot, kGiven);
}

void toggle(const BrimlowControls &ui, int slot)
{
    paint(ui, slot, isGiven(ui, slot) ? kAvailable : kGiven);
}

// setName does not touch the tooltip itself, so this has to follow a change of names.
void RefreshPrizeTips(const BrimlowControls &ui)
{
    for (int slot = 0; slot < kCount; ++slot)
        numberButton(ui, slot)->setToolTip(name(ui, slot));
}

} // namespace PrizeSlots
