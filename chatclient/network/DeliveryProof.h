#pragma once

#include "network/DeliveryLedger.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <deque>
#include <optional>

// What shows that the host's lines reached the server. A server that echoes each message
// back (echo-message) shows it line by line: it echoes in the order it took them, so the
// n-th echo answers the n-th message written. Without echoes, a PING after the lines does:
// its answer comes once everything written before it has been read. Either way a line not
// shown to have arrived is named when the link is lost, and an echo overdue ends the link.
class DeliveryProof : public QObject
{
    Q_OBJECT

public:
    explicit DeliveryProof(QObject *parent = nullptr);

    // A new connection: echoes or PINGs, and how long an echo may take.
    void begin(bool echoes, int answerMs);
    // The server turned echoes on or off in the middle of a connection.
    void setEchoes(bool echoes);
    bool echoes() const { return echoes_; }

    // One protocol message of a host's line went out (a long line takes several).
    void messageWritten() { ++written_; }
    // The last message of a host's line went out; idle when no line waits behind it.
    void lineWritten(const QByteArray &target, const QByteArray &text, bool idle);
    // The server's echo of the host's oldest unanswered message, with the server's id for it
    // when it gives one: an echo whose id came before is one the server sent twice, and
    // answers nothing more.
    void echoed(const QByteArray &msgid = {});
    // The answer to a PING.
    void answered(const QByteArray &token, bool idle);
    // The server refused a message to target: the oldest unsettled line to it, taken out.
    std::optional<DeliveryLedger::Entry> refused(const QByteArray &target);
    // Everything unsettled, oldest first.
    std::deque<DeliveryLedger::Entry> takeAll();

    std::size_t unsettled() const { return ledger_.unsettled(); }
    bool full() const { return ledger_.full(); }

signals:
    // A PING to write, whose answer settles what went before it.
    void ping(const QByteArray &token);
    // An echo did not come in time: the link is gone, for this reason.
    void overdue(const QString &reason);

private:
    void settle(bool idle);
    void followEchoes();

    DeliveryLedger ledger_;
    bool echoes_ = false;
    int answerMs_ = 60000;
    quint64 written_ = 0;  // messages written on this connection
    quint64 answered_ = 0; // of them, echoed or refused
    QSet<QByteArray> echoIds_; // the msgids of the echoes counted on this connection
    QTimer echoTimer_;
};
