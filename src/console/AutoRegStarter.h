#pragma once

// Starts the AutoReg loop (Settings > AutoReg) for a command that ends a game's set-up, such as
// New Game, without it knowing the rest of the registration commands.
class AutoRegStarter
{
public:
    virtual ~AutoRegStarter() = default;
    // Repeats Get Regs every 10 seconds while AutoReg is checked; starts only when Get Regs
    // is enabled at the moment of the call.
    virtual void RunAutoReg() = 0;
};
