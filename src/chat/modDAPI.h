#pragma once

#include "chat/wadapi.h"
#include "text/BusInterface.h"

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The chat client's callbacks, the two program-wide texts they fill and the requests that are
// repeated until the chat client has taken them.
namespace modDAPI {

// The statuses the link acts on, as the chat client reports them.
using BusInterface::kRefused;
using BusInterface::kRegisterAgain;
using BusInterface::kTaken;

struct Link
{
    // Status of the last request as the chat client reported it; never cleared.
    QString DapiStatus;
    // The whole chat log as last delivered, trimmed by AllTextCallback.
    QString ChatLogText;

    // The chat client the requests go to, and the program's name on it.
    wadapi::ChatClient *client = nullptr;
    QString appName;
    // Set once the chat client has been let go: nothing more is sent to it.
    bool released = false;

    // A chat client that keeps answering "busy" or "register again" is given up on once it
    // has been asked for this long, so a line does not wait for ever. Time, not a count, is
    // the bound: a count would give up on a chat client that is busy for only a moment. A
    // test may bound the attempts as well. Until a request is taken again, each later
    // request is tried only for the short bound, so a long announcement to a stuck chat
    // client does not wait the long bound once per line.
    std::chrono::milliseconds maxRetryTime{5000};
    std::chrono::milliseconds stuckRetryTime{250};
    std::optional<int> maxAttempts;
    // Between two attempts the link waits with window events flowing, as a pause does, so
    // the host can go on working while the room's pace holds lines back. The first wait is
    // short, so a line goes soon after the room has space; each next one is twice as long,
    // up to the longest, so a chat client that stays busy is asked only a few times a second
    // and both programs are idle meanwhile. No wait reaches past the bound: the last attempt
    // is made when the bound is reached.
    std::chrono::milliseconds firstRetryWait{5};
    std::chrono::milliseconds longestRetryWait{100};
    // The clock the two bounds are measured on, in milliseconds; empty is the real clock.
    // The waits run on the pause clock, which a test may make fast. A test hands in a clock
    // it moves itself, to check a bound to the millisecond, and a wait of its own that notes
    // each wait and moves that clock.
    std::function<qint64()> requestClockMs;
    std::function<void(std::chrono::milliseconds)> retryWait;
    bool givenUp = false;
    // Statuses reported so far: a request during which none came was carried out without a
    // word, and is not repeated.
    int statusCount = 0;
    // The chat client has left the bus: requests fail at once until it is back.
    bool chatClientGone = false;

    // Called for every line or private message that did not reach the room: refused,
    // unanswered, given up on while busy, or sent while the chat client was gone. With what
    // it was: the line or "ESP to <avatar>: <text>". The room hears nothing of it. A chat log
    // that does not come is told by the command that waits for it, not here.
    std::function<void(const QString &request)> onNotTaken;
    // Called when the chat client leaves the bus (false) and when one is back and Brimlow has
    // connected to it again (true).
    std::function<void(bool present)> onPresence;
    // Called when the chat client's word on the host is no name a player could have (the
    // answer it gave, as bytes); the host is then learned from the log as if it had not said.
    std::function<void(const QByteArray &answer)> onHostNameRefused;

    // Set during each attempt of FetchChatLogKeeping: the part of the trimmed log to keep.
    // Only during the attempt itself, which handles no events: a fetch made by a command
    // started during a wait between attempts neither sees nor clears another's cut.
    std::function<QByteArrayView(QByteArrayView trimmed)> kept;
};

// The one link of the program.
Link &link();
// Back to the state of a fresh start (tests call this between cases).
void Reset();

void StatusCallback(const QByteArray &status);
void MessageCallback(const QByteArray &text, qint16 number, const QByteArray &text2);
void AllTextCallback(const wadapi::LogDelivery &chatLog);

// InitDDE with the three callbacks; on success the requests go to this chat client.
qint16 Connect(wadapi::ChatClient &client, const QString &appName);
// KillDDE; from then on nothing more is sent. Harmless when called again.
void Disconnect();

// The avatar name the chat client says the host is logged in as; nothing when it cannot tell
// (then the host is learned from the log). Asked once: the answer carries no status. The
// chat client is another program: a word that is no player's name is refused, counts as
// no answer and is handed to onHostNameRefused.
std::optional<QString> HostName();

void CommunicateWithRetry(qint16 kind, const QString &avatar, const QString &text);
void FetchChatLog();
// FetchChatLog, with the log cut as it arrives: ChatLogText holds the trimmed log from the
// position keptFrom gives on (the whole trimmed log, as 8-bit bytes, one per character), so
// that only the part kept is ever decoded.
void FetchChatLogCut(const std::function<qsizetype(QByteArrayView trimmed)> &keptFrom);
// FetchChatLog, keeping in ChatLogText only the part of the trimmed log that `kept` picks: a
// view into the bytes it is handed (anything else keeps the whole log). Only that part is
// ever decoded.
void FetchChatLogKeeping(const std::function<QByteArrayView(QByteArrayView trimmed)> &kept);

} // namespace modDAPI
