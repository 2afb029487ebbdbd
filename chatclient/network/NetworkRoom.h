#pragma once

#include "network/IrcConnection.h"
#include "network/NetworkSettings.h"
#include "network/SendQueue.h"
#include "room/HostOutlet.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>

class ChatRoom;
class ChatService;

// The room as an IRC channel: while the host is on the network, the host's lines go to the
// channel and to nicks through the send queue, and what the channel and the server say comes
// into the chat client's log in the log's own forms. The programs see the same interface as
// in the practice room, with statuses that tell what became of each line.
class NetworkRoom : public QObject, public HostOutlet
{
    Q_OBJECT

public:
    NetworkRoom(ChatRoom &room, ChatService &service, QObject *parent = nullptr);
    ~NetworkRoom() override;

    // Enters the network room (or moves to another) and keeps it up until leave().
    void join(const NetworkSettings &settings);
    // Back to the practice room: the connection ends and lines still waiting are dropped.
    void leave();
    bool active() const { return connection_.state() != IrcConnection::State::Off; }

    IrcConnection::State state() const { return connection_.state(); }
    // For a person: "Connecting to host:port", "In #room on host:port as Nick", ...
    QString stateText() const;
    IrcConnection &connection() { return connection_; }

    Handover say(const QByteArray &text) override;
    Handover esp(const QByteArray &avatar, const QByteArray &text) override;

signals:
    void stateChanged();

private:
    // A line written to the server and not yet known to have arrived: a refusal that comes
    // later is matched to the oldest one to the same target.
    struct Unsettled
    {
        QByteArray target;
        QByteArray text;
        quint64 serial = 0;
    };

    Handover hand(const QByteArray &target, const QByteArray &text);
    void connectSignals();
    void onStateChanged(IrcConnection::State state);
    void onLineWritten(const QByteArray &target, const QByteArray &text);
    void onPong(const QByteArray &token);
    void settle();
    void onNotDelivered(const QByteArray &target, const QByteArray &reason);
    void present(const QByteArray &nick);
    void notice(const QByteArray &text);

    ChatRoom &room_;
    ChatService &service_;
    IrcConnection connection_;
    SendQueue queue_;
    QSet<QByteArray> absent_; // folded nicks the server said are not there
    std::deque<Unsettled> unsettled_;
    quint64 serial_ = 0;
    bool settling_ = false; // a settling PING is on its way
    bool wasInChannel_ = false;
};
