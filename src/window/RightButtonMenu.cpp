/*
 * Watches the mouse events of attached controls and opens each one's menu on a right-button
 * release. menus_ links the watched object to its menu.
 */
#include "window/RightButtonMenu.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QMouseEvent>

RightButtonMenu::RightButtonMenu(QObject *parent) : QObject(parent) {}

void RightButtonMenu::attach(QWidget *control, QMenu *menu)
{
    menus_[control] = menu;
    control->installEventFilter(this);
}

void RightButtonMenu::attach(QAbstractScrollArea *control, QMenu *menu)
{
    // Mouse events reach the viewport, so a filter on the scroll area itself would miss them.
    attach(control->viewport(), menu);
}

bool RightButtonMenu::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = menus_.find(watched);
    if (found == menus_.end())
        return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // The second of two quick presses arrives as a double click, so both kinds must be kept from
    // the control.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    if (type == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *control = qobject_cast<QWidget *>(watched);
        // A release after dragging off the control opens nothing.
        if (mouse->button() == Qt::RightButton && control && control->rect().contains(mouse->position().toPoint()))
            found->second->popup(mouse->globalPosition().toPoint());
    }
    return QObject::eventFilter(watched, event);
}
