#pragma once

class QAction;
class QPushButton;

// Clicks as the host does: the control must be enabled and visible to its window.
struct HostClicks
{
    static void click(QPushButton *button);
    static void trigger(QAction *action);
};
