#pragma once

#include "network/IrcMessage.h"
#include "network/NetworkSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

// Registering on one connection: the capabilities the chat client uses are asked for where
// the server offers them, and the host is logged in to the account (SASL) before the server
// lets the nick in. A server that knows no capabilities registers the host as before.
class IrcRegistration : public QObject
{
    Q_OBJECT

public:
    // What the chat client asks for when offered, and uses; nothing else.
    static inline const QByteArrayList kWanted{"sasl", "echo-message", "server-time", "message-tags", "cap-notify"};

    explicit IrcRegistration(QObject *parent = nullptr);

    // Why a login must not be tried on this link at all, when it must not: a password over
    // plain text is for a server on this machine only.
    static std::optional<QString> refusal(const NetworkSettings &settings, bool encrypted, bool loopback);

    // Writes what opens a registration: the server's password, the asking for capabilities,
    // the nick and the user.
    void begin(const NetworkSettings &settings, const QByteArray &nick);
    // A line of the negotiation or of the login: true when it was one.
    bool take(const IrcMessage &message);
    // The server's welcome: why the try must end, when the host should have been logged in
    // and is not.
    std::optional<QString> welcomed();
    void ended();

    bool enabled(const QByteArray &capability) const { return enabled_.contains(capability); }
    bool loggedIn() const { return loggedIn_; }

signals:
    void send(const QByteArray &command);
    // The login failed, and the host has not said that they may go on without it.
    void failed(const QString &reason);
    void notice(const QByteArray &text);
    // A capability was taken or given up after the registration.
    void capabilitiesChanged();

private:
    bool wantsLogin() const { return !settings_.account.isEmpty() || !settings_.certFile.isEmpty(); }
    bool external() const { return !settings_.certFile.isEmpty(); }
    void takeCap(const IrcMessage &message);
    void offered(const QByteArrayList &capabilities);
    void acknowledged(const QByteArrayList &capabilities);
    void authenticate(const QByteArray &challenge);
    void loginFailed(const QString &reason);
    // Tells the failure; true when the host may go on without the account.
    bool goOnWithout(const QString &reason);
    void finish();

    NetworkSettings settings_;
    QSet<QByteArray> offered_;
    QSet<QByteArray> enabled_;
    bool negotiating_ = false; // CAP END not written yet
    bool authenticating_ = false;
    bool loggedIn_ = false;
    bool loginSettled_ = false; // logged in, or failed and going on without
};
