#pragma once

#include <QString>

struct BrimlowControls;

// How the door prizes are handed out: by the catalogue's order, or the winner picks.
enum class DPMode { InOrder, PlayersChoice };

// What the prize catalogue tells the door-prize draw.
class DoorPrizeQuery
{
public:
    static constexpr int kSlots = 14;

    virtual ~DoorPrizeQuery() = default;
    // The checked entry of the DP Mode menu, read at the moment of the call.
    virtual DPMode mode() const = 0;
    // The name in a slot, 0 to kSlots - 1, as it stands in its text box.
    virtual QString slotName(int slot) const = 0;
};

// Reads the DP Mode menu's check marks and the DPText boxes.
class ControlDoorPrizeQuery : public DoorPrizeQuery
{
public:
    explicit ControlDoorPrizeQuery(const BrimlowControls &ui) : ui_(ui) {}
    DPMode mode() const override;
    QString slotName(int slot) const override;

private:
    const BrimlowControls &ui_;
};
