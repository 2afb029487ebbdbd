#pragma once

#include "support/ChatFixture.h"
#include "support/HostClicks.h"
#include "support/TestPrompts.h"
#include "window/BrimlowControls.h"
#include "window/DoorPrizeQuery.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"

#include <QMainWindow>
#include <QString>

#include <memory>

// Every control of the window with its menu shortcuts, on a main window of their own at the
// start-up size and connected to the in-process chat client, with what the window hands each
// subsystem it makes. A test of one subsystem
// makes that subsystem on it (`new Subsystem(f.context, f.window.get())`), without the console
// and the other subsystems; the menus and boxes answer the theme and door prize queries.
class ControlsFixture : public ChatFixture, public HostClicks
{
public:
    explicit ControlsFixture(double clockSpeed = 1000.0);
    ~ControlsFixture();

    RecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    QString hostName;
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();

    BrimlowControls &ui() { return ui_; }
    // The snapshot is the console's: here a subsystem's request to rewrite it is counted.
    int recoverySaves = 0;
    SubsystemContext context;

private:
    BrimlowControls ui_;
    MenuThemeQuery menuTheme_{ui_};
    ControlDoorPrizeQuery controlDoorPrize_{ui_};
};
