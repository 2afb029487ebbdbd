#pragma once

#include <QString>

// What the room hears of a beacon draw.
namespace BeaconLines {

// "Draw 3 is made from 28 names (pool 5d41...) by beacon round 4829103"; the record's head
// follows.
QString Closed(quint64 draw, qsizetype names, const QString &poolHex, qint64 round);
// The draw could not be made: nothing moved, and the host may draw again.
QString CalledOff(quint64 draw, const QString &reason);

} // namespace BeaconLines
