/*
 * Turns a list widget's names into SayLine calls with PaceDelay between them. SayCounted and
 * SayBlock both copy the names before their first pause and pass the copy to sayEachPaced, so what
 * follows rests on the copy and not on the widget.
 */
#include "announce/ListAnnouncer.h"

#include "chat/modUtil.h"
#include "persistence/PaceDelay.h"
#include "window/NameList.h"

#include <QStringList>

using modUtil::SayLine;

namespace ListAnnouncer {

namespace {

// Pauses after the last name too, so the caller's next line needs no pause before it.
void sayEachPaced(const BrimlowControls &ui, const QStringList &names)
{
    for (const QString &name : names) {
        SayLine(name);
        PaceDelay(ui);
    }
}

} // namespace

void SayCounted(const BrimlowControls &ui, const QListWidget *list, const CountedLines &lines)
{
    const QStringList names = NameList::Names(list);
    SayLine(lines.heading);
    PaceDelay(ui);
    sayEachPaced(ui, names);
    SayLine(lines.countLine(names.size()));
    PaceDelay(ui);
    SayLine(lines.endLine);
    if (lines.afterEnd) {
        PaceDelay(ui);
        SayLine(*lines.afterEnd);
    }
}

void SayBlock(const BrimlowControls &ui, const QListWidget *list, const BlockLines &lines)
{
    const QStringList names = NameList::Names(list);
    PaceDelay(ui);
    SayLine(lines.divider);
    PaceDelay(ui);
    if (names.isEmpty()) {
        SayLine(lines.emptyLine);
        return;
    }
    SayLine(lines.heading);
    PaceDelay(ui);
    sayEachPaced(ui, names);
}

// A count of 1 puts "1" between thereIs and playerOnTheList; 0 gives none alone, without a number.
QString CountLine(const CountWords &words, qsizetype count)
{
    if (count == 0)
        return words.none;
    if (count == 1)
        return words.thereIs + QString::number(count) + words.playerOnTheList;
    return words.thereAre + QString::number(count) + words.playersOnTheList;
}

} // namespace ListAnnouncer
