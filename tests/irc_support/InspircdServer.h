#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A modern IRC network of the test's own on 127.0.0.1: InspIRCd 3 with the capabilities the
// chat client uses (SASL, echo-message, server-time, message-tags, cap-notify, and channel
// history replayed on joining), linked to Atheme services that hold accounts and answer the
// logins. Free ports, a folder of its own with both configurations, no look-ups of names.
class InspircdServer
{
public:
    // With both files a TLS port beside the plain one, that asks clients for a certificate.
    InspircdServer(QString certFile = {}, QString keyFile = {});
    ~InspircdServer();
    InspircdServer(const InspircdServer &) = delete;
    InspircdServer &operator=(const InspircdServer &) = delete;

    // Starts both and waits (bounded) until the services have linked. Missing programs are
    // told as the packages to install.
    bool start();
    void kill();

    // Registers an account with the services, through a client of the tests' own, and adds
    // a certificate's fingerprint to it when one is given.
    bool registerAccount(const QByteArray &name, const QByteArray &password, const QByteArray &fingerprint = {});

    quint16 port() const { return port_; }
    quint16 tlsPort() const { return tlsPort_; }
    QString error() const { return error_; }

private:
    bool writeConfigs();
    bool fail(const QString &why);

    QString certFile_;
    QString keyFile_;
    QTemporaryDir folder_;
    QProcess ircd_;
    QProcess services_;
    quint16 port_ = 0;
    quint16 tlsPort_ = 0;
    quint16 linkPort_ = 0;
    QString error_;
};
