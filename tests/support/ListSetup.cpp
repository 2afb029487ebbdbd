/*
 * Fills name lists and turns lists into text lines for comparison. shownLists reads the controls
 * and snapshotLists the recovery file, but both format through describe, so equal lists give equal
 * lines.
 */
#include "support/ListSetup.h"

#include "files/DataFolder.h"
#include "files/ListFileStore.h"
#include "window/BrimlowControls.h"
#include "window/NameList.h"

void putNames(QListWidget *list, const QStringList &names)
{
    for (const QString &name : names)
        NameList::AddSorted(list, name);
}

namespace {
QStringList describe(const ListFile::Lists &lists)
{
    QStringList lines;
    // kAllLists fixes the order of the lines, and an empty list still gets its line, with nothing
    // after the colon.
    for (const ListFile::List list : ListFile::kAllLists)
        lines << ListFile::keyOf(list) + QStringLiteral(": ") + lists[list].join(u'|');
    return lines;
}
} // namespace

QStringList shownLists(const BrimlowControls &ui)
{
    ListFile::Lists lists;
    for (const ListFile::List list : ListFile::kAllLists)
        lists[list] = NameList::Names(NameList::Control(ui, list));
    return describe(lists);
}

QStringList snapshotLists()
{
    const ListFile::Loaded loaded = ListFile::load(DataFolder::filePath(DataFolder::kRecoveryFile));
    if (!loaded.lists)
        return {QStringLiteral("no snapshot: ") + loaded.failure->describe()};
    // The file holds each list in the order the window showed it, so it compares line by line.
    return describe(*loaded.lists);
}
