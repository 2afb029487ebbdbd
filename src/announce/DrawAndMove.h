#pragma once

#include "record/RecordFields.h"

#include <QString>

#include <functional>
#include <optional>

class BeaconClient;
struct BrimlowControls;
class GameRecord;
class QListWidget;

// The one way a name is drawn, the game's and the door prizes' alike: draw a position of a
// list, record the draw, say the opening line and the drawn name, send the drawn player a
// private message, move the name to the other list and, when given, say one line more. No
// pause lies between these lines.
namespace DrawAndMove {

// The line said last and what the record keeps of it.
struct Closing
{
    QString line;
    RecordFields fields;
};

struct Draw
{
    QListWidget *from = nullptr;
    QListWidget *to = nullptr;
    // Said instead of drawing when `from` is empty.
    QString emptyLine;
    QString opening;
    QString privateLine;
    // Made at the draw, for the number of names `to` holds once the drawn name is on it.
    std::function<Closing(int countAfterMove)> afterMove;
    // The record's event for the draw; the draw's position follows the open seal, if any.
    GameRecord *record = nullptr;
    QString event;
    // With a beacon, and no seal open, the beacon's round decides the draw; the controls are
    // those the wait for it locks.
    BeaconClient *beacon = nullptr;
    const BrimlowControls *ui = nullptr;
    QString listKey;
};

// The drawn name, or nothing when the list was empty.
std::optional<QString> DrawName(const Draw &draw);

} // namespace DrawAndMove
