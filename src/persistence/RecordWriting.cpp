/*
 * Turns the state of the list controls into game-record entries. The lists are read from the
 * controls at the moment of each call, so a command records after it has changed them.
 */
#include "persistence/RecordWriting.h"

#include "record/GameRecord.h"
#include "record/RecordEvents.h"
#include "window/NameList.h"

namespace RecordWriting {

ListFile::Lists CurrentLists(const BrimlowControls &ui)
{
    ListFile::Lists lists;
    for (const ListFile::List list : ListFile::kAllLists)
        lists[list] = NameList::Names(NameList::Control(ui, list));
    return lists;
}

QString KeyOf(const BrimlowControls &ui, const QListWidget *list)
{
    // The control is matched by its address, not its content. A pointer that is none of the known
    // lists gives an empty key.
    for (const ListFile::List id : ListFile::kAllLists) {
        if (NameList::Control(ui, id) == list)
            return ListFile::keyOf(id);
    }
    return {};
}

void RecordLists(GameRecord *record, const BrimlowControls &ui, const QString &event)
{
    // Testing first also spares reading the controls when nothing is recorded.
    if (record)
        record->write(event, RecordEvents::listsFields(CurrentLists(ui)));
}

void RecordChange(GameRecord *record, const BrimlowControls &ui, const QString &event, const QString &name,
                  const QListWidget *from, const QListWidget *to)
{
    // A missing side is written as an empty key. A name added to a list has an empty source and
    // the target list's key.
    if (record)
        record->write(event, RecordEvents::changeFields(name, from ? KeyOf(ui, from) : QString(),
                                                        to ? KeyOf(ui, to) : QString()));
}

} // namespace RecordWriting
