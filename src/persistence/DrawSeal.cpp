#include "persistence/DrawSeal.h"

#include "chat/modUtil.h"
#include "record/GameRecord.h"
#include "window/BrimlowControls.h"

#include <QAction>

namespace DrawSeal {

QString HeadOf(const GameRecord &record)
{
    // A record that could not be written at all has no head to name; the host has been told.
    const std::optional<QString> head = record.head();
    return head ? kHeadOpening + *head + kHeadClosing : QString();
}

void RevealSeed(GameRecord *record)
{
    if (!record)
        return;
    // The seed is in the record before the room hears it.
    if (const std::optional<QString> seed = record->revealSeal())
        modUtil::SayLine(kSeedLine + *seed + HeadOf(*record));
}

void SealIfOn(const BrimlowControls &ui, GameRecord *record)
{
    if (!record || !ui.mnuSealed->isChecked())
        return;
    const QString seal = record->openSeal();
    modUtil::SayLine(kSealedLine + seal + HeadOf(*record));
}

} // namespace DrawSeal

RevealSeedMenu::RevealSeedMenu(BrimlowControls &ui, GameRecord *record, QObject *parent) : QObject(parent)
{
    ui.mnuRevealSeed->setEnabled(record && record->sealIsOpen());
    if (!record)
        return;
    connect(record, &GameRecord::sealChanged, ui.mnuRevealSeed, &QAction::setEnabled);
    connect(ui.mnuRevealSeed, &QAction::triggered, this, [record] { DrawSeal::RevealSeed(record); });
}
