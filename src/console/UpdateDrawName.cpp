/*
 * Sets Command5 from the current count, so call after list changes.
 */
#include "console/UpdateDrawName.h"

#include "window/BrimlowControls.h"

#include <QListWidget>
#include <QPushButton>

void UpdateDrawName(const BrimlowControls &ui)
{
    ui.Command5->setEnabled(ui.lstAvatars->count() > 0);
}
