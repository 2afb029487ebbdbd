#pragma once

#include "announce/PoolLock.h"
#include "record/RecordFields.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BeaconClient;
struct BrimlowControls;
class GameRecord;
class QListWidget;

// A draw the beacon decides, in two steps: the pool closes in the room for a round not yet
// published, and the round, once it comes, gives the position. Nothing of the draw itself is
// said or moved here.
namespace BeaconDrawing {

struct Decided
{
    int index = 0;
    // The round's fields for the draw's own line.
    RecordFields fields;
    // The pool stays closed until the draw's lines are said.
    std::unique_ptr<PoolLock> lock;
};

// Closes the pool (the names of `from` in list order; the list's key), says so, waits for the
// round with the window answering, and takes the position from it. Nothing when the draw was
// called off, which has then been recorded and said.
std::optional<Decided> Decide(BeaconClient &beacon, GameRecord &record, const BrimlowControls &ui,
                              const QListWidget &from, const QStringList &pool, const QString &listKey);

} // namespace BeaconDrawing
