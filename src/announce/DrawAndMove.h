#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class GameRecord;
class QListWidget;

// The one way a name is drawn, the game's and the door prizes' alike: draw a position of a
// list, move the name there to the other list, record the draw, then say the opening line and
// the drawn name, send the drawn player a private message and, when given, say one line more.
// No pause lies between these lines. The name moves before anything is said, so nothing the
// host does while a line waits for the chat client can move a different name.
namespace DrawAndMove {

// The line said last and what the record keeps of it, made once the name has moved.
struct Closing
{
    QString line;
    QJsonObject fields;
};

struct Draw
{
    QListWidget *from = nullptr;
    QListWidget *to = nullptr;
    // Said instead of drawing when `from` is empty.
    QString emptyLine;
    QString opening;
    QString privateLine;
    std::function<Closing()> afterMove;
    // The record's event for the draw; the draw's position follows the open seal, if any.
    GameRecord *record = nullptr;
    QString event;
};

// The drawn name, or nothing when the list was empty.
std::optional<QString> DrawName(const Draw &draw);

} // namespace DrawAndMove
