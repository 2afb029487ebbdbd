#pragma once

#include "rolls/RollsSubsystem.h"
#include "support/ControlsFixture.h"

// The rolls and themes on the window's controls, with the theme editor made, as the window
// has them once it has first painted; the theme is the editor's from here on.
struct RollsFixture : ControlsFixture
{
    RollsFixture()
    {
        rolls->editor();
        context.theme = &rolls->theme();
    }

    RollsSubsystem *rolls = new RollsSubsystem(context, window.get());
};
