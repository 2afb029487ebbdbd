/*
 * Joins a NetworkRoom to a server, speaks through the ChatService as a connected program, and
 * reads the outcome back from the room's log as text. The waits poll through QTest::qWaitFor,
 * which runs the event loop, so the connection makes progress while a test waits. The opening
 * helpers bring up server, proxy, player and host in that order and stop at the first failure,
 * returning its text.
 */
#include "NetworkFixture.h"

#include "text/BusInterface.h"
#include "text/Codepage.h"

#include <QTest>

#include <algorithm>

NetworkFixture::NetworkFixture()
{
    service.connectProgram(kApp);
}

NetworkSettings NetworkFixture::settings(quint16 port)
{
    NetworkSettings result;
    result.host = QStringLiteral("127.0.0.1");
    result.port = port;
    result.nick = "Host";
    result.channel = kChannel;
    result.pace = {0, 0};
    return result;
}

NetworkTiming NetworkFixture::fastTiming()
{
    NetworkTiming timing;
    timing.firstRetryMs = 50;
    timing.longestRetryMs = 400;
    timing.giveUpMs = 5000;
    return timing;
}

NetworkSettings NetworkFixture::fastSettings(quint16 port)
{
    NetworkSettings result = settings(port);
    result.timing = fastTiming();
    return result;
}

bool NetworkFixture::waitForState(IrcConnection::State state, int timeoutMs)
{
    // A state already reached counts at once; one entered and left between two polls is missed.
    return QTest::qWaitFor([&] { return network.state() == state; }, timeoutMs);
}

bool NetworkFixture::joinOn(quint16 port, SendQueue::Pace pace)
{
    NetworkSettings chosen = settings(port);
    chosen.pace = pace;
    return joinWith(chosen);
}

bool NetworkFixture::joinWith(const NetworkSettings &chosen)
{
    network.join(chosen);
    return waitForState(IrcConnection::State::InChannel);
}

QStringList NetworkFixture::log() const
{
    QStringList lines;
    for (const QByteArray &line : room.lines())
        lines << Codepage::toText(line);
    return lines;
}

QStringList NetworkFixture::logFrom(const QString &start) const
{
    const QStringList lines = log();
    const auto from = std::find_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(start); });
    return from == lines.cend() ? QStringList() : lines.mid(from - lines.cbegin());
}

bool NetworkFixture::waitForLogLine(const QString &line, int timeoutMs)
{
    // The line must match whole, and one logged before the call counts too.
    return QTest::qWaitFor([&] { return log().contains(line); }, timeoutMs);
}

bool NetworkFixture::waitForLogLineStarting(const QString &start, int timeoutMs)
{
    return QTest::qWaitFor([&] { return !logFrom(start).isEmpty(); }, timeoutMs);
}

QString NetworkFixture::say(const QByteArray &text)
{
    // Several statuses come back as one text, such as "0,10", so comparing with "0" also checks
    // that there was just one.
    return service.communicate(kApp, BusInterface::kSayInRoom, "Orvick", text).statuses.join(u',');
}

QString NetworkFixture::esp(const QByteArray &avatar, const QByteArray &text)
{
    return service.communicate(kApp, BusInterface::kPrivateMessage, avatar, text).statuses.join(u',');
}

QString NetworkFixture::sayUntilTaken(const QByteArray &text)
{
    QString status;
    // Any status but busy ends the loop, a refusal included. After 1000 tries, at least 5 s of
    // waiting, the busy status itself is returned.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        status = say(text);
        if (status != BusInterface::kBusy)
            break;
        // Waiting here runs the event loop, without which the queue could not empty between tries.
        QTest::qWait(5);
    }
    return status;
}

QString NetworkFixture::openThroughProxy(SendQueue::Pace pace)
{
    server = std::make_unique<NgircdServer>();
    if (!server->start())
        return server->error();
    return openThroughProxyTo(server->port(), pace);
}

QString NetworkFixture::openThroughProxyTo(quint16 upstream, SendQueue::Pace pace)
{
    proxy = std::make_unique<LinkProxy>(upstream);
    if (!proxy->start())
        return QStringLiteral("the proxy could not listen");
    // Ann connects straight to the server, so holding or breaking the proxy cuts off the host
    // alone and she still hears what reaches the channel.
    ann = std::make_unique<IrcPlayer>("Ann", upstream);
    if (!ann->join(kChannel))
        return ann->error();
    NetworkSettings chosen = fastSettings(proxy->port());
    chosen.pace = pace;
    if (!joinWith(chosen))
        return network.stateText();
    return {};
}
