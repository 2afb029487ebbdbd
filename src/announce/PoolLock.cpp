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
    for (const auto &[widget, enabled] : widgets_) {
        if (widget)
            widget->setEnabled(enabled);
    }
    for (const auto &[action, enabled] : actions_) {
        if (action)
            action->setEnabled(enabled);
    }
}
