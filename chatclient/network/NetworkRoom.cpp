#include "network/NetworkRoom.h"

#include "network/IrcText.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "text/Codepage.h"

#include <algorithm>

namespace {

// Written lines kept for matching late refusals; older ones are taken to have arrived.
constexpr std::size_t kUnsettledKept = 200;
const QByteArray kSettleToken = QByteArrayLiteral("settle-");

QByteArray bus(const QByteArray &networkText)
{
    return IrcText::toBus(networkText);
}

QByteArray withReason(QByteArray text, const QByteArray &reason)
{
    if (!reason.isEmpty())
        text += QByteArrayLiteral(" (") + bus(reason) + ')';
    return text;
}

bool isNick(const QByteArray &name)
{
    if (name.isEmpty() || name.startsWith('#') || name.startsWith('&'))
        return false;
    for (const char c : name) {
        if (c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\0' || c == ':')
            return false;
    }
    return true;
}

} // namespace

NetworkRoom::NetworkRoom(ChatRoom &room, ChatService &service, QObject *parent)
    : QObject(parent), room_(room), service_(service)
{
    connectSignals();
}

NetworkRoom::~NetworkRoom()
{
    // The players see the host leave with a QUIT rather than a connection that breaks off.
    leave();
}

void NetworkRoom::join(const NetworkSettings &settings)
{
    queue_.clear();
    queue_.setPace(settings.pace);
    absent_.clear();
    unsettled_.clear();
    settling_ = false;
    wasInChannel_ = false;
    service_.setOutlet(this);
    room_.setHostName(bus(settings.nick));
    connection_.start(settings);
}

void NetworkRoom::leave()
{
    connection_.stop();
    queue_.clear();
    unsettled_.clear();
    service_.setOutlet(nullptr);
}

QString NetworkRoom::stateText() const
{
    const NetworkSettings &settings = connection_.settings();
    const QString address = settings.address();
    const QString channel = QString::fromUtf8(settings.channel);
    switch (connection_.state()) {
    case IrcConnection::State::Off:
        return QStringLiteral("Practice room (not on a network)");
    case IrcConnection::State::Connecting:
        return QStringLiteral("Connecting to %1, channel %2").arg(address, channel);
    case IrcConnection::State::InChannel:
        return QStringLiteral("In %1 on %2 as %3").arg(channel, address, QString::fromUtf8(connection_.nick()));
    case IrcConnection::State::Lost:
        return QStringLiteral("Lost: %1").arg(connection_.reason());
    case IrcConnection::State::Reconnecting:
        return QStringLiteral("Reconnecting in %1 s (lost: %2)")
            .arg(connection_.retryInMs() / 1000)
            .arg(connection_.reason());
    }
    return {};
}

Handover NetworkRoom::say(const QByteArray &text)
{
    return hand(connection_.settings().channel, text);
}

Handover NetworkRoom::esp(const QByteArray &avatar, const QByteArray &text)
{
    const QByteArray nick = Codepage::toText(avatar).toUtf8();
    if (!isNick(nick) || absent_.contains(ircFold(nick)))
        return Handover::NoSuchNick;
    return hand(nick, text);
}

Handover NetworkRoom::hand(const QByteArray &target, const QByteArray &text)
{
    if (connection_.state() != IrcConnection::State::InChannel)
        return Handover::Down;
    if (queue_.isFull())
        return Handover::QueueFull;
    SendQueue::Line line;
    line.target = target;
    line.text = text;
    for (const QByteArray &piece : IrcText::split(IrcText::toNetwork(text), connection_.textRoom(target)))
        line.commands.append(IrcMessage::format("PRIVMSG", {target, piece}));
    queue_.enqueue(std::move(line));
    return Handover::Accepted;
}

void NetworkRoom::connectSignals()
{
    connect(&queue_, &SendQueue::due, &connection_, &IrcConnection::write);
    connect(&queue_, &SendQueue::lineWritten, this, &NetworkRoom::onLineWritten);
    connect(&connection_, &IrcConnection::stateChanged, this, &NetworkRoom::onStateChanged);
    connect(&connection_, &IrcConnection::pong, this, &NetworkRoom::onPong);
    connect(&connection_, &IrcConnection::notDelivered, this, &NetworkRoom::onNotDelivered);
    connect(&connection_, &IrcConnection::registered, this,
            [this](const QByteArray &nick) { room_.setHostName(bus(nick)); });
    connect(&connection_, &IrcConnection::nickInUse, this, [this](const QByteArray &taken, const QByteArray &next) {
        notice(QByteArrayLiteral("The nickname ") + bus(taken) + QByteArrayLiteral(" is in use; trying ") + bus(next));
    });
    connect(&connection_, &IrcConnection::channelMessage, this,
            [this](const QByteArray &nick, const QByteArray &text, bool action) {
                present(nick);
                room_.playerSays(bus(nick), action ? '*' + bus(text) + '*' : bus(text));
            });
    connect(&connection_, &IrcConnection::privateMessage, this,
            [this](const QByteArray &nick, const QByteArray &text, bool action) {
                present(nick);
                room_.playerEspsHost(bus(nick), action ? '*' + bus(text) + '*' : bus(text));
            });
    connect(&connection_, &IrcConnection::joined, this, [this](const QByteArray &nick) {
        present(nick);
        if (ircFold(nick) != ircFold(connection_.nick()))
            notice(bus(nick) + QByteArrayLiteral(" has joined ") + bus(connection_.settings().channel));
    });
    connect(&connection_, &IrcConnection::parted, this, [this](const QByteArray &nick, const QByteArray &reason) {
        notice(withReason(bus(nick) + QByteArrayLiteral(" has left ") + bus(connection_.settings().channel), reason));
    });
    connect(&connection_, &IrcConnection::quit, this, [this](const QByteArray &nick, const QByteArray &reason) {
        notice(withReason(bus(nick) + QByteArrayLiteral(" has quit"), reason));
    });
    connect(&connection_, &IrcConnection::kicked, this,
            [this](const QByteArray &nick, const QByteArray &by, const QByteArray &reason) {
                notice(withReason(bus(nick) + QByteArrayLiteral(" was kicked from ") +
                                      bus(connection_.settings().channel) + QByteArrayLiteral(" by ") + bus(by),
                                  reason));
            });
    connect(&connection_, &IrcConnection::nickChanged, this, [this](const QByteArray &from, const QByteArray &to) {
        present(to);
        if (ircFold(to) == ircFold(connection_.nick()))
            room_.setHostName(bus(to));
        notice(bus(from) + QByteArrayLiteral(" is now known as ") + bus(to));
    });
    connect(&connection_, &IrcConnection::notice, this, [this](const QByteArray &text) { notice(bus(text)); });
}

void NetworkRoom::onStateChanged(IrcConnection::State state)
{
    const NetworkSettings &settings = connection_.settings();
    const QByteArray where = bus(settings.channel) + QByteArrayLiteral(" on ") + Codepage::toBytes(settings.address());
    switch (state) {
    case IrcConnection::State::InChannel:
        notice((wasInChannel_ ? QByteArrayLiteral("Back in ") : QByteArrayLiteral("Joined ")) + where +
               QByteArrayLiteral(" as ") + bus(connection_.nick()));
        wasInChannel_ = true;
        break;
    case IrcConnection::State::Reconnecting:
        // What was written before the loss can no longer be answered.
        unsettled_.clear();
        settling_ = false;
        notice(QByteArrayLiteral("Lost the connection to ") + Codepage::toBytes(settings.address()) +
               QByteArrayLiteral(": ") + Codepage::toBytes(connection_.reason()) + QByteArrayLiteral("; trying again in ") +
               QByteArray::number(connection_.retryInMs() / 1000) + QByteArrayLiteral(" s"));
        break;
    case IrcConnection::State::Off:
    case IrcConnection::State::Connecting:
    case IrcConnection::State::Lost:
        break;
    }
    queue_.setOpen(state == IrcConnection::State::InChannel);
    emit stateChanged();
}

void NetworkRoom::onLineWritten(const QByteArray &target, const QByteArray &text)
{
    unsettled_.push_back({target, text, ++serial_});
    if (unsettled_.size() > kUnsettledKept)
        unsettled_.pop_front();
    settle();
}

void NetworkRoom::settle()
{
    // The server answers in order: once it has answered this PING, every line written before
    // it has arrived without a refusal. A refusal that comes later then names the right line.
    // The PING goes only when the queue has run dry and none is on its way, so it never adds
    // more than one line per round trip to what the host sends; and only while a private
    // message waits to be settled, since those are the lines a refusal is told for.
    if (settling_ || queue_.waiting() > 0 || connection_.state() != IrcConnection::State::InChannel)
        return;
    const bool privateWaits = std::any_of(unsettled_.cbegin(), unsettled_.cend(), [this](const Unsettled &line) {
        return ircFold(line.target) != ircFold(connection_.settings().channel);
    });
    if (!privateWaits)
        return;
    settling_ = true;
    connection_.write(IrcMessage::format("PING", {kSettleToken + QByteArray::number(serial_)}));
}

void NetworkRoom::onPong(const QByteArray &token)
{
    if (!token.startsWith(kSettleToken))
        return;
    bool ok = false;
    const quint64 settled = token.mid(kSettleToken.size()).toULongLong(&ok);
    if (!ok)
        return;
    while (!unsettled_.empty() && unsettled_.front().serial <= settled)
        unsettled_.pop_front();
    settling_ = false;
    settle();
}

void NetworkRoom::onNotDelivered(const QByteArray &target, const QByteArray &reason)
{
    const QByteArray folded = ircFold(target);
    if (folded != ircFold(connection_.settings().channel))
        absent_.insert(folded);
    for (auto it = unsettled_.begin(); it != unsettled_.end(); ++it) {
        if (ircFold(it->target) == folded) {
            // The host was told "0" for this line: the log must say that it did not arrive.
            notice(QByteArrayLiteral("Not delivered to ") + bus(target) + QByteArrayLiteral(" (") + bus(reason) +
                   QByteArrayLiteral("): ") + it->text);
            unsettled_.erase(it);
            return;
        }
    }
    notice(bus(target) + QByteArrayLiteral(": ") + bus(reason));
}

void NetworkRoom::present(const QByteArray &nick)
{
    absent_.remove(ircFold(nick));
}

void NetworkRoom::notice(const QByteArray &text)
{
    room_.notice(text);
}
