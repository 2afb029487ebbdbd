#pragma once

#include "network/NetworkRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "support/WaitLimits.h"

#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NgircdServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The chat client without its window and bus, in the network room, as the tests of the
// network room drive it: a program connected, the host's lines said as Brimlow says them,
// and waits on the log and the connection that run the event loop and are bounded in time.
struct NetworkFixture
{
    static inline const QString kApp = QStringLiteral("brimlow");
    static inline const QByteArray kChannel = QByteArrayLiteral("#room");
    static constexpr int kWaitMs = kPatientMs;

    NetworkFixture();

    // The host "Host" in kChannel at 127.0.0.1:port, every line sent at once, the timing of
    // a real network.
    static NetworkSettings settings(quint16 port);
    // Times short enough that tries, give-ups and keepalives take milliseconds.
    static NetworkTiming fastTiming();
    // settings(port) with fastTiming().
    static NetworkSettings fastSettings(quint16 port);

    bool waitForState(IrcConnection::State state, int timeoutMs = kWaitMs);
    bool joinOn(quint16 port, SendQueue::Pace pace = {0, 0});
    bool joinWith(const NetworkSettings &chosen);
    QStringList log() const;
    // The log's lines from the first one that starts with `start` on (none when there is none).
    QStringList logFrom(const QString &start) const;
    bool waitForLogLine(const QString &line, int timeoutMs = kWaitMs);
    bool waitForLogLineStarting(const QString &start, int timeoutMs = kWaitMs);
    QString say(const QByteArray &text);
    QString esp(const QByteArray &avatar, const QByteArray &text);
    // Says it as Brimlow does: again while the chat client answers busy, a bounded number of times.
    QString sayUntilTaken(const QByteArray &text);

    // The opening most network tests share: the tests' server, a proxy before it that the test
    // can hold or break, the player Ann in the channel, and the host joined through the proxy
    // with fastTiming() at the pace given. Empty when all of it is up, or what failed.
    QString openThroughProxy(SendQueue::Pace pace = {0, 0});
    // The same before a server the test started itself, on that port.
    QString openThroughProxyTo(quint16 upstream, SendQueue::Pace pace = {0, 0});
    std::unique_ptr<NgircdServer> server;
    std::unique_ptr<LinkProxy> proxy;
    std::unique_ptr<IrcPlayer> ann;

    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    NetworkRoom network{room, service};
};
