#pragma once

#include "doorprize/DoorPrizes.h"
#include "support/PersistenceFixture.h"

// The door prizes on the window's controls, with the settings menus they read the Delay from
// and the snapshot each of their commands rewrites. The theme is the menus'.
struct DoorPrizesFixture : PersistenceFixture
{
    DoorPrizes *doorPrizes = new DoorPrizes(context, window.get());
};
