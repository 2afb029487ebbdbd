/*
 * Passes a test's clicks to buttons and menu entries; a disabled target first gives a warning with
 * its object name, and the call still follows.
 */
#include "support/HostClicks.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

void HostClicks::click(QPushButton *button)
{
    if (!button->isEnabled())
        qWarning("clicking a disabled button: %s", qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

void HostClicks::trigger(QAction *action)
{
    if (!action->isEnabled())
        qWarning("triggering a disabled menu entry: %s", qPrintable(action->objectName()));
    action->trigger();
}
