/*
 * Stands between a client and a server on the local host and passes bytes both ways, so that a
 * connection can be refused, silenced or broken on purpose. take pairs each accepted socket with a
 * new one to the upstream port, forward moves the data, and close ends both sides together. Links
 * are owned by links_, while the signal handlers hold plain pointers to them.
 */
#include "LinkProxy.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

LinkProxy::LinkProxy(quint16 upstreamPort) : upstreamPort_(upstreamPort)
{
    connect(&server_, &QTcpServer::newConnection, this, &LinkProxy::take);
}

LinkProxy::~LinkProxy()
{
    breakLinks();
}

bool LinkProxy::start()
{
    return server_.listen(QHostAddress::LocalHost, 0);
}

void LinkProxy::breakLinks()
{
    // Each close erases the link it is given, so front() is a new link every time and the loop
    // ends.
    while (!links_.empty())
        close(links_.front().get());
}

void LinkProxy::take()
{
    while (QTcpSocket *taken = server_.nextPendingConnection()) {
        if (refusing_) {
            taken->abort();
            taken->deleteLater();
            continue;
        }
        auto link = std::make_unique<Link>();
        link->near.reset(taken);
        // Takes the socket from the server that is its parent, leaving the link as its only owner;
        // otherwise both would delete it.
        taken->setParent(nullptr);
        link->far = std::make_unique<QTcpSocket>();
        Link *raw = link.get();
        connect(raw->near.get(), &QTcpSocket::readyRead, this, [this, raw] { forward(raw->near.get(), raw->far.get(), raw); });
        connect(raw->far.get(), &QTcpSocket::readyRead, this, [this, raw] { forward(raw->far.get(), raw->near.get(), raw); });
        connect(raw->far.get(), &QTcpSocket::connected, this, [raw] {
            raw->far->write(raw->early);
            raw->early.clear();
        });
        // Either side gone takes the other with it, later: not inside the socket's own signal.
        for (QTcpSocket *side : {raw->near.get(), raw->far.get()}) {
            connect(side, &QTcpSocket::disconnected, this, [this, raw] { QTimer::singleShot(0, this, [this, raw] { close(raw); }); });
            connect(side, &QTcpSocket::errorOccurred, this, [this, raw] { QTimer::singleShot(0, this, [this, raw] { close(raw); }); });
        }
        raw->far->connectToHost(QHostAddress::LocalHost, upstreamPort_);
        links_.push_back(std::move(link));
    }
}

void LinkProxy::forward(QTcpSocket *from, QTcpSocket *to, Link *link)
{
    // Reads before looking at held_, so bytes that arrive while it is set are discarded, not
    // delivered later.
    const QByteArray bytes = from->readAll();
    if (held_)
        return;
    // The client may speak before the upstream connection is up; its bytes collect in early and
    // are written first once connected.
    if (to == link->far.get() && to->state() != QAbstractSocket::ConnectedState)
        link->early += bytes;
    else
        to->write(bytes);
}

void LinkProxy::close(Link *link)
{
    // A broken link can schedule several closes, from both sides and both signals. The pointer is
    // only compared here, so a late call for a link already gone finds nothing and returns.
    const auto it = std::find_if(links_.begin(), links_.end(), [link](const auto &owned) { return owned.get() == link; });
    if (it == links_.end())
        return;
    std::unique_ptr<Link> owned = std::move(*it);
    links_.erase(it);
    for (QTcpSocket *side : {owned->near.get(), owned->far.get()}) {
        // Disconnected before the abort, whose own signals would otherwise schedule further
        // closes.
        side->disconnect(this);
        side->abort();
    }
    // The sockets may be inside a signal of their own further up the stack.
    owned->near.release()->deleteLater();
    owned->far.release()->deleteLater();
}
