#pragma once

struct BrimlowControls;
class QMainWindow;

// Builds the menu bar and the five pop-up menus of the lists from one table of entries.
void BuildMenus(QMainWindow &window, BrimlowControls &ui);
