#include "network/LinkKeeper.h"

#include "network/IrcMessage.h"
#include "network/NetworkNotices.h"

namespace {

const QByteArray kKeepAliveToken = QByteArrayLiteral("keepalive");

} // namespace

LinkKeeper::LinkKeeper(QObject *parent) : QObject(parent)
{
    quietTimer_.setSingleShot(true);
    connect(&quietTimer_, &QTimer::timeout, this, &LinkKeeper::quiet);
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] {
        emit dead(QStringLiteral("no answer from the server for %1 after a PING").arg(NetworkNotices::duration(answerMs_)));
    });
}

void LinkKeeper::setTiming(int quietMs, int answerMs)
{
    quietMs_ = quietMs;
    answerMs_ = answerMs;
}

void LinkKeeper::opened()
{
    stop();
    quietTimer_.start(quietMs_);
}

void LinkKeeper::heard()
{
    // A whole line shows the link is alive; bytes that never make one do not, or a server
    // that trickles them would never be asked.
    quietTimer_.start(quietMs_);
}

void LinkKeeper::ping(const QByteArray &token)
{
    emit send(IrcMessage::format("PING", {token}));
    ++unanswered_;
    if (!answerTimer_.isActive())
        answerTimer_.start(answerMs_);
}

void LinkKeeper::answered()
{
    // Only its answer answers a PING: a server that goes on talking and never answers has
    // stopped reading what the host sends. The server answers in order, so the next PING
    // still out is the one due now.
    if (unanswered_ > 0)
        --unanswered_;
    if (unanswered_ == 0)
        answerTimer_.stop();
    else
        answerTimer_.start(answerMs_);
}

void LinkKeeper::stop()
{
    quietTimer_.stop();
    answerTimer_.stop();
    unanswered_ = 0;
    welcomed_ = false;
}

void LinkKeeper::quiet()
{
    // Before the welcome a server need not answer a PING; the give-up bound watches that time.
    if (welcomed_)
        ping(kKeepAliveToken);
    else
        quietTimer_.start(quietMs_);
}
