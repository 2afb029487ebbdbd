/*
 * Words the two lines a beacon draw says in the room; sending them is left to the caller.
 */
#include "announce/BeaconLines.h"

namespace BeaconLines {

QString Closed(quint64 draw, qsizetype names, const QString &poolHex, qint64 round)
{
    return QStringLiteral("Draw %1 is made from %2 (pool %3) by beacon round %4")
        .arg(draw)
        .arg(names == 1 ? QStringLiteral("1 name") : QStringLiteral("%1 names").arg(names), poolHex)
        .arg(round);
}

QString CalledOff(quint64 draw, const QString &reason)
{
    // The reason goes in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("Draw %1 is called off: %2. The lists stay as they were.").arg(draw).arg(reason);
}

} // namespace BeaconLines
