/*
 * Answers from the live widgets at each call and keeps no copy, so edits count at once.
 */
#include "window/DoorPrizeQuery.h"

#include "window/BrimlowControls.h"

#include <QAction>
#include <QLineEdit>

DPMode ControlDoorPrizeQuery::mode() const
{
    return ui_.mnuChoice->isChecked() ? DPMode::PlayersChoice : DPMode::InOrder;
}

QString ControlDoorPrizeQuery::slotName(int slot) const
{
    return ui_.DPText.at(static_cast<size_t>(slot))->text();
}
