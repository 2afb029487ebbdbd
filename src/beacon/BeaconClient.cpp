/*
 * Gets a beacon's chain info and its rounds over HTTP while the window keeps answering. chain()
 * keeps the first valid info in chain_; awaitRound() works out the round's time from it, sleeps in
 * waitUntil(), then goes through the bases with fetchRound(), which makes a single get(). A
 * failure comes back as text in place of the value, and when several bases fail the last one's
 * text is returned.
 */
#include "beacon/BeaconClient.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// A request that has not ended by then is given up, and the next base is tried.
constexpr qint64 kRequestMs = 5'000;
// How often a round not published yet is asked for again, and how often a wait looks whether
// it has been abandoned.
constexpr qint64 kRetryMs = 500;
constexpr qint64 kLookMs = 100;
// A round's answer is a few hundred bytes, the chain's info under a kilobyte.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

struct LaterDelete
{
    // The reply is deleted from the event loop, not on the spot, as Qt asks for an object whose
    // signals may still be in delivery.
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

BeaconClient::BeaconClient(BeaconSettings settings, QObject *parent)
    : QObject(parent), settings_(std::move(settings)), network_(new QNetworkAccessManager(this))
{
    // A redirect comes back as its own 3xx status, which the callers refuse like any status but
    // 200, so a base cannot pass the request on to another host.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

BeaconClient::~BeaconClient() = default;

// Not to be called while a wait or request runs: chain() and awaitRound() walk settings_.bases in
// place as events flow. PoolLock disables the beacon settings action during a draw.
void BeaconClient::setSettings(BeaconSettings settings)
{
    settings_ = std::move(settings);
    // The old chain's genesis and period would put the new chain's rounds at wrong times.
    chain_.reset();
}

qint64 BeaconClient::nowMs() const
{
    return clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
}

bool BeaconClient::waitUntil(qint64 unixMs)
{
    for (;;) {
        if (abandoned_ && abandoned_())
            return false;
        // The clock is read afresh each turn and a sleep lasts 100 ms at most, so 250 ms left are
        // slept as 100, 100 and about 50, and a clock set forward or an abandoned wait is noticed
        // soon.
        const qint64 left = unixMs - nowMs();
        if (left <= 0)
            return true;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(std::min(left, kLookMs)), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

BeaconClient::Answer BeaconClient::get(const QString &url, qint64 deadlineMs)
{
    // With 1200 ms left to the deadline the request gets 1200, with 9000 left it gets 5000; at
    // zero or less nothing is sent.
    const qint64 allowed = std::min(kRequestMs, deadlineMs - nowMs());
    if (allowed <= 0)
        return {0, {}, QStringLiteral("no time was left to ask")};
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(static_cast<int>(allowed));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const std::unique_ptr<QNetworkReply, LaterDelete> reply(network_->get(request));
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that trickles its answer never trips the transfer timeout: the request ends by
    // its time whatever comes.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    giveUp.start(std::chrono::milliseconds(allowed));
    QTimer look;
    connect(&look, &QTimer::timeout, &loop, [this, &reply] {
        if (abandoned_ && abandoned_())
            reply->abort();
    });
    look.start(std::chrono::milliseconds(kLookMs));
    connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes)
            reply->abort();
    });
    // A reply that has already finished will not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    // Stays 0 when no HTTP answer arrived, which the failure test below relies on.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        answer.body = reply->read(kMaxAnswerBytes + 1);
    // An HTTP error such as 404 is a whole answer: its error code lies above the connection errors
    // and its status is set, so failure stays empty and the caller judges the status. A refused
    // connection has status 0, and one lost halfway may have status 200 with a connection error;
    // both count as failures.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        answer.failure = QStringLiteral("%1 did not answer in time").arg(url);
    else if (reply->error() != QNetworkReply::NoError &&
             (answer.status == 0 || reply->error() < QNetworkReply::ProxyConnectionRefusedError))
        // The connection itself failed: an answer cut short is no answer.
        answer.failure = QStringLiteral("%1: %2").arg(url, reply->errorString());
    else if (answer.body.size() > kMaxAnswerBytes)
        answer.failure = QStringLiteral("%1 answered more than a beacon does").arg(url);
    return answer;
}

std::variant<BeaconDraw::Chain, QString> BeaconClient::chain()
{
    if (chain_)
        return *chain_;
    QString reason = QStringLiteral("no beacon base is given");
    for (const QString &base : settings_.bases) {
        const QString url = BeaconDraw::infoUrl(base, settings_.chain);
        // Each base gets its full 5 seconds, so three silent ones can hold the caller for about
        // 15.
        const Answer answer = get(url, nowMs() + kRequestMs);
        if (!answer.failure.isEmpty()) {
            reason = answer.failure;
            continue;
        }
        if (answer.status != 200) {
            reason = QStringLiteral("%1 answered HTTP %2").arg(url).arg(answer.status);
            continue;
        }
        auto chain = BeaconDraw::chainFromInfo(answer.body, settings_.chain);
        if (const auto *found = std::get_if<BeaconDraw::Chain>(&chain)) {
            // Only a success is kept, so after a failure the next call asks the bases again.
            chain_ = *found;
            return *found;
        }
        reason = QStringLiteral("%1: %2").arg(url, std::get<QString>(chain));
    }
    return reason;
}

std::variant<BeaconDraw::Round, QString> BeaconClient::fetchRound(const QString &base, qint64 round, qint64 deadlineMs)
{
    const QString url = BeaconDraw::roundUrl(base, settings_.chain, round);
    const Answer answer = get(url, deadlineMs);
    if (!answer.failure.isEmpty())
        return answer.failure;
    if (answer.status != 200)
        return QStringLiteral("%1 answered HTTP %2").arg(url).arg(answer.status);
    auto found = BeaconDraw::roundFromAnswer(answer.body, round);
    if (const auto *wrong = std::get_if<QString>(&found))
        return QStringLiteral("%1: %2").arg(url, *wrong);
    return found;
}

std::variant<BeaconDraw::Round, QString> BeaconClient::awaitRound(qint64 round, qint64 deadlineMs)
{
    const std::variant<BeaconDraw::Chain, QString> known = chain();
    if (const auto *wrong = std::get_if<QString>(&known))
        return *wrong;
    // Nothing is asked before this time, as the round is not published until then.
    const qint64 dueMs = BeaconDraw::timeOfRound(std::get<BeaconDraw::Chain>(known), round) * 1000;
    if (!waitUntil(dueMs))
        return QStringLiteral("Brimlow is closing");
    QString reason = QStringLiteral("no beacon base is given");
    while (nowMs() < deadlineMs) {
        for (const QString &base : settings_.bases) {
            auto found = fetchRound(base, round, deadlineMs);
            if (std::holds_alternative<BeaconDraw::Round>(found))
                return found;
            // Overwritten by each base in turn, so the text returned is from the last attempt.
            reason = std::get<QString>(found);
            if (abandoned_ && abandoned_())
                return QStringLiteral("Brimlow is closing");
        }
        // The pause never outlasts the deadline: with 200 ms left it takes 200 instead of 500, and
        // the loop then ends.
        if (!waitUntil(std::min(deadlineMs, nowMs() + kRetryMs)))
            return QStringLiteral("Brimlow is closing");
    }
    return reason;
}
