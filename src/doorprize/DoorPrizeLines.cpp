/*
 * Builds the two lines whose wording depends on a value.
 */
#include "doorprize/DoorPrizeLines.h"

#include "announce/ListAnnouncer.h"

namespace DoorPrizeLines {

QString DrawListCountLine(qsizetype count)
{
    return ListAnnouncer::CountLine({kNoOneOnTheList, kThereIs, kPlayerOnTheList, kThereAre, kPlayersOnTheList}, count);
}

// "Mug" gives "Congrats! You've won Mug! ´".
QString PrizeLine(const QString &prizeName)
{
    return kYouveWon + prizeName + kYouveWonEnd;
}

} // namespace DoorPrizeLines
