#pragma once

#include "network/DeliveryProof.h"
#include "network/IrcConnection.h"
#include "network/NetworkSettings.h"
#include "network/SendQueue.h"
#include "room/HostOutlet.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

class ChatRoom;
class ChatService;

// The room as an IRC channel: while the host is on the network, the host's lines go to the
// channel and to nicks through the send queue, and what the channel and the server say comes
// into the chat client's log in the log's own forms. The programs see the same interface as
// in the practice room, with statuses that tell what became of each line: a line answered
// "0" reaches the room, or the log names it.
class NetworkRoom : public QObject, public HostOutlet
{
    Q_OBJECT

public:
    NetworkRoom(ChatRoom &room, ChatService &service, QObject *parent = nullptr);
    ~NetworkRoom() override;

    // Enters the network room (or moves to another) and keeps it up until leave().
    void join(const NetworkSettings &settings);
    // Back to the practice room: the connection ends; lines still waiting are not sent, and
    // the log names them.
    void leave();
    bool active() const { return connection_.state() != IrcConnection::State::Off; }
    // While waiting to try again: tries now.
    void reconnectNow() { connection_.reconnectNow(); }

    IrcConnection::State state() const { return connection_.state(); }
    // For a person: "Connecting to host:port", "In #room on host:port as Nick", ...
    QString stateText() const;
    // The host's lines the log shows and the room has not been sent yet.
    int waiting() const { return queue_.waiting(); }
    // The host's lines written to the server and not yet shown to have arrived.
    int unsettled() const { return static_cast<int>(proof_.unsettled()); }
    // For a person: how many wait, for what, and the next one; empty when none waits.
    QString waitingText() const;
    IrcConnection &connection() { return connection_; }

    Handover say(const QByteArray &text) override;
    Handover esp(const QByteArray &avatar, const QByteArray &text) override;
    void askHostName(const QByteArray &name) override;

signals:
    void stateChanged();
    void waitingChanged();

private:
    Handover hand(const QByteArray &target, const QByteArray &text);
    void connectSignals();
    void onStateChanged(IrcConnection::State state);
    void onRegistered(const QByteArray &nick);
    void onNickChanged(const QByteArray &from, const QByteArray &to);
    void onLineWritten(const QByteArray &target, const QByteArray &text);
    void onPong(const QByteArray &token);
    void onNotDelivered(const QByteArray &target, const QByteArray &reason);
    void onMalformed(const QByteArray &why, const QByteArray &line);
    void followLedger();
    void tellMalformedInAll();
    void present(const QByteArray &nick);
    void notice(const QByteArray &text);

    ChatRoom &room_;
    ChatService &service_;
    IrcConnection connection_;
    SendQueue queue_;
    DeliveryProof proof_;
    QSet<QByteArray> absent_; // folded nicks the server said are not there
    QByteArray heldNick_;     // the host's nick that someone else holds, once the log has said so
    int malformed_ = 0;       // lines from the server ignored on this connection
    bool wasInChannel_ = false;
    bool inChannelSinceTry_ = false; // in the channel since the last try failed
};
