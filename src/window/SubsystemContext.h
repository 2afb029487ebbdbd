#pragma once

#include <QString>

#include <functional>

class BeaconClient;
struct BrimlowControls;
class DoorPrizeQuery;
class FileDialogs;
class GameRecord;
class MessageBoxes;
class QWidget;
class ThemeQuery;
namespace wadapi {
class ChatClient;
}

// What the window hands each subsystem it creates: the controls and the services they work
// on. The window owns every one of them and outlives the subsystems (they are its children).
struct SubsystemContext
{
    BrimlowControls &ui;
    QWidget &window;
    wadapi::ChatClient &chatClient;
    // The host's own avatar name as last learned from the chat log; empty until then.
    QString &hostName;
    MessageBoxes &messageBoxes;
    FileDialogs &fileDialogs;
    // Rewrites the recovery snapshot: the last step of the commands that change or announce
    // the lists.
    std::function<void()> saveRecovery;
    // What the theme editor and the prize catalogue tell the subsystems that read them.
    const ThemeQuery *theme = nullptr;
    const DoorPrizeQuery *doorPrize = nullptr;
    // The game record the commands write to; none in a window that keeps no record.
    GameRecord *record = nullptr;
    // Where the beacon draws take their rounds from, when Beacon Draws is on.
    BeaconClient *beacon = nullptr;
};
