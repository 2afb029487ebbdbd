/*
 * Queues written lines under rising serials that settling tokens carry out and back, so answers
 * and echo counts clear lines from the front, while a refusal may take one from the middle.
 */
#include "network/DeliveryLedger.h"

#include "network/IrcMessage.h"

namespace {

const QByteArray kSettleToken = QByteArrayLiteral("settle-");

} // namespace

void DeliveryLedger::written(const QByteArray &target, const QByteArray &text, quint64 lastMessage)
{
    entries_.push_back({target, text, ++serial_, lastMessage});
}

void DeliveryLedger::answeredUpTo(quint64 messages)
{
    // A line stays until its last message is counted: with lastMessage 3, an answer up to 2 keeps
    // it.
    while (!entries_.empty() && entries_.front().lastMessage <= messages)
        entries_.pop_front();
}

std::optional<QByteArray> DeliveryLedger::settleToken(bool idle)
{
    if (pingOnItsWay_ || entries_.empty())
        return std::nullopt;
    // With pinged_ at 3, a busy queue waits at serial 7 and asks at 8.
    if (!idle && serial_ - pinged_ < kSettleEvery)
        return std::nullopt;
    pingOnItsWay_ = true;
    pinged_ = serial_;
    return kSettleToken + QByteArray::number(serial_);
}

bool DeliveryLedger::answered(const QByteArray &token)
{
    if (!token.startsWith(kSettleToken))
        return false;
    bool ok = false;
    const quint64 settled = token.mid(kSettleToken.size()).toULongLong(&ok);
    if (!ok || settled > serial_)
        return false;
    while (!entries_.empty() && entries_.front().serial <= settled)
        entries_.pop_front();
    // An answer carrying an older serial leaves the newest PING still awaited.
    if (settled == pinged_)
        pingOnItsWay_ = false;
    return true;
}

std::optional<DeliveryLedger::Entry> DeliveryLedger::refused(const QByteArray &target)
{
    const QByteArray folded = ircFold(target);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (ircFold(it->target) == folded) {
            Entry entry = *it;
            entries_.erase(it);
            return entry;
        }
    }
    return std::nullopt;
}

std::deque<DeliveryLedger::Entry> DeliveryLedger::takeAll()
{
    std::deque<Entry> taken;
    taken.swap(entries_);
    pingOnItsWay_ = false;
    // serial_ runs on, so lines taken out here don't count towards the next PING.
    pinged_ = serial_;
    return taken;
}
