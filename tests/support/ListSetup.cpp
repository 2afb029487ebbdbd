#include "support/ListSetup.h"

#include "window/NameList.h"

void putNames(QListWidget *list, const QStringList &names)
{
    for (const QString &name : names)
        NameList::AddSorted(list, name);
}
