#pragma once

struct BrimlowControls;

// "Draw Name" can be used exactly when the Players list holds a name.
void UpdateDrawName(const BrimlowControls &ui);
