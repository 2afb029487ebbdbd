#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A real IRC server (ngircd) on 127.0.0.1, of the test's own: a free port, a configuration
// in a folder of its own, no look-ups of names or users, and by default no flood penalties and
// the server's own limit of connections from one address. It can be killed and started again
// on the same ports, as a server that fails during a game.
class NgircdServer
{
public:
    struct Options
    {
        QString certFile;   // with both files: a TLS port beside the plain one
        QString keyFile;
        QByteArray password; // the server's password, when it has one
        // On: the server holds back a client that sends lines fast, as a network does. Off:
        // a test's lines go through as fast as they are sent.
        bool floodPenalties = false;
        // Unset: the server's own limit (five). 0: any number.
        std::optional<int> connectionsPerAddress = std::nullopt;
    };

    NgircdServer();
    explicit NgircdServer(Options options);
    ~NgircdServer();
    NgircdServer(const NgircdServer &) = delete;
    NgircdServer &operator=(const NgircdServer &) = delete;

    // Starts it and waits (at most 10 s) until it takes connections. A missing ngircd is
    // told as the package to install.
    bool start();
    // Ends it at once, without a goodbye to its clients, as a crash does.
    void kill();
    bool running() const { return process_.state() == QProcess::Running; }

    quint16 port() const { return port_; }
    quint16 tlsPort() const { return tlsPort_; }
    QString error() const { return error_; }

private:
    bool writeConfig();
    bool fail(const QString &why);

    Options options_;
    QTemporaryDir folder_;
    QString config_;
    QProcess process_;
    quint16 port_ = 0;
    quint16 tlsPort_ = 0;
    QString error_;
};

// A port on 127.0.0.1 that nothing listens on now.
quint16 freeLoopbackPort();
