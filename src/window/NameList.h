#pragma once

#include "text/NameListId.h"

#include <QString>
#include <QStringList>


class QListWidget;
struct BrimlowControls;

// The operations every command uses on the five name lists. The list control is the only store:
// these read and change it directly. Names are kept exactly as received or typed.
namespace NameList {

// The window's control for the list.
QListWidget *Control(const BrimlowControls &ui, Id list);

// Sort order of the lists: alphabetical without regard to case (Unicode case folding, then
// code point order, so punctuation sorts by its character code). Names that differ only in
// case are equal; a new one goes after those already listed.
//
// Each entry keeps its sort key (FoldedName::sortKey) under this role, set when it is added,
// so that finding a place or a name is a binary search. An entry without one (added by other
// means) has its key computed when it is looked at.
inline constexpr int kSortKeyRole = Qt::UserRole + 1;

// Puts the name at its sorted place, after names equal to it. A list does not refuse
// duplicates.
void AddSorted(QListWidget *list, const QString &name);
// Replaces the list's entries by the names, in the order that adding them one after another
// with AddSorted gives (names equal but for case keep their order among themselves), filled
// in one step.
void FillSorted(QListWidget *list, const QStringList &names);
// True when the list holds the name, comparing lower-cased whole texts.
bool IsInList(const QString &name, const QListWidget *list);
QStringList Names(const QListWidget *list);
QString NameAt(const QListWidget *list, int position);
void RemoveAt(QListWidget *list, int position);
// Puts the name at the position of `from` at its sorted place in `to`, then takes it out of
// `from`.
void MoveAt(QListWidget *from, int position, QListWidget *to);
// Moves every name of `from` to its sorted place in `to`, first to last.
void MoveAll(QListWidget *from, QListWidget *to);
// The selected position, or -1 when nothing is selected.
int SelectedPosition(const QListWidget *list);

} // namespace NameList
