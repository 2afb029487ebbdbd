#pragma once

#include <QString>

#include <functional>
#include <optional>

class QListWidget;

// The one way a name is drawn, the game's and the door prizes' alike: draw a position of a
// list, say the opening line and the drawn name, send the drawn player a private message,
// move the name to the other list and, when given, say one line more. No pause lies between
// these lines, and nothing between the draw and the move handles window events, so the
// drawn position still holds the drawn name when it is moved.
namespace DrawAndMove {

struct Draw
{
    QListWidget *from = nullptr;
    QListWidget *to = nullptr;
    // Said instead of drawing when `from` is empty.
    QString emptyLine;
    QString opening;
    QString privateLine;
    // The line said last, made once the name has moved.
    std::function<QString()> afterMove;
};

// The drawn name, or nothing when the list was empty.
std::optional<QString> DrawName(const Draw &draw);

} // namespace DrawAndMove
