#include "persistence/PaceDelay.h"

#include "chat/modUtil.h"
#include "window/BrimlowControls.h"

#include <QAction>

#include <array>
#include <utility>

double PaceDelaySeconds(const BrimlowControls &ui)
{
    const std::array<std::pair<const QAction *, double>, 4> entries{{
        {ui.mnuDelay5, 0.5},
        {ui.mnuDelay1, 1.0},
        {ui.mnuDelay15, 1.5},
        {ui.mnuDelay2, 2.0},
    }};
    for (const auto &[entry, seconds] : entries) {
        if (entry->isChecked())
            return seconds;
    }
    // The Delay group always has one entry checked; should it not, the default holds.
    return 0.5;
}

void PaceDelay(const BrimlowControls &ui)
{
    modUtil::PauseSeconds(PaceDelaySeconds(ui));
}
