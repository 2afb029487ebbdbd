#pragma once

#include "persistence/ListFileCommands.h"
#include "persistence/SettingsMenus.h"
#include "support/ControlsFixture.h"

// The settings menus and the list files on the window's controls, with the snapshot that the
// commands of the subsystems made on it rewrite.
struct PersistenceFixture : ControlsFixture
{
    PersistenceFixture()
    {
        context.saveRecovery = [this] {
            ++recoverySaves;
            listFiles->SaveRecovery();
        };
        new SettingsMenus(context, window.get());
    }

    ListFileCommands *listFiles = new ListFileCommands(context, window.get());
};
