#pragma once

#include <QObject>

#include <map>

class QAbstractScrollArea;
class QMenu;
class QWidget;

// Pop-up menus opened by the right button: the menu opens at the pointer when the button is
// released over its control. The right press is taken away from the control, so it never
// changes a list's selection or presses a button: the menu acts on what the left button chose.
class RightButtonMenu : public QObject
{
    Q_OBJECT

public:
    explicit RightButtonMenu(QObject *parent);

    // The menu, Qt-owned elsewhere, opens over the control (a button, a label...).
    void attach(QWidget *control, QMenu *menu);
    // Over a list or another scrolled control: its viewport takes the mouse.
    void attach(QAbstractScrollArea *control, QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::map<QObject *, QMenu *> menus_;
};
