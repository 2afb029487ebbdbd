#pragma once

#include "text/ListFile.h"

#include <QString>

struct BrimlowControls;
class GameRecord;
class QListWidget;

// What the commands write to the game record about the lists, read from the list controls.
// Each does nothing when there is no record.
namespace RecordWriting {

// The five lists as the controls hold them.
ListFile::Lists CurrentLists(const BrimlowControls &ui);
// The list file's key of one of the five list controls ("lstAvatars", ...).
QString KeyOf(const BrimlowControls &ui, const QListWidget *list);

// An event whose fields are the counts and digests of the lists as they are now.
void RecordLists(GameRecord *record, const BrimlowControls &ui, const QString &event);
// The same with every list's names: lists that came from a file, which the record's reader
// cannot follow from the events before.
void RecordListsWithNames(GameRecord *record, const BrimlowControls &ui, const QString &event);
// A reset, which moved every name of one list to another: the lists after it, and which two.
void RecordReset(GameRecord *record, const BrimlowControls &ui, const QListWidget *from, const QListWidget *to);
// A change by hand: a name moved between two lists, removed (no `to`) or added (no `from`).
void RecordChange(GameRecord *record, const BrimlowControls &ui, const QString &event, const QString &name,
                  const QListWidget *from, const QListWidget *to);

} // namespace RecordWriting
