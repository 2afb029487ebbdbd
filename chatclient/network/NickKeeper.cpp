/*
 * Keeps the nick in use, nick_, apart from the one the host wants, wanted_, and works to bring the
 * two together. beginTry() starts from wanted_, and a nick in use before the welcome moves on to a
 * suffixed one. After the welcome, follow() keeps a timer running while the two differ, and
 * reclaim() asks for wanted_ again. A registered host's request waits in asked_ until the server
 * confirms or refuses it.
 */
#include "network/NickKeeper.h"

NickKeeper::NickKeeper(QObject *parent) : QObject(parent)
{
    connect(&reclaimTimer_, &QTimer::timeout, this, &NickKeeper::reclaim);
}

void NickKeeper::reset(const QByteArray &wanted, int reclaimMs)
{
    wanted_ = wanted;
    reclaimMs_ = reclaimMs;
    ended();
}

void NickKeeper::beginTry()
{
    ended();
    nick_ = wanted_;
    tries_ = 0;
}

void NickKeeper::welcomed(const QByteArray &nick)
{
    nick_ = nick;
    registered_ = true;
    follow();
}

void NickKeeper::ended()
{
    registered_ = false;
    asked_.clear();
    reclaimTimer_.stop();
}

void NickKeeper::ask(const QByteArray &nick)
{
    if (nick.isEmpty())
        return;
    // Compared byte for byte, so a mere change of case, "ann" to "Ann", still goes to the server.
    if (nick == nick_ || !registered_) {
        // Taking the nick in use as the host's own ends the asking for the old one.
        wanted_ = nick;
        follow();
        return;
    }
    asked_ = nick;
    emit send(IrcMessage::format("NICK", {nick}));
}

bool NickKeeper::takeNumeric(int code, const IrcMessage &message)
{
    if (registered_)
        return takeRefusal(message);
    if (code == 433 || code == 437) { // ERR_NICKNAMEINUSE, ERR_UNAVAILRESOURCE
        tryNext();
        return true;
    }
    return false;
}

void NickKeeper::takeNick(const IrcMessage &message)
{
    const QByteArray from = message.nick();
    const QByteArray to = message.param(0);
    if (isUs(from)) {
        nick_ = to;
        if (!asked_.isEmpty() && ircFold(asked_) == ircFold(to)) {
            wanted_ = to;
            asked_.clear();
        }
        follow();
    }
    emit nickChanged(from, to);
    // nick_ is up to date by now, so the host's own move away from wanted_ is left to the timer;
    // someone else giving it up is acted on at once.
    if (!isUs(to) && ircFold(from) == ircFold(wanted_))
        reclaim();
}

void NickKeeper::takeQuit(const QByteArray &nick)
{
    // The host's own nick is free the moment its holder leaves.
    if (ircFold(nick) == ircFold(wanted_))
        reclaim();
}

bool NickKeeper::takeRefusal(const IrcMessage &message)
{
    static const QByteArrayList kRefusals{"431", "432", "433", "436", "437", "447", "484"};
    if (!kRefusals.contains(message.command))
        return false;
    const QByteArray asked = ircFold(message.param(1));
    const QByteArray reason = message.params.isEmpty() ? QByteArray() : message.params.constLast();
    // With fewer than three parameters there is no nick beside the reason, so the refusal is taken
    // to answer the pending request.
    if (!asked_.isEmpty() && (asked == ircFold(asked_) || message.params.size() < 3)) {
        const QByteArray refused = asked_;
        asked_.clear();
        emit nickRefused(refused, reason);
        return true;
    }
    // Asking for the host's own nick back goes on quietly until it is free.
    return asked == ircFold(wanted_);
}

void NickKeeper::tryNext()
{
    ++tries_;
    const QByteArray taken = nick_;
    // Built from wanted_, not from the nick just refused, so suffixes don't pile up: "Ann" gives
    // "Ann_", then "Ann_2", then "Ann_3".
    nick_ = wanted_ + '_';
    if (tries_ > 1)
        nick_ += QByteArray::number(tries_);
    emit nickInUse(taken, nick_);
    emit send(IrcMessage::format("NICK", {nick_}));
}

void NickKeeper::reclaim()
{
    if (!registered_ || isUs(wanted_) || !asked_.isEmpty())
        return;
    emit send(IrcMessage::format("NICK", {wanted_}));
}

void NickKeeper::follow()
{
    if (registered_ && !isUs(wanted_)) {
        // Restarting a running timer at each nick change would keep putting the next request off.
        if (!reclaimTimer_.isActive())
            reclaimTimer_.start(reclaimMs_);
    } else {
        reclaimTimer_.stop();
    }
}
