#include "announce/PoolLock.h"

#include "window/BrimlowControls.h"

#include <QAction>
#include <QPushButton>

PoolLock::PoolLock(const BrimlowControls &ui)
{
    // The door-prize controls are made after the window first paints: a draw before then has
    // none to lock.
    for (QWidget *widget : std::initializer_list<QWidget *>{ui.Command1, ui.Command2, ui.Command5, ui.Command6,
                                                            ui.Command9, ui.Command12, ui.Command13, ui.Command14,
                                                            ui.Command15}) {
        if (widget) {
            widgets_.emplace_back(widget, widget->isEnabled());
            widget->setEnabled(false);
        }
    }
    for (QAction *action : std::initializer_list<QAction *>{
             ui.mnuDraw, ui.mnuAdd, ui.mnuLoadPlayers, ui.mnuRecover, ui.mnuSealed, ui.mnuRevealSeed, ui.mnuBeacon,
             ui.mnuBeaconSettings, ui.mnulstavatarsRemove, ui.mnulstavatarsMoveDrawn, ui.mnulstavatarsMoveWinners,
             ui.mnulstdrawnRemove, ui.mnulstdrawnMovePlayers, ui.mnulstdrawnMoveWinners, ui.mnulstwinnersRemove,
             ui.mnulstwinnersMovePlayers, ui.mnulstwinnersMoveDrawn, ui.mnulstdrawRemove, ui.mnulstdrawMoveDPWin,
             ui.mnulstdpwinRemove, ui.mnulstdpwinMoveDraw}) {
        if (action) {
            actions_.emplace_back(action, action->isEnabled());
            action->setEnabled(false);
        }
    }
}

PoolLock::~PoolLock()
{
    // Only what the lock disabled is given back: a command that was running when the pool
    // closed had disabled its own button, and enables it itself when it ends.
    for (const auto &[widget, enabled] : widgets_) {
        if (widget && enabled)
            widget->setEnabled(true);
    }
    for (const auto &[action, enabled] : actions_) {
        if (action && enabled)
            action->setEnabled(true);
    }
}
