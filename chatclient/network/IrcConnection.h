#pragma once

#include "network/IrcMessage.h"
#include "network/NetworkSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

#include <memory>

// One IRC connection over Qt's sockets, kept up for as long as the host wants it: it
// registers (password, nick, user), answers the server's pings, joins the channel and
// tells what the channel and the server say. A lost connection is tried again after a pause
// that grows from 2 s to 60 s; a nick in use is tried again with a suffix.
class IrcConnection : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Off,          // the host has not asked for the network, or has left it
        Connecting,   // reaching the server, registering and joining the channel
        InChannel,    // the host's lines can go out
        Lost,         // the connection has just failed; reason() says why
        Reconnecting, // waiting for the next try; reason() says why the last one failed
    };

    static constexpr int kFirstRetryMs = 2000;
    static constexpr int kLongestRetryMs = 60000;

    explicit IrcConnection(QObject *parent = nullptr);
    ~IrcConnection() override;

    void start(const NetworkSettings &settings);
    // Leaves with a QUIT and stops trying.
    void stop();

    State state() const { return state_; }
    QString reason() const { return reason_; }
    // The pause before the next try, while Reconnecting.
    int retryInMs() const { return retryMs_; }
    // The nick the server knows the host by (the one asked for, or one with a suffix).
    QByteArray nick() const { return nick_; }
    const NetworkSettings &settings() const { return settings_; }
    // The longest text one PRIVMSG to target can carry, such that the line the server relays
    // (with the host's whole prefix before it) stays within the protocol's 512 bytes.
    qsizetype textRoom(const QByteArray &target) const;

    // Writes one protocol line at once (the send queue paces the host's lines).
    void write(const QByteArray &command);

signals:
    void stateChanged(IrcConnection::State state);
    // The host's nick as the server has it, once registered.
    void registered(const QByteArray &nick);
    void nickInUse(const QByteArray &taken, const QByteArray &next);
    void channelMessage(const QByteArray &nick, const QByteArray &text, bool action);
    void privateMessage(const QByteArray &nick, const QByteArray &text, bool action);
    void joined(const QByteArray &nick);
    void parted(const QByteArray &nick, const QByteArray &reason);
    void quit(const QByteArray &nick, const QByteArray &reason);
    void kicked(const QByteArray &nick, const QByteArray &by, const QByteArray &reason);
    void nickChanged(const QByteArray &from, const QByteArray &to);
    // A notice, a reply or an error the server (or a user's NOTICE) has for the host.
    void notice(const QByteArray &text);
    // ERR_NOSUCHNICK and ERR_CANNOTSENDTOCHAN: a line to target did not reach it.
    void notDelivered(const QByteArray &target, const QByteArray &reason);
    // The answer to a PING the chat client sent.
    void pong(const QByteArray &token);

private:
    void openSocket();
    void onConnected();
    void onReadyRead();
    void onSslErrors(const QList<QSslError> &errors);
    void onSocketError();
    void onDisconnected();
    void handle(const IrcMessage &message);
    void handlePrivmsg(const IrcMessage &message);
    void handleNumeric(int code, const IrcMessage &message);
    void tryNextNick();
    // Lets the socket go, later, and anything waiting to be written on it.
    void dropSocket();
    void lose(const QString &reason);
    void setState(State state);
    void keepAlive();
    bool isChannel(const QByteArray &target) const;
    bool isOurChannel(const QByteArray &target) const;

    NetworkSettings settings_;
    std::unique_ptr<QSslSocket> socket_;
    State state_ = State::Off;
    QString reason_;
    QString sslProblem_;
    QByteArray nick_;
    QByteArray userHost_; // "user@host" as the server showed it, when it did
    int nickTries_ = 0;
    int retryMs_ = 0;
    int nextRetryMs_ = kFirstRetryMs;
    QTimer retryTimer_;
    QTimer rejoinTimer_;
    QTimer quietTimer_;
    int quietTicks_ = 0;
};
