#pragma once

#include "window/DoorPrizeQuery.h"
#include "window/WindowLook.h"

#include <QColor>
#include <QString>

struct BrimlowControls;

// The fourteen prize slots as the catalogue frame holds them: the name is the text of its
// DPText box, and whether the prize has been given is the face colour of its DPSelect number
// button, nowhere else. Slots are counted from 0 here (the host reads them as 1 to 14).
namespace PrizeSlots {

inline constexpr int kCount = DoorPrizeQuery::kSlots;
// The face every number button is drawn with at start: RGB 225, 189, 19.
inline const QColor &kAvailable = WindowLook::kButtonFill;
inline const QColor kGiven(255, 0, 0);

// "Door Prize #1" to "Door Prize #14": how the frame and the host's notices name a slot.
QString caption(int slot);
QString name(const BrimlowControls &ui, int slot);
void setName(const BrimlowControls &ui, int slot, const QString &name);

// What a screen reader tells of a number button besides its name, since its colour says it
// only to the eye; it follows every change of colour.
inline const QString kGivenDescription = QStringLiteral("given");
inline const QString kAvailableDescription = QStringLiteral("available");
// Gives each number button the description of the colour it has now.
void DescribeStates(const BrimlowControls &ui);

bool isAvailable(const BrimlowControls &ui, int slot);
bool isGiven(const BrimlowControls &ui, int slot);
void markGiven(const BrimlowControls &ui, int slot);
// A given prize becomes available again; any other becomes given.
void toggle(const BrimlowControls &ui, int slot);

// Each number button's tooltip becomes its slot's name as it is now (RefreshPrizeTips).
void RefreshPrizeTips(const BrimlowControls &ui);

} // namespace PrizeSlots
