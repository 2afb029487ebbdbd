#pragma once

struct BrimlowControls;

// What a screen reader says for the controls that show no text of their own: the picture
// buttons (with tooltips saying the same to a person with a pointer), the name lists, the
// scroll bars and the text boxes of the macro and door-prize panels.
void NameControlsForScreenReaders(BrimlowControls &ui);
// The same for the controls of BuildLaterControls, once they exist.
void NameLaterControlsForScreenReaders(BrimlowControls &ui);
