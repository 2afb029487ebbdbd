/*
 * Gathers the game buttons in one array so that they can be enabled together.
 */
#include "window/GameButtons.h"

#include "window/BrimlowControls.h"

#include <algorithm>

std::array<QPushButton *, 7> GameButtons(const BrimlowControls &ui)
{
    return {ui.Command1, ui.Command2, ui.Command3, ui.Command4, ui.Command5, ui.Command6, ui.Command7};
}

void EnableGameButtons(const BrimlowControls &ui, std::initializer_list<const QPushButton *> except)
{
    for (QPushButton *button : GameButtons(ui)) {
        // An excepted button is not disabled; it just keeps the state it has.
        if (std::find(except.begin(), except.end(), button) == except.end())
            button->setEnabled(true);
    }
}
