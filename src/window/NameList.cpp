#include "window/NameList.h"

#include "text/FoldedName.h"
#include "window/BrimlowControls.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace NameList {

namespace {

QByteArray keyAt(const QListWidget *list, int position)
{
    const QListWidgetItem *item = list->item(position);
    const QVariant key = item->data(kSortKeyRole);
    return key.isValid() ? key.toByteArray() : FoldedName::sortKey(item->text());
}

// Lower-cased from a kept text, as the name asked for is: Qt lower-cases a lone surrogate of
// a temporary text otherwise.
QString loweredAt(const QListWidget *list, int position)
{
    const QString text = list->item(position)->text();
    return text.toLower();
}

// The first position whose key is greater than the key (orEqual: not less than it).
int boundOf(const QListWidget *list, const QByteArray &key, bool orEqual)
{
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const QByteArray there = keyAt(list, middle);
        if (there < key || (!orEqual && there == key))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

QListWidget *Control(const BrimlowControls &ui, Id list)
{
    switch (list) {
    case Id::Players: return ui.lstAvatars;
    case Id::Drawn: return ui.lstDrawn;
    case Id::Winners: return ui.lstWinners;
    case Id::Draw: return ui.lstDraw;
    case Id::DPWinners: return ui.lstDPWin;
    }
    return ui.lstAvatars;
}

void AddSorted(QListWidget *list, const QString &name)
{
    QByteArray key = FoldedName::sortKey(name);
    const int position = boundOf(list, key, false);
    auto item = std::make_unique<QListWidgetItem>(name);
    item->setData(kSortKeyRole, std::move(key));
    list->insertItem(position, item.release());
}

void FillSorted(QListWidget *list, const QStringList &names)
{
    std::vector<QByteArray> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (const QString &name : names)
        keys.push_back(FoldedName::sortKey(name));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const std::size_t i : order)
        sorted << names[static_cast<qsizetype>(i)];

    list->clear();
    list->addItems(sorted);
    // The keys are no text the list shows: nobody watching the list needs to hear of them.
    const QSignalBlocker quiet(list->model());
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setData(kSortKeyRole, std::move(keys[order[static_cast<std::size_t>(row)]]));
}

bool IsInList(const QString &name, const QListWidget *list)
{
    const QString wanted = name.toLower();
    if (FoldedName::lowersOutsideItsKey(wanted)) {
        for (int i = 0; i < list->count(); ++i) {
            if (loweredAt(list, i) == wanted)
                return true;
        }
        return false;
    }
    // Names lower-case equal to this one all share its key, so they are all in its run of
    // equal keys; names case-insensitively equal but lower-cased apart share it too and are
    // told apart here.
    const QByteArray key = FoldedName::sortKey(name);
    for (int i = boundOf(list, key, true); i < list->count() && keyAt(list, i) == key; ++i) {
        if (loweredAt(list, i) == wanted)
            return true;
    }
    return false;
}

QStringList Names(const QListWidget *list)
{
    QStringList names;
    names.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

QString NameAt(const QListWidget *list, int position)
{
    const QListWidgetItem *item = list->item(position);
    return item ? item->text() : QString();
}

void RemoveAt(QListWidget *list, int position)
{
    delete list->takeItem(position);
}

void MoveAt(QListWidget *from, int position, QListWidget *to)
{
    AddSorted(to, NameAt(from, position));
    RemoveAt(from, position);
}

void MoveAll(QListWidget *from, QListWidget *to)
{
    while (from->count() > 0)
        MoveAt(from, 0, to);
}

int SelectedPosition(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

} // namespace NameList

