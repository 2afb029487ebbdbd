#include "console/PlayerLists.h"

#include "window/BrimlowControls.h"
#include "window/NameList.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <array>

namespace {

struct View
{
    QListWidget *list;
    QString caption;
};

} // namespace

PlayerLists::PlayerLists(BrimlowControls &ui, QObject *parent) : QObject(parent), ui_(ui)
{
    connect(ui.HScroll2, &QScrollBar::valueChanged, this, &PlayerLists::HScroll2_Change);

    const std::array<std::pair<QListWidget *, QMenu *>, 5> popups{{{ui.lstAvatars, ui.mnulstavatars},
                                                                   {ui.lstDrawn, ui.mnulstdrawn},
                                                                   {ui.lstWinners, ui.mnulstwinners},
                                                                   {ui.lstDraw, ui.mnulstdraw},
                                                                   {ui.lstDPWin, ui.mnulstdpwin}}};
    for (const auto &[list, menu] : popups) {
        popups_[list->viewport()] = menu;
        list->viewport()->installEventFilter(this);
    }

    const auto remove = [this](QAction *entry, QListWidget *list) {
        connect(entry, &QAction::triggered, this, [list] { RemoveSelected(list); });
    };
    const auto move = [this](QAction *entry, QListWidget *from, QListWidget *to) {
        connect(entry, &QAction::triggered, this, [from, to] { MoveSelected(from, to); });
    };
    remove(ui.mnulstavatarsRemove, ui.lstAvatars);
    move(ui.mnulstavatarsMoveDrawn, ui.lstAvatars, ui.lstDrawn);
    move(ui.mnulstavatarsMoveWinners, ui.lstAvatars, ui.lstWinners);
    remove(ui.mnulstdrawnRemove, ui.lstDrawn);
    move(ui.mnulstdrawnMovePlayers, ui.lstDrawn, ui.lstAvatars);
    move(ui.mnulstdrawnMoveWinners, ui.lstDrawn, ui.lstWinners);
    remove(ui.mnulstwinnersRemove, ui.lstWinners);
    move(ui.mnulstwinnersMovePlayers, ui.lstWinners, ui.lstAvatars);
    move(ui.mnulstwinnersMoveDrawn, ui.lstWinners, ui.lstDrawn);
    remove(ui.mnulstdrawRemove, ui.lstDraw);
    move(ui.mnulstdrawMoveDPWin, ui.lstDraw, ui.lstDPWin);
    remove(ui.mnulstdpwinRemove, ui.lstDPWin);
    move(ui.mnulstdpwinMoveDraw, ui.lstDPWin, ui.lstDraw);
}

void PlayerLists::HScroll2_Change(int value)
{
    const std::array<View, 3> views{{{ui_.lstAvatars, QStringLiteral("Players")},
                                     {ui_.lstDrawn, QStringLiteral("Already Drawn")},
                                     {ui_.lstWinners, QStringLiteral("Winners")}}};
    if (value < 0 || value >= static_cast<int>(views.size()))
        return;
    for (int i = 0; i < static_cast<int>(views.size()); ++i)
        views[static_cast<size_t>(i)].list->setVisible(i == value);
    ui_.Frame1->setTitle(views[static_cast<size_t>(value)].caption);
}

void PlayerLists::RemoveSelected(QListWidget *list)
{
    const int position = NameList::SelectedPosition(list);
    if (position < 0)
        return;
    NameList::RemoveAt(list, position);
    list->clearSelection();
}

void PlayerLists::MoveSelected(QListWidget *from, QListWidget *to)
{
    const int position = NameList::SelectedPosition(from);
    if (position < 0)
        return;
    NameList::AddSorted(to, NameList::NameAt(from, position));
    NameList::RemoveAt(from, position);
    from->clearSelection();
}

bool PlayerLists::eventFilter(QObject *watched, QEvent *event)
{
    // The right button leaves the selection as it is: the menu acts on the name the host
    // selected with the left button, and on none when nothing is selected.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && popups_.count(watched) > 0)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto found = popups_.find(watched);
        const auto *viewport = qobject_cast<QWidget *>(watched);
        if (mouse->button() == Qt::RightButton && found != popups_.end() && viewport &&
            viewport->rect().contains(mouse->position().toPoint())) {
            found->second->popup(mouse->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}
