#pragma once

#include "console/AutoRegStarter.h"
#include "console/RegistrationWalkers.h"
#include "window/SubsystemContext.h"

#include <QObject>
#include <QString>

#include <functional>

struct BrimlowControls;
class GameRecord;
class MessageBoxes;
class QListWidget;
class QWidget;

// The window's five list controls as the collector sees them.
class ControlLists : public RegistrationWalkers::CollectorLists
{
public:
    explicit ControlLists(const BrimlowControls &ui) : ui_(ui) {}
    bool IsInList(const QString &name, RegistrationWalkers::Roster list) const override;
    void AddSorted(RegistrationWalkers::Roster list, const QString &name) override;

private:
    const BrimlowControls &ui_;
};

// How long a command waits for the chat log before it gives up on this round.
inline constexpr double kChatLogWaitSeconds = 5.0;

// What of the log a command keeps in ChatLogText: all of it, or only what a walk needs to
// begin (its first line, or the line break it begins with), for a walk for the host's lines
// that has nothing to learn because the host is known.
enum class LogKept { Whole, FirstLine };

// Empties ChatLogText, asks the chat client for its log and waits, handling window events,
// until it is there or kChatLogWaitSeconds have passed. When it has not come, the host is told
// outside the room what `command` does about it (unless the program is closing) and the
// result is false.
bool FetchChatLogAndWait(MessageBoxes &messageBoxes, QWidget *window, const QString &command,
                         const QString &whatHappensNow, LogKept kept = LogKept::Whole);

// Get Regs, Get DP Regs and the AutoReg loop.
class RegistrationCommands : public QObject, public AutoRegStarter
{
    Q_OBJECT

public:
    static constexpr double kAutoRegSeconds = 10.0;

    RegistrationCommands(const SubsystemContext &context, QObject *parent);

    void Command1_Click();  // Get Regs
    void Command13_Click(); // Get DP Regs
    void mnuAutoReg_Click(bool checked);
    void RunAutoReg() override;

private:
    LogKept keptForHostWalk() const;

    BrimlowControls &ui_;
    QString &hostName_;
    MessageBoxes &messageBoxes_;
    QWidget *window_;
    std::function<void()> saveRecovery_;
    GameRecord *record_;
};
