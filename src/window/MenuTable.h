#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct BrimlowControls;
class QMainWindow;

// Builds the menu bar and the five pop-up menus of the lists from one table of entries.
void BuildMenus(QMainWindow &window, BrimlowControls &ui);

// The menu bar as a person reads it, from the same table: each menu's caption and its entries
// in order (separators left out), with the entries of a submenu under the entry that opens it.
struct MenuBarEntry
{
    QString caption;
    QStringList submenu;
};
struct MenuBarMenu
{
    QString caption;
    std::vector<MenuBarEntry> entries;
};
std::vector<MenuBarMenu> MenuBarAsRead();
