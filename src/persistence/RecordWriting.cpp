/*
 * Reads the list controls and writes what they hold to the game record. The events about whole
 * lists take the controls as they stand at the call, so a command must finish changing the lists
 * before it records them. With a null record the controls are not read at all.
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
    // The match is on the control itself, not on its names, and a pointer that is none of the five
    // gives an empty key.
    for (const ListFile::List id : ListFile::kAllLists) {
        if (NameList::Control(ui, id) == list)
            return ListFile::keyOf(id);
    }
    return {};
}

void RecordLists(GameRecord *record, const BrimlowControls &ui, const QString &event)
{
    if (record)
        record->write(event, RecordEvents::listsFields(CurrentLists(ui)));
}

void RecordListsWithNames(GameRecord *record, const BrimlowControls &ui, const QString &event)
{
    if (record)
        record->write(event, RecordEvents::listsWithNames(CurrentLists(ui)));
}

void RecordReset(GameRecord *record, const BrimlowControls &ui, const QListWidget *from, const QListWidget *to)
{
    if (!record)
        return;
    // The counts and digests go in first, then the keys of the two lists are added to the same
    // fields.
    RecordFields fields(RecordEvents::listsFields(CurrentLists(ui)));
    fields.text(QStringLiteral("from"), KeyOf(ui, from)).text(QStringLiteral("to"), KeyOf(ui, to));
    record->write(RecordEvents::kReset, fields);
}

void RecordChange(GameRecord *record, const BrimlowControls &ui, const QString &event, const QString &name,
                  const QListWidget *from, const QListWidget *to)
{
    // A null list stands for a missing side and is passed on as an empty key without a lookup.
    if (record)
        record->write(event, RecordEvents::changeFields(name, from ? KeyOf(ui, from) : QString(),
                                                        to ? KeyOf(ui, to) : QString()));
}

} // namespace RecordWriting
