#pragma once

#include "support/InProcessChatClient.h"
#include "console/frmBrimlow.h"
#include "support/TestPrompts.h"

#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QPushButton;
class QWidget;

// The real host window on the in-process chat client, started up and ready, with a clock
// that runs a thousand times fast and notes every pause in the chat client's transcript.
// Each test case makes its own fixture; it resets the program-wide chat link and pauses.
class ConsoleFixture
{
public:
    // With `completeAtOnce` false, the controls made after the first paint wait for it, as
    // they do in the program.
    explicit ConsoleFixture(bool load = true, double clockSpeed = 1000.0, bool completeAtOnce = true);
    ~ConsoleFixture();

    InProcessChatClient chat;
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
    // Room lines ("say|Orvick|text") and private messages ("esp|Bob|text") so far, with
    // pauses ("pause 0.5") when asked.
    QStringList transcript(bool withPauses = false) const { return chat.transcript(withPauses); }

    // Clicks as the host does: the control must be enabled and visible to its window.
    static void click(QPushButton *button);
    static void trigger(QAction *action);
    // Brimlow's data folder for this test run (an empty test folder).
    static QString dataFolder();
    // The five lists as "lstAvatars: Ann|Bob", one line a list: as the window shows them, and
    // as the recovery snapshot holds them ("no snapshot: <reason>" when it cannot be read).
    QStringList windowLists() const;
    static QStringList snapshotLists();
};
