#pragma once

#include "text/BusInterface.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The chat client's interface library as Brimlow calls it. Every room text crosses it as
// 8-bit Windows-1252 bytes; the chat client reports on each request through the callbacks
// handed to InitDDE, on the calling thread and before the request returns.
namespace wadapi {

using StatusCallback = std::function<void(const QByteArray &status)>;
using MessageCallback = std::function<void(const QByteArray &text, qint16 number, const QByteArray &text2)>;
// One delivery of the chat log. The bytes live only for the call: a callback that keeps them
// copies them. The link may know already that the first bytes hold no NUL (sealed files it
// has searched before, which cannot have changed since), so that the search for the NUL that
// ends the log need not read them again.
struct LogDelivery
{
    LogDelivery(QByteArrayView delivered, qsizetype knownNulFree = 0) : bytes(delivered), nulFree(knownNulFree) {}
    LogDelivery(const QByteArray &delivered) : bytes(delivered) {}
    QByteArrayView bytes;
    qsizetype nulFree = 0;
};
using AllTextCallback = std::function<void(const LogDelivery &chatLog)>;
// Whether a chat client is there to take requests: false when it has gone away, true when
// one is back and the program has been connected to it again.
using PresenceCallback = std::function<void(bool present)>;

// Kinds of DapiCommunicate.
using BusInterface::kPrivateMessage;
using BusInterface::kSayInRoom;

// One chat client behind the interface. Brimlow uses the bus client; tests use the
// in-process one. Both are chosen when the program starts, never at build time.
class ChatClient
{
public:
    virtual ~ChatClient() = default;

    // 0 means connected; anything else means the chat client cannot be used.
    virtual qint16 InitDDE(const QString &appName, StatusCallback onStatus, MessageCallback onMessage,
                           AllTextCallback onAllText) = 0;
    // Disconnects. Calling it again, or before InitDDE, does no harm.
    virtual void KillDDE() = 0;
    virtual void DapiRegister(const QString &appName) = 0;
    virtual void DapiCommunicate(const QString &appName, qint16 kind, const QByteArray &avatar,
                                 const QByteArray &text) = 0;
    virtual void DapiGetAllText(const QString &appName) = 0;
    // The avatar name the host is logged in as, as 8-bit bytes; nothing when the chat client
    // cannot tell (it does not know the request, or did not answer it).
    virtual std::optional<QByteArray> DapiHostName(const QString &appName)
    {
        (void)appName;
        return std::nullopt;
    }
    // Told when the chat client goes away and when it is back. A chat client that cannot
    // tell never calls it.
    virtual void SetPresenceCallback(PresenceCallback onPresence) { (void)onPresence; }
};

} // namespace wadapi
