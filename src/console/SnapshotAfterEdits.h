#pragma once

#include <functional>

struct BrimlowControls;
class QObject;
class frmAdd;

// The host's own edits of the lists, the pop-up menus' moves and removals and a name added in
// the Add A Player dialog, rewrite the recovery snapshot as the commands do, so a crash right
// after one loses nothing. Each rewrite runs after the edit's own handler.
void SaveRecoveryAfterEdits(const BrimlowControls &ui, const frmAdd &addDialog, QObject *context,
                            std::function<void()> saveRecovery);
