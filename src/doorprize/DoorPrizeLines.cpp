#include "doorprize/DoorPrizeLines.h"

namespace DoorPrizeLines {

QString DrawListCountLine(qsizetype count)
{
    if (count == 0)
        return kNoOneOnTheList;
    if (count == 1)
        return kThereIs + QString::number(count) + kPlayerOnTheList;
    return kThereAre + QString::number(count) + kPlayersOnTheList;
}

QString PrizeLine(const QString &prizeName)
{
    return kYouveWon + prizeName + kYouveWonEnd;
}

} // namespace DoorPrizeLines
