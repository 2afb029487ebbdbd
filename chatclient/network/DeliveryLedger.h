#pragma once

#include <QByteArray>

#include <deque>
#include <optional>

// The host's lines written to the server and not yet shown to have arrived. The server
// answers in order, so once it answers a PING (or echoes a line's last message), every line
// written before has arrived without a refusal; a refusal that comes earlier names the oldest such line to its
// target. What is still here when the link is lost may never have reached the room.
class DeliveryLedger
{
public:
    struct Entry
    {
        QByteArray target; // the channel or a nick, as written
        QByteArray text;   // as the host gave it (Windows-1252)
        quint64 serial = 0;
        quint64 lastMessage = 0; // the count of messages written once its last one went
    };

    // A settling PING goes after this many lines at most, so a queue that never runs dry
    // still has its lines shown to have arrived.
    static constexpr std::size_t kSettleEvery = 5;
    // Beyond this many unsettled lines nothing more is written until the server answers: a
    // link that has gone silent then loses no more than these.
    static constexpr std::size_t kMostUnsettled = 20;

    void written(const QByteArray &target, const QByteArray &text, quint64 lastMessage = 0);
    // The server has answered (echoed or refused) this many of the messages written: every
    // line whose messages are all among them has arrived.
    void answeredUpTo(quint64 messages);

    // The token of a PING that would settle everything written so far, when one should go now:
    // none is on its way, something is unsettled, and the queue has run dry (idle) or enough
    // lines went since the last one.
    std::optional<QByteArray> settleToken(bool idle);
    // The answer to a PING: true when it was a settling one.
    bool answered(const QByteArray &token);
    // A refusal came for target: the oldest unsettled line to it, taken out.
    std::optional<Entry> refused(const QByteArray &target);
    // Everything unsettled, oldest first; the ledger is empty after.
    std::deque<Entry> takeAll();

    std::size_t unsettled() const { return entries_.size(); }
    bool full() const { return entries_.size() >= kMostUnsettled; }

private:
    std::deque<Entry> entries_;
    quint64 serial_ = 0;
    quint64 pinged_ = 0;        // the serial the last settling PING covers
    bool pingOnItsWay_ = false;
};
