#pragma once

#include <QString>

#include <functional>
#include <optional>

struct BrimlowControls;
class QListWidget;

// The two shapes in which the game and the door prizes announce a list in the room. Each
// announces the list as it stands when the announcement begins: a name drawn or moved during
// its pauses is heard in the next one, so no name is said twice or skipped and the count
// matches the names said. The pauses between lines are the Delay setting's.
namespace ListAnnouncer {

// A list said whole: the heading, each name, the count line, the closing line and, when
// given, one line more after a pause. Nothing follows the last line.
struct CountedLines
{
    QString heading;
    std::function<QString(qsizetype)> countLine;
    QString endLine;
    std::optional<QString> afterEnd;
};
void SayCounted(const BrimlowControls &ui, const QListWidget *list, const CountedLines &lines);

// A list said as a block after others: a pause, the divider, then the heading and each name,
// or the empty line alone, with no pause after it, when the list holds none.
struct BlockLines
{
    QString divider;
    QString heading;
    QString emptyLine;
};
void SayBlock(const BrimlowControls &ui, const QListWidget *list, const BlockLines &lines);

// "No one is on the list!!", "There is 1 Player on the list:", "There are n Players on the
// list:", from the pieces each announcer keeps with its own lines.
struct CountWords
{
    QString none;
    QString thereIs;
    QString playerOnTheList;
    QString thereAre;
    QString playersOnTheList;
};
QString CountLine(const CountWords &words, qsizetype count);

} // namespace ListAnnouncer
