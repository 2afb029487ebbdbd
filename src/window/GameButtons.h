#pragma once

#include <QPushButton>

#include <array>
#include <initializer_list>

struct BrimlowControls;

// The buttons of a game, Command1 to Command7: Get Regs, New Game, Ask for Regs, Say Lists,
// Draw Name, Reset List, Countdown.
std::array<QPushButton *, 7> GameButtons(const BrimlowControls &ui);

// Enables every game button but those named.
void EnableGameButtons(const BrimlowControls &ui, std::initializer_list<const QPushButton *> except = {});
