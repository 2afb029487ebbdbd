#include "chat/modDAPI.h"

#include "text/Codepage.h"

#include <QElapsedTimer>

namespace modDAPI {

namespace {

// Trims a delivered chat log: the chat client ends its text with four characters and a NUL,
// which are dropped, and line breaks at the very end carry no line.
QString trimmedChatLog(const QString &delivered)
{
    QString text = delivered;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype nulPosition = nul + 1; // counted from 1
    if (nul >= 0 && nulPosition > 5)
        text.truncate(nulPosition - 5);
    const QString lineBreak = QStringLiteral("\r\n");
    while (text.endsWith(lineBreak))
        text.chop(2);
    return text;
}

bool requestEnds(const QString &status)
{
    return status == kRefused || status == kTaken || status.isEmpty();
}

// Repeats one request until the chat client has taken it, in the order: ask, read the status,
// register again on "10", ask again.
template <typename Request>
void repeatUntilTaken(const QString &what, Request request)
{
    Link &l = link();
    if (!l.client || l.released)
        return;
    QElapsedTimer realClock;
    realClock.start();
    const auto now = [&l, &realClock] { return l.requestClockMs ? l.requestClockMs() : realClock.elapsed(); };
    const qint64 start = now();
    const std::chrono::milliseconds bound = l.givenUp ? l.stuckRetryTime : l.maxRetryTime;
    for (int attempt = 1;; ++attempt) {
        request(*l.client);
        const QString status = l.DapiStatus;
        if (requestEnds(status)) {
            l.givenUp = false;
            return;
        }
        // Checked before registering again: a request that is given up on is not followed by
        // a registration nobody uses.
        const bool outOfAttempts = l.maxAttempts && attempt >= *l.maxAttempts;
        if (outOfAttempts || std::chrono::milliseconds(now() - start) >= bound) {
            if (!l.givenUp && l.onGaveUp)
                l.onGaveUp(what);
            l.givenUp = true;
            return;
        }
        if (status == kRegisterAgain)
            l.client->DapiRegister(l.appName);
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
    link().DapiStatus = Codepage::toText(status);
}

void MessageCallback(const QByteArray &, qint16, const QByteArray &)
{
}

void AllTextCallback(const QByteArray &chatLog)
{
    link().ChatLogText = trimmedChatLog(Codepage::toText(chatLog));
}

qint16 Connect(wadapi::ChatClient &client, const QString &appName)
{
    Link &l = link();
    const qint16 result = client.InitDDE(appName, StatusCallback, MessageCallback, AllTextCallback);
    if (result == 0) {
        l.client = &client;
        l.appName = appName;
        l.released = false;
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
    const QString &appName = link().appName;
    repeatUntilTaken(QStringLiteral("the chat log"),
                     [&](wadapi::ChatClient &client) { client.DapiGetAllText(appName); });
}

} // namespace modDAPI
