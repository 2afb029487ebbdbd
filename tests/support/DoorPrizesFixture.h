#pragma once

#include "doorprize/DoorPrizes.h"
#include "persistence/ListFileCommands.h"
#include "persistence/SettingsMenus.h"
#include "support/ControlsFixture.h"

// The door prizes on the window's controls, with the settings menus they read the Delay from
// and the snapshot each of their commands rewrites. The theme is the menus'.
struct DoorPrizesFixture : ControlsFixture
{
    DoorPrizesFixture()
    {
        context.saveRecovery = [this] {
            ++recoverySaves;
            listFiles->SaveRecovery();
        };
        new SettingsMenus(context, window.get());
        new DoorPrizes(context, window.get());
    }

    ListFileCommands *listFiles = new ListFileCommands(context, window.get());
};
