#include "window/NameList.h"

#include "window/BrimlowControls.h"

#include <QListWidget>

namespace NameList {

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

bool sortsBefore(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void AddSorted(QListWidget *list, const QString &name)
{
    int position = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (sortsBefore(name, list->item(i)->text())) {
            position = i;
            break;
        }
    }
    list->insertItem(position, name);
}

bool IsInList(const QString &name, const QListWidget *list)
{
    const QString wanted = name.toLower();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().toLower() == wanted)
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

int SelectedPosition(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

} // namespace NameList

