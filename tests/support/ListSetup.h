#pragma once

#include <QStringList>

struct BrimlowControls;
class QListWidget;

// Puts each name on the list at its sorted place, as the console adds names.
void putNames(QListWidget *list, const QStringList &names);

// The five lists as "lstAvatars: Ann|Bob", one line a list: as the controls show them, and as
// the recovery snapshot holds them ("no snapshot: <reason>" when it cannot be read).
QStringList shownLists(const BrimlowControls &ui);
QStringList snapshotLists();
