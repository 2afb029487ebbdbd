#pragma once

#include "announce/DrawAndMove.h"

#include <QObject>

struct BrimlowControls;
struct SubsystemContext;

// The door-prize drawing on the Draw List and the DP Winners list: Start Draw, Say Lists,
// Draw Name, Reset List and Clear List, and the view switch between the two lists. Each of the
// five disables its own button while it runs and ends by rewriting the recovery snapshot.
class DoorPrizeDraw : public QObject
{
    Q_OBJECT

public:
    DoorPrizeDraw(const SubsystemContext &context, QObject *parent);

    void Command14_Click(); // Start Draw
    void Command11_Click(); // Say Lists
    void Command9_Click();  // Draw Name
    void Command12_Click(); // Reset List
    void Command15_Click(); // Clear List

    // Each announces its list as it stands when the announcement begins: a name drawn or
    // moved during its pauses is heard in the next Say Lists, and the count matches the
    // names said.
    void SayDrawList();
    void SayDPWinnersList();

private:
    QString themeLine() const;
    // The prize line for the k-th winner and what the record keeps of it.
    DrawAndMove::Closing prizeLine(int winners) const;

    // Read at the moment of use: the window may point its queries at their real owners
    // after the door prizes are created.
    const SubsystemContext &context_;
    BrimlowControls &ui_;
};
