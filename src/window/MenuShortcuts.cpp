#include "window/MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

MenuShortcuts::MenuShortcuts(QWidget &window, QObject *parent) : QObject(parent), window_(window)
{
    // The key goes to whichever control has the focus, so the whole application's keys are
    // looked at, and only those of this window's controls are acted on.
    qApp->installEventFilter(this);
}

bool MenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->window() != &window_)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isMenuShortcut(QKeySequence(key->keyCombination())))
        return QObject::eventFilter(watched, event);
    // Left unaccepted, the override goes to no control, and the menu entry's shortcut runs.
    event->ignore();
    return true;
}

bool MenuShortcuts::isMenuShortcut(const QKeySequence &keys) const
{
    const QList<QAction *> actions = window_.findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == keys)
            return true;
    }
    return false;
}
