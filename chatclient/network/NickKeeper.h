#pragma once

#include "network/IrcMessage.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

// The host's nickname on one connection after another: the one registered with is tried
// with a suffix while it is in use, the host's own is asked for again until it is free, and
// a nick the host asks for while registered is taken only once the server says so.
class NickKeeper : public QObject
{
    Q_OBJECT

public:
    explicit NickKeeper(QObject *parent = nullptr);

    // A new host's nick, and how often to ask for it while someone else holds it.
    void reset(const QByteArray &wanted, int reclaimMs);
    // A new try registers with the host's own nick.
    void beginTry();
    // The server's welcome: the nick it knows the host by.
    void welcomed(const QByteArray &nick);
    // The connection has gone; a request on its way is lost with it.
    void ended();

    QByteArray nick() const { return nick_; }
    QByteArray wanted() const { return wanted_; }
    bool registered() const { return registered_; }
    bool isUs(const QByteArray &nick) const { return ircFold(nick) == ircFold(nick_); }
    // Asks the server for another nick when registered; otherwise it is the next try's.
    void ask(const QByteArray &nick);

    // A nick refusal or a nick in use, while registering or after: true when it was one.
    bool takeNumeric(int code, const IrcMessage &message);
    void takeNick(const IrcMessage &message);
    // Someone left the server: the host's own nick may be free now.
    void takeQuit(const QByteArray &nick);

signals:
    void send(const QByteArray &command);
    void nickInUse(const QByteArray &taken, const QByteArray &next);
    void nickRefused(const QByteArray &asked, const QByteArray &reason);
    void nickChanged(const QByteArray &from, const QByteArray &to);

private:
    bool takeRefusal(const IrcMessage &message);
    void tryNext();
    void reclaim();
    void follow();

    QByteArray wanted_;
    QByteArray nick_;
    QByteArray asked_; // the host's request on its way to the server
    bool registered_ = false;
    int tries_ = 0;
    int reclaimMs_ = 30000;
    QTimer reclaimTimer_;
};
