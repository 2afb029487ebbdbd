#pragma once

#include <QStringList>

class QListWidget;

// Puts each name on the list at its sorted place, as the console adds names.
void putNames(QListWidget *list, const QStringList &names);
