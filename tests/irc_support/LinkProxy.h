#pragma once

#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

// Stands between the chat client and a server and forwards both ways, until a test tells it
// to hold (nothing forwarded either way and nothing closed: a partition) or to break (every
// link closed at both ends: the far side gone). While refusing, a new connection is closed
// as soon as it is taken, as a server that is down.
class LinkProxy : public QObject
{
    Q_OBJECT

public:
    explicit LinkProxy(quint16 upstreamPort);
    ~LinkProxy() override;

    bool start();
    quint16 port() const { return server_.serverPort(); }

    // While held, what comes from either side is read and dropped.
    void hold(bool on) { held_ = on; }
    void breakLinks();
    void setRefusing(bool on) { refusing_ = on; }
    // Links open now.
    int links() const { return static_cast<int>(links_.size()); }

private:
    struct Link
    {
        std::unique_ptr<QTcpSocket> near; // the chat client's side
        std::unique_ptr<QTcpSocket> far;  // the server's side
        QByteArray early;                 // what the near side said before the far one was up
    };

    void take();
    void forward(QTcpSocket *from, QTcpSocket *to, Link *link);
    void close(Link *link);

    quint16 upstreamPort_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Link>> links_;
    bool held_ = false;
    bool refusing_ = false;
};
