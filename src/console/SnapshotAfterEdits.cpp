/*
 * Connects one save callback to the thirteen list menu entries and to the Add A Player button.
 */
#include "console/SnapshotAfterEdits.h"

#include "console/frmAdd.h"
#include "window/BrimlowControls.h"

#include <QAction>
#include <QPushButton>

// Call this once PlayerLists and frmAdd are constructed, as their constructors connect the edits.
void SaveRecoveryAfterEdits(const BrimlowControls &ui, const frmAdd &addDialog, QObject *context,
                            std::function<void()> saveRecovery)
{
    // Connected after the handlers that make the edits, so the snapshot sees the edit done.
    for (QAction *entry : {ui.mnulstavatarsRemove, ui.mnulstavatarsMoveDrawn, ui.mnulstavatarsMoveWinners,
                           ui.mnulstdrawnRemove, ui.mnulstdrawnMovePlayers, ui.mnulstdrawnMoveWinners,
                           ui.mnulstwinnersRemove, ui.mnulstwinnersMovePlayers, ui.mnulstwinnersMoveDrawn,
                           ui.mnulstdrawRemove, ui.mnulstdrawMoveDPWin, ui.mnulstdpwinRemove, ui.mnulstdpwinMoveDraw})
        QObject::connect(entry, &QAction::triggered, context, saveRecovery);
    // A click that adds nothing, such as one with an empty name, saves too.
    QObject::connect(addDialog.AddPlayer, &QPushButton::clicked, context, saveRecovery);
}
