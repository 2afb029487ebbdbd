#pragma once

#include "macros/MacroBank.h"
#include "macros/MacroFiles.h"
#include "support/ControlsFixture.h"

// The macro bank and its file commands on the window's controls.
struct MacrosFixture : ControlsFixture
{
    MacroBank *bank = new MacroBank(context, window.get());
    MacroFiles *files = new MacroFiles(context, window.get());
};
