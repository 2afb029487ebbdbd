/*
 * Joins the host's side of the chat to an IRC connection. A line from say() or esp() passes
 * through hand() into the send queue; when it is due, the connection writes it and the delivery
 * proof counts it until an echo, a PONG or a refusal settles it. A full proof holds the queue
 * back. In the other direction, the connection's signals are converted to the log's bytes and
 * become room lines or notices. The connection's state opens and closes the queue, and a loss or
 * leave() empties the proof so that unsettled lines can be named.
 */
#include "network/NetworkRoom.h"

#include "network/IrcNames.h"
#include "network/IrcText.h"
#include "network/NetworkNotices.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "text/Codepage.h"

namespace {

// For names and texts as they came over the network, whose encoding and formatting codes toBus()
// sorts out.
QByteArray bus(const QByteArray &networkText)
{
    return IrcText::toBus(networkText);
}

// For texts that are already Unicode, such as the address and the reason for a loss: they need
// encoding only.
QByteArray bus(const QString &text)
{
    return Codepage::toBytes(text);
}

} // namespace

NetworkRoom::NetworkRoom(ChatRoom &room, ChatService &service, QObject *parent)
    : QObject(parent), room_(room), service_(service)
{
    connectSignals();
}

// leave() uses room_ and service_, so both must outlive this object.
NetworkRoom::~NetworkRoom()
{
    // The players see the host leave with a QUIT rather than a connection that breaks off.
    leave();
}

void NetworkRoom::join(const NetworkSettings &settings)
{
    // Must come before anything is reset: it names the old room's undelivered lines with the old
    // settings, which start() replaces. It also takes the outlet away, so setOutlet(this) has to
    // follow it.
    leave();
    queue_.setPace(settings.pace);
    // What was learnt about nicks belongs to the network being left; a nick missing there may well
    // be present on the next one.
    absent_.clear();
    heldNick_.clear();
    malformed_ = 0;
    wasInChannel_ = false;
    inChannelSinceTry_ = false;
    service_.setOutlet(this);
    room_.setHostName(bus(settings.nick));
    connection_.start(settings);
}

void NetworkRoom::leave()
{
    // Read before stop(), since afterwards active() can no longer tell whether there was a
    // connection. Without one, leave() writes no notice, so calling it in the practice room is
    // harmless.
    const bool wasActive = active();
    connection_.stop();
    // Lines already written come first and those still queued after them, so the notice names them
    // in the order the host said them.
    std::deque<DeliveryLedger::Entry> left = proof_.takeAll();
    for (SendQueue::Line &line : queue_.takeAll())
        left.push_back({std::move(line.target), std::move(line.text), 0});
    // With the proof emptied, no answer would come to lift a hold, and the next join() would start
    // with a stuck queue.
    queue_.setHeld(false);
    if (wasActive) {
        // Each of these was answered "0": the host must learn that they may not be in the room.
        if (!left.empty())
            notice(NetworkNotices::leftBefore(left, bus(connection_.settings().channel)));
        tellMalformedInAll();
    }
    heldNick_.clear();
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
        return QStringLiteral("Reconnecting in %1 (lost: %2)")
            .arg(NetworkNotices::timeLeft(connection_.retryLeftMs(), connection_.retryInMs()), connection_.reason());
    }
    return {};
}

QString NetworkRoom::waitingText() const
{
    const SendQueue::Line *next = queue_.next();
    if (!next)
        return {};
    const int count = queue_.waiting();
    QString why;
    // The causes are tried from the widest to the narrowest: without the channel nothing goes out,
    // whatever the proof or the pace would allow. Three lines behind a full proof give: 3 lines
    // wait for the server to show that the last ones arrived; next: "hello".
    if (connection_.state() != IrcConnection::State::InChannel)
        why = QStringLiteral("the connection");
    else if (proof_.full())
        why = QStringLiteral("the server to show that the last ones arrived");
    else
        why = QStringLiteral("the room's pace");
    QByteArray line = NetworkNotices::named(next->text);
    // A private line is shown with its target, so it is not mistaken for one the whole channel
    // will see.
    if (ircFold(next->target) != ircFold(connection_.settings().channel))
        line = QByteArrayLiteral("to ") + bus(next->target) + ' ' + line;
    return (count == 1 ? QStringLiteral("1 line waits") : QStringLiteral("%1 lines wait").arg(count)) +
           QStringLiteral(" for %1; next: %2").arg(why, Codepage::toText(line));
}

Handover NetworkRoom::say(const QByteArray &text)
{
    return hand(connection_.settings().channel, text);
}

Handover NetworkRoom::esp(const QByteArray &avatar, const QByteArray &text)
{
    // The name arrives in the log's bytes, while nicks are compared and sent as UTF-8. A nick the
    // server has reported missing is refused at once, until present() sees it again.
    const QByteArray nick = Codepage::toText(avatar).toUtf8();
    if (!IrcNames::isNick(nick) || absent_.contains(ircFold(nick)))
        return Handover::NoSuchNick;
    return hand(nick, text);
}

void NetworkRoom::askHostName(const QByteArray &name)
{
    const QByteArray nick = Codepage::toText(name).toUtf8();
    // Compared exactly and not folded, so a change from "bob" to "Bob" is still asked for. The
    // wanted nick must match too: a host who is "Ann" while still asking for "Bob" can settle on
    // "Ann" only if this request goes through.
    if (nick == connection_.nick() && nick == connection_.wantedNick())
        return;
    if (!IrcNames::isNick(nick)) {
        notice(NetworkNotices::notANick(name, room_.hostName()));
        return;
    }
    connection_.askNick(nick);
    // The host may take the nick in use as their own: then nobody holds theirs any more.
    if (!heldNick_.isEmpty() && ircFold(connection_.wantedNick()) != ircFold(heldNick_))
        heldNick_.clear();
}

Handover NetworkRoom::hand(const QByteArray &target, const QByteArray &text)
{
    // Nothing is queued outside the channel, so a caller told Down knows the line went nowhere.
    // Accepted means queued, not delivered: if the line fails later, a notice has to say so.
    if (connection_.state() != IrcConnection::State::InChannel)
        return Handover::Down;
    if (queue_.isFull())
        return Handover::QueueFull;
    // One host line stays one queue entry however many commands it needs. With room for 400 bytes,
    // 1000 bytes of UTF-8 become at least three PRIVMSGs, yet count as one waiting line. The text
    // is kept in the log's bytes for notices; only the commands carry the network's form.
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
    // Qt calls directly connected slots in the order they were connected. The connection therefore
    // writes a message before the proof hears of it, and a PING the proof then asks for follows
    // the message it is to confirm.
    connect(&queue_, &SendQueue::due, &connection_, &IrcConnection::write);
    connect(&queue_, &SendQueue::due, &proof_, &DeliveryProof::messageWritten);
    connect(&proof_, &DeliveryProof::ping, &connection_, &IrcConnection::ping);
    connect(&proof_, &DeliveryProof::overdue, &connection_, &IrcConnection::abandon);
    connect(&connection_, &IrcConnection::echoed, this, [this](const QByteArray &, const QByteArray &, const QByteArray &msgid) {
        proof_.echoed(msgid);
        followLedger();
    });
    // Echoes can be gained or lost in the middle of a connection, and the proof must not go on
    // waiting for echoes that will not come.
    connect(&connection_, &IrcConnection::capabilitiesChanged, this,
            [this] { proof_.setEchoes(connection_.hasCapability("echo-message")); });
    connect(&queue_, &SendQueue::lineWritten, this, &NetworkRoom::onLineWritten);
    connect(&queue_, &SendQueue::waitingChanged, this, &NetworkRoom::waitingChanged);
    connect(&connection_, &IrcConnection::stateChanged, this, &NetworkRoom::onStateChanged);
    connect(&connection_, &IrcConnection::pong, this, &NetworkRoom::onPong);
    connect(&connection_, &IrcConnection::notDelivered, this, &NetworkRoom::onNotDelivered);
    connect(&connection_, &IrcConnection::malformed, this, &NetworkRoom::onMalformed);
    connect(&connection_, &IrcConnection::registered, this, &NetworkRoom::onRegistered);
    connect(&connection_, &IrcConnection::nickChanged, this, &NetworkRoom::onNickChanged);
    connect(&connection_, &IrcConnection::nickInUse, this, [this](const QByteArray &taken, const QByteArray &next) {
        notice(NetworkNotices::nickInUse(bus(taken), bus(next)));
    });
    connect(&connection_, &IrcConnection::nickRefused, this, [this](const QByteArray &asked, const QByteArray &reason) {
        notice(NetworkNotices::nickRefused(bus(asked), bus(reason), room_.hostName()));
    });
    // Whoever speaks is there, so the nick is cleared from absent_ first. An action is put between
    // asterisks: "waves" is logged as "*waves*".
    connect(&connection_, &IrcConnection::channelMessage, this,
            [this](const QByteArray &nick, const QByteArray &text, bool action) {
                present(nick);
                room_.playerSays(bus(nick), action ? '*' + bus(text) + '*' : bus(text));
            });
    // present() is left out on purpose: a line from before the join does not show that its sender
    // is still there.
    connect(&connection_, &IrcConnection::replayedMessage, this,
            [this](const QByteArray &nick, const QByteArray &text, bool action, const QByteArray &time) {
                notice(NetworkNotices::replayed(bus(connection_.settings().channel), bus(time), bus(nick),
                                                action ? '*' + bus(text) + '*' : bus(text)));
            });
    connect(&connection_, &IrcConnection::privateMessage, this,
            [this](const QByteArray &nick, const QByteArray &text, bool action) {
                present(nick);
                room_.playerEspsHost(bus(nick), action ? '*' + bus(text) + '*' : bus(text));
            });
    connect(&connection_, &IrcConnection::joined, this, [this](const QByteArray &nick) {
        present(nick);
        // The host's own join is told by onStateChanged(), with the address and nick.
        if (ircFold(nick) != ircFold(connection_.nick()))
            notice(NetworkNotices::hasJoined(bus(nick), bus(connection_.settings().channel)));
    });
    connect(&connection_, &IrcConnection::members, this, [this](const QByteArrayList &nicks) {
        QByteArrayList names;
        for (const QByteArray &nick : nicks) {
            present(nick);
            names << bus(nick);
        }
        notice(NetworkNotices::members(bus(connection_.settings().channel), names));
    });
    // Neither a part nor a quit touches absent_; it is filled only by a refusal in
    // onNotDelivered().
    connect(&connection_, &IrcConnection::parted, this, [this](const QByteArray &nick, const QByteArray &reason) {
        notice(NetworkNotices::hasLeft(bus(nick), bus(connection_.settings().channel), bus(reason)));
    });
    connect(&connection_, &IrcConnection::quit, this, [this](const QByteArray &nick, const QByteArray &reason) {
        notice(NetworkNotices::hasQuit(bus(nick), bus(reason)));
    });
    connect(&connection_, &IrcConnection::kicked, this,
            [this](const QByteArray &nick, const QByteArray &by, const QByteArray &reason) {
                notice(NetworkNotices::wasKicked(bus(nick), bus(connection_.settings().channel), bus(by), bus(reason)));
            });
    connect(&connection_, &IrcConnection::notice, this, [this](const QByteArray &text) { notice(bus(text)); });
}

void NetworkRoom::onStateChanged(IrcConnection::State state)
{
    const NetworkSettings &settings = connection_.settings();
    switch (state) {
    case IrcConnection::State::InChannel:
        // The proof has to begin before setOpen() below lets lines out, or the first ones would be
        // counted by a proof not yet set up for this connection.
        proof_.begin(connection_.hasCapability("echo-message"), settings.timing.answerMs);
        notice(NetworkNotices::joined(bus(settings.channel), bus(settings.address()), bus(connection_.nick()),
                                      wasInChannel_));
        // Set after the notice, which needs the old value to choose "Joined" or "Back in". This
        // flag lasts until the next join(), while inChannelSinceTry_ is cleared at each
        // Reconnecting. In, lost, failed, in again is thus told as Joined, Lost, Could not join,
        // Back in.
        wasInChannel_ = true;
        inChannelSinceTry_ = true;
        break;
    case IrcConnection::State::Reconnecting: {
        // Only a connection that was in the channel is lost; each try after that only failed.
        if (inChannelSinceTry_)
            notice(NetworkNotices::lost(bus(settings.address()), bus(connection_.reason()), connection_.retryInMs()));
        else
            notice(NetworkNotices::couldNotJoin(bus(settings.channel), bus(settings.address()), bus(connection_.reason()),
                                                connection_.retryInMs()));
        inChannelSinceTry_ = false;
        // Written before the loss and never answered for: nothing can tell now whether they
        // arrived, and sending them again could say them twice.
        std::deque<DeliveryLedger::Entry> unsettled = proof_.takeAll();
        // A long line cut off after its first pieces is named too, and its rest not sent.
        if (std::optional<SendQueue::Line> started = queue_.takeStarted())
            unsettled.push_back({std::move(started->target), std::move(started->text), 0});
        if (!unsettled.empty())
            notice(NetworkNotices::mayNotHaveArrived(unsettled, bus(settings.channel)));
        tellMalformedInAll();
        // The proof is empty now, so nothing would lift the hold later. Lines not yet started stay
        // queued for the return to the channel.
        queue_.setHeld(false);
        break;
    }
    // These write no notice; a loss is told at Reconnecting, where the pause before the next try
    // is known.
    case IrcConnection::State::Off:
    case IrcConnection::State::Connecting:
    case IrcConnection::State::Lost:
        break;
    }
    queue_.setOpen(state == IrcConnection::State::InChannel);
    emit stateChanged();
    // Sent even when the count is the same, because waitingText() gives a reason that depends on
    // the state.
    emit waitingChanged();
}

void NetworkRoom::onRegistered(const QByteArray &nick)
{
    room_.setHostName(bus(nick));
    const QByteArray wanted = connection_.wantedNick();
    // Wanting "Host" but registering as "Host_" records "Host" as held. The record outlives a
    // reconnect, so a later registration as "Host" is told as getting it back, while an ordinary
    // first one is not.
    if (ircFold(nick) != ircFold(wanted)) {
        heldNick_ = wanted;
        notice(NetworkNotices::nickHeld(bus(wanted), bus(nick)));
    } else if (!heldNick_.isEmpty()) {
        notice(NetworkNotices::nickBack(bus(heldNick_)));
        heldNick_.clear();
    }
}

void NetworkRoom::onNickChanged(const QByteArray &from, const QByteArray &to)
{
    present(to);
    // This relies on the connection having taken over the new nick before it signals the change.
    const bool us = ircFold(to) == ircFold(connection_.nick());
    if (us)
        room_.setHostName(bus(to));
    notice(NetworkNotices::nowKnownAs(bus(from), bus(to)));
    // The state is the same, but stateText() shows the nick.
    if (us)
        emit stateChanged();
    if (!us || heldNick_.isEmpty())
        return;
    // With "Host" held, a change to "Host" is told as its return. A change to "Bob" that the host
    // asked for drops the claim silently. Any other change, with "Host" still wanted, keeps the
    // record.
    if (ircFold(to) == ircFold(heldNick_)) {
        notice(NetworkNotices::nickBack(bus(heldNick_)));
        heldNick_.clear();
    } else if (ircFold(connection_.wantedNick()) != ircFold(heldNick_)) {
        // The host chose another nick: the old one is no longer theirs to want back.
        heldNick_.clear();
    }
}

void NetworkRoom::onLineWritten(const QByteArray &target, const QByteArray &text)
{
    // The last argument tells the proof whether more lines are waiting behind this one.
    proof_.lineWritten(target, text, queue_.waiting() == 0);
    followLedger();
}

void NetworkRoom::followLedger()
{
    // Worked out afresh after each write, echo, PONG or matched refusal, so the hold follows what
    // the proof can still take.
    const bool held = proof_.full();
    queue_.setHeld(held);
    if (held)
        emit waitingChanged();
}

void NetworkRoom::onPong(const QByteArray &token)
{
    proof_.answered(token, queue_.waiting() == 0);
    followLedger();
}

void NetworkRoom::onNotDelivered(const QByteArray &target, const QByteArray &reason)
{
    // A refusal by the channel says nothing about a nick, so only other targets are marked absent.
    // Later esp() calls to them then fail at once.
    if (ircFold(target) != ircFold(connection_.settings().channel))
        absent_.insert(ircFold(target));
    // A match takes the line out of the proof, which may make room, hence followLedger(). Its text
    // is already in the log's bytes and is not converted again.
    if (const auto line = proof_.refused(target)) {
        // The host was told "0" for this line: the log must say that it did not arrive.
        notice(NetworkNotices::notDelivered(bus(target), bus(reason), line->text));
        followLedger();
        return;
    }
    notice(NetworkNotices::refusedBy(bus(target), bus(reason)));
}

void NetworkRoom::onMalformed(const QByteArray &why, const QByteArray &line)
{
    // The first is told with what was wrong; a server that keeps sending them must not be
    // able to fill the log, so the rest are counted and told once, when the connection ends.
    if (++malformed_ == 1)
        notice(NetworkNotices::malformed(why, bus(line)));
}

void NetworkRoom::tellMalformedInAll()
{
    // A single malformed line has been told in full already. The reset lets the next connection
    // report its own first one.
    if (malformed_ > 1)
        notice(NetworkNotices::malformedInAll(malformed_));
    malformed_ = 0;
}

void NetworkRoom::present(const QByteArray &nick)
{
    // Must fold as the insertion does, or a nick written in another case would stay absent.
    absent_.remove(ircFold(nick));
}

void NetworkRoom::notice(const QByteArray &text)
{
    room_.notice(text);
}
