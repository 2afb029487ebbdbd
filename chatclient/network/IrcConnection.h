#pragma once

#include "network/IrcMessage.h"
#include "network/IrcRegistration.h"
#include "network/LinkKeeper.h"
#include "network/NetworkSettings.h"
#include "network/NickKeeper.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

#include <memory>

// One IRC connection over Qt's sockets, kept up for as long as the host wants it: it
// registers (with the capabilities it uses and the host's login, see IrcRegistration), joins the
// channel and tells what the channel and the server say. A try that the server does not see
// through in time is given up; a lost connection is tried again after a pause that doubles
// from the first to the longest of the timing. The nick is kept by NickKeeper, the link's
// liveness by LinkKeeper.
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

    explicit IrcConnection(QObject *parent = nullptr);
    ~IrcConnection() override;

    void start(const NetworkSettings &settings);
    // Leaves with a QUIT and stops trying.
    void stop();
    // While Reconnecting: tries at once rather than waiting out the pause.
    void reconnectNow();

    State state() const { return state_; }
    QString reason() const { return reason_; }
    // The pause before the next try, while Reconnecting.
    int retryInMs() const { return retryMs_; }
    // What is left of that pause.
    int retryLeftMs() const { return retryTimer_.isActive() ? retryTimer_.remainingTime() : 0; }
    // The pause that follows one of pauseMs when the next try fails too.
    static int nextPause(int pauseMs, const NetworkTiming &timing);
    // The nick the server knows the host by (the one asked for, or one with a suffix).
    QByteArray nick() const { return nicks_.nick(); }
    // The host's own nick: the one registered with, or the last the host asked for and got.
    QByteArray wantedNick() const { return nicks_.wanted(); }
    // The host asks to be known by another nick. While registered it is asked of the server
    // and taken when the server says so (nickChanged), or refused (nickRefused); otherwise it
    // is the nick the next registration asks for.
    void askNick(const QByteArray &nick);
    const NetworkSettings &settings() const { return settings_; }
    // The longest text one PRIVMSG to target can carry, such that the line the server relays
    // (with the host's whole prefix before it) stays within the protocol's 512 bytes.
    qsizetype textRoom(const QByteArray &target) const;

    // Writes one protocol line at once (the send queue paces the host's lines).
    void write(const QByteArray &command);
    // The link is given up for this reason, and tried again as after any loss.
    void abandon(const QString &reason) { lose(reason); }
    // Writes a PING; an answer must come within the timing's answer time, or the link is lost.
    void ping(const QByteArray &token);
    // A capability the server turned on for this connection.
    bool hasCapability(const QByteArray &name) const { return registration_.enabled(name); }

signals:
    void stateChanged(IrcConnection::State state);
    // The host's nick as the server has it, once registered.
    void registered(const QByteArray &nick);
    void nickInUse(const QByteArray &taken, const QByteArray &next);
    // The server did not take the nick the host asked for.
    void nickRefused(const QByteArray &asked, const QByteArray &reason);
    void channelMessage(const QByteArray &nick, const QByteArray &text, bool action);
    // A channel line the server replays from before the host joined, with the server's time.
    void replayedMessage(const QByteArray &nick, const QByteArray &text, bool action, const QByteArray &time);
    // The server's echo of a line the host sent (echo-message), with its msgid when it has one.
    void echoed(const QByteArray &target, const QByteArray &text, const QByteArray &msgid);
    // The capabilities in use changed.
    void capabilitiesChanged();
    void privateMessage(const QByteArray &nick, const QByteArray &text, bool action);
    void joined(const QByteArray &nick);
    // Who is in the channel, as the server listed it once the host had joined.
    void members(const QByteArrayList &nicks);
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
    // A line from the server that was not acted on, and why.
    void malformed(const QByteArray &why, const QByteArray &line);

private:
    void openSocket();
    void onConnected();
    void onReadyRead();
    void take(const QByteArray &line);
    void onSslErrors(const QList<QSslError> &errors);
    void onSocketError();
    void onDisconnected();
    void handle(const IrcMessage &message);
    void handlePrivmsg(const IrcMessage &message);
    void handleJoin(const IrcMessage &message);
    void handleNumeric(int code, const IrcMessage &message);
    void welcome(const IrcMessage &message);
    bool isReplayed(const IrcMessage &message) const;
    // Lets the socket go, later, and anything waiting to be written on it.
    void dropSocket();
    void stopTimers();
    void lose(const QString &reason);
    void giveUp();
    void setState(State state);
    bool isOurChannel(const QByteArray &target) const;

    NetworkSettings settings_;
    std::unique_ptr<QSslSocket> socket_;
    State state_ = State::Off;
    QString reason_;
    QString sslProblem_;
    QByteArray userHost_; // "user@host" as the server showed it, when it did
    QByteArray joinedAt_; // the server's time of the host's JOIN, with server-time
    bool listingMembers_ = false;
    QByteArrayList members_;
    int retryMs_ = 0;
    int nextRetryMs_ = 0;
    QTimer retryTimer_;
    QTimer rejoinTimer_;
    QTimer giveUpTimer_;
    IrcRegistration registration_;
    NickKeeper nicks_;
    LinkKeeper link_;
};
