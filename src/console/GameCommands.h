#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct BrimlowControls;
class MessageBoxes;
class QWidget;
class AutoRegStarter;
struct SubsystemContext;

// The host's commands for one game: New Game, Ask for Regs, Say Lists, Countdown, Draw Name
// and Reset List. Each disables its own button while it runs; other commands may run to
// their end inside its pauses.
class GameCommands : public QObject
{
    Q_OBJECT

public:
    GameCommands(const SubsystemContext &context, AutoRegStarter &autoReg, QObject *parent);

    void Command2_Click(); // New Game
    void Command3_Click(); // Ask for Regs
    void Command4_Click(); // Say Lists
    void Command7_Click(); // Countdown
    void Command5_Click(); // Draw Name
    void Command6_Click(); // Reset List

    // Each announces its list as it stands when the announcement begins: a change made during
    // its pauses is heard in the next Say Lists, so no name is said twice or skipped and the
    // count matches the names said.
    void SayPlayersList();
    void SayDrawnList();
    void SayWinnersList();

private:
    // Read at the moment of use: the window points its theme query at the theme editor.
    const SubsystemContext &context_;
    BrimlowControls &ui_;
    QString &hostName_;
    AutoRegStarter &autoReg_;
    MessageBoxes &messageBoxes_;
    QWidget *window_;
    std::function<void()> saveRecovery_;
};

// How long the chat log is now, in characters, asked of the chat client; nothing when the log
// did not come. The log itself is not kept.
std::optional<qsizetype> LogLengthNow();

// The count line of the Players list, which follows the names.
QString PlayersCountLine(qsizetype count);
