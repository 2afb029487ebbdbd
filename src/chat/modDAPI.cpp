#include "chat/modDAPI.h"

#include "chat/modUtil.h"
#include "text/Codepage.h"
#include "text/PlayerName.h"

#include <QElapsedTimer>

#include <algorithm>

namespace modDAPI {

namespace {

// Trims a delivered chat log: the chat client ends its text with four characters and a NUL,
// which are dropped, and line breaks at the very end carry no line. Each byte is one
// character, so the bytes are trimmed before anything is decoded. The NUL is searched for only
// past what the link knows to hold none: a long log's old files are not read again.
QByteArrayView trimmedChatLog(const wadapi::LogDelivery &delivered)
{
    QByteArrayView text = delivered.bytes;
    const qsizetype nul = text.indexOf('\0', std::clamp<qsizetype>(delivered.nulFree, 0, text.size()));
    const qsizetype nulPosition = nul + 1; // counted from 1
    if (nul >= 0 && nulPosition > 5)
        text.truncate(nulPosition - 5);
    while (text.endsWith("\r\n"))
        text.chop(2);
    return text;
}

// Only lines are reported: a chat log that does not come is told by the command waiting for it.
void notTaken(Link &l, const std::optional<QString> &what)
{
    if (what && l.onNotTaken)
        l.onNotTaken(*what);
}

void waitBeforeAskingAgain(const Link &l, std::chrono::milliseconds wait)
{
    if (l.retryWait)
        l.retryWait(wait);
    else
        modUtil::RetryPause(std::chrono::duration<double>(wait).count());
}

// Repeats one request until the chat client has taken it, in the order: ask, read the status,
// register again on "10", wait, ask again. A refusal ends it, and so does a request answered
// with no status at all: the chat client carried it out, and asking again would say it twice.
// During a wait other commands may run and make requests of their own; each reads only the
// status its own call brought.
template <typename Request>
void repeatUntilTaken(const std::optional<QString> &what, Request request)
{
    Link &l = link();
    if (!l.client || l.released)
        return;
    if (l.chatClientGone) {
        notTaken(l, what);
        return;
    }
    QElapsedTimer realClock;
    realClock.start();
    const auto now = [&l, &realClock] { return l.requestClockMs ? l.requestClockMs() : realClock.elapsed(); };
    const qint64 start = now();
    const std::chrono::milliseconds bound = l.givenUp ? l.stuckRetryTime : l.maxRetryTime;
    std::chrono::milliseconds nextWait = l.firstRetryWait;
    for (int attempt = 1;; ++attempt) {
        const int statusesBefore = l.statusCount;
        request(*l.client);
        const QString status = l.DapiStatus;
        if (l.statusCount == statusesBefore || status == kTaken || status.isEmpty()) {
            l.givenUp = false;
            return;
        }
        if (status == kRefused) {
            notTaken(l, what);
            return;
        }
        // Checked before registering again: a request that is given up on is not followed by
        // a registration nobody uses.
        const bool outOfAttempts = l.maxAttempts && attempt >= *l.maxAttempts;
        const std::chrono::milliseconds asked(now() - start);
        if (outOfAttempts || asked >= bound) {
            l.givenUp = true;
            notTaken(l, what);
            return;
        }
        if (status == kRegisterAgain)
            l.client->DapiRegister(l.appName);
        // The chat client may have left during the call.
        if (l.chatClientGone) {
            notTaken(l, what);
            return;
        }
        waitBeforeAskingAgain(l, std::min(nextWait, bound - asked));
        nextWait = std::min(nextWait * 2, l.longestRetryWait);
        // The window may have closed during the wait: nothing more is sent. Or the chat
        // client left, which the wait let Brimlow hear.
        if (l.released || modUtil::PausesEnded())
            return;
        if (l.chatClientGone) {
            notTaken(l, what);
            return;
        }
    }
}

} // namespace

Link &link()
{
    static Link theLink;
    return theLink;
}

void Reset()
{
    link() = Link{};
}

void StatusCallback(const QByteArray &status)
{
    Link &l = link();
    l.DapiStatus = Codepage::toText(status);
    ++l.statusCount;
}

void MessageCallback(const QByteArray &, qint16, const QByteArray &)
{
}

void AllTextCallback(const wadapi::LogDelivery &chatLog)
{
    Link &l = link();
    const QByteArrayView trimmed = trimmedChatLog(chatLog);
    QByteArrayView kept = trimmed;
    if (l.kept) {
        const QByteArrayView part = l.kept(trimmed);
        const bool inside = part.isEmpty() || (part.data() >= trimmed.data() &&
                                               part.data() + part.size() <= trimmed.data() + trimmed.size());
        if (inside)
            kept = part;
    }
    // The old text goes first, so a long log is never held twice here.
    l.ChatLogText = QString();
    l.ChatLogText = Codepage::toText(kept);
}

qint16 Connect(wadapi::ChatClient &client, const QString &appName)
{
    Link &l = link();
    const qint16 result = client.InitDDE(appName, StatusCallback, MessageCallback, AllTextCallback);
    if (result == 0) {
        l.client = &client;
        l.appName = appName;
        l.released = false;
        l.chatClientGone = false;
        client.SetPresenceCallback([](bool present) {
            Link &now = link();
            if (now.released || now.chatClientGone == !present)
                return;
            now.chatClientGone = !present;
            // A chat client that is back starts with nothing stuck.
            now.givenUp = false;
            if (now.onPresence)
                now.onPresence(present);
        });
    }
    return result;
}

void Disconnect()
{
    Link &l = link();
    l.released = true;
    if (l.client)
        l.client->KillDDE();
}

std::optional<QString> HostName()
{
    Link &l = link();
    if (!l.client || l.released || l.chatClientGone)
        return std::nullopt;
    const std::optional<QByteArray> name = l.client->DapiHostName(l.appName);
    if (!name || name->isEmpty())
        return std::nullopt;
    // Measured in bytes, one a character, before anything of a long answer is decoded.
    QString text = name->size() <= PlayerName::kLongest ? Codepage::toText(*name) : QString();
    if (!PlayerName::acceptable(text)) {
        if (l.onHostNameRefused)
            l.onHostNameRefused(*name);
        return std::nullopt;
    }
    return text;
}

void CommunicateWithRetry(qint16 kind, const QString &avatar, const QString &text)
{
    const QByteArray avatarBytes = Codepage::toBytes(avatar);
    const QByteArray textBytes = Codepage::toBytes(text);
    const QString &appName = link().appName;
    const QString what = kind == wadapi::kPrivateMessage
                             ? QStringLiteral("ESP to ") + avatar + QStringLiteral(": ") + text
                             : text;
    repeatUntilTaken(what, [&](wadapi::ChatClient &client) {
        client.DapiCommunicate(appName, kind, avatarBytes, textBytes);
    });
}

void FetchChatLog()
{
    FetchChatLogKeeping(nullptr);
}

void FetchChatLogCut(const std::function<qsizetype(QByteArrayView trimmed)> &keptFrom)
{
    FetchChatLogKeeping([&keptFrom](QByteArrayView trimmed) {
        return trimmed.sliced(std::clamp<qsizetype>(keptFrom(trimmed), 0, trimmed.size()));
    });
}

void FetchChatLogKeeping(const std::function<QByteArrayView(QByteArrayView trimmed)> &kept)
{
    const QString &appName = link().appName;
    repeatUntilTaken(std::nullopt, [&](wadapi::ChatClient &client) {
        Link &l = link();
        l.kept = kept;
        client.DapiGetAllText(appName);
        l.kept = nullptr;
    });
}

} // namespace modDAPI
