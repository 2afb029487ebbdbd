#pragma once

#include "console/frmBrimlow.h"
#include "support/ChatFixture.h"
#include "support/HostClicks.h"
#include "support/TestPrompts.h"

#include <QString>
#include <QStringList>

#include <memory>

// The real host window on the in-process chat client, started up and ready, on the fast
// clock of ChatFixture. Each test case makes its own fixture.
class ConsoleFixture : public ChatFixture, public HostClicks
{
public:
    // With `completeAtOnce` false, the controls made after the first paint wait for it, as
    // they do in the program.
    explicit ConsoleFixture(bool load = true, double clockSpeed = 1000.0, bool completeAtOnce = true);
    ~ConsoleFixture();

    RecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<frmBrimlow> window;

    BrimlowControls &ui() { return window->ui; }
    // The chat client will deliver a log made of these lines.
    void setChatLog(const QStringList &lines);
    // The same, with the lines from the first start-marker line on in the log only once the
    // host has said a start marker, as a room's log has New Game's own markers only once they
    // are said. (New Game learns the host from marker lines that came after it looked.)
    void setChatLogFromNewGame(const QStringList &lines);
};
