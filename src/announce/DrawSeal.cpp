/*
 * Opens and reveals the seal that the game record holds, and says the outcome in the room. The
 * menu action ends in the same RevealSeed call, and both functions do nothing without a record.
 */
#include "announce/DrawSeal.h"

#include "chat/modUtil.h"
#include "record/GameRecord.h"
#include "window/BrimlowControls.h"

#include <QAction>

namespace DrawSeal {

void RevealSeed(GameRecord *record)
{
    if (!record)
        return;
    // The seed is in the record before the room hears it.
    if (const std::optional<QString> seed = record->revealSeal())
        modUtil::SayLine(kSeedLine + *seed);
}

void SealIfOn(const BrimlowControls &ui, GameRecord *record)
{
    if (record && ui.mnuSealed->isChecked())
        modUtil::SayLine(kSealedLine + record->openSeal());
}

} // namespace DrawSeal

RevealSeedMenu::RevealSeedMenu(BrimlowControls &ui, GameRecord *record, QObject *parent) : QObject(parent)
{
    // The signal tells only of later changes, so the state at construction is read here.
    ui.mnuRevealSeed->setEnabled(record && record->sealIsOpen());
    if (!record)
        return;
    connect(record, &GameRecord::sealChanged, ui.mnuRevealSeed, &QAction::setEnabled);
    connect(ui.mnuRevealSeed, &QAction::triggered, this, [record] { DrawSeal::RevealSeed(record); });
}
