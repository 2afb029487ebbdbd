#include "network/DeliveryProof.h"

#include "network/NetworkNotices.h"

DeliveryProof::DeliveryProof(QObject *parent) : QObject(parent)
{
    echoTimer_.setSingleShot(true);
    connect(&echoTimer_, &QTimer::timeout, this, [this] {
        emit overdue(QStringLiteral("no echo from the server for %1 after a line").arg(NetworkNotices::duration(answerMs_)));
    });
}

void DeliveryProof::begin(bool echoes, int answerMs)
{
    echoes_ = echoes;
    answerMs_ = answerMs;
    written_ = 0;
    answered_ = 0;
    echoIds_.clear();
    echoTimer_.stop();
}

void DeliveryProof::setEchoes(bool echoes)
{
    if (echoes == echoes_)
        return;
    echoes_ = echoes;
    echoTimer_.stop();
    // What went before the change is never echoed (or may be echoed yet): a PING settles it,
    // and the echoes count from here.
    answered_ = written_;
    settle(true);
}

void DeliveryProof::lineWritten(const QByteArray &target, const QByteArray &text, bool idle)
{
    ledger_.written(target, text, written_);
    if (echoes_)
        followEchoes();
    else
        settle(idle);
}

void DeliveryProof::echoed(const QByteArray &msgid)
{
    if (!echoes_ || answered_ >= written_)
        return;
    if (!msgid.isEmpty()) {
        if (echoIds_.contains(msgid))
            return;
        echoIds_.insert(msgid);
    }
    ++answered_;
    ledger_.answeredUpTo(answered_);
    // Each echo shows the link alive: the next one has its own time.
    echoTimer_.stop();
    followEchoes();
}

void DeliveryProof::answered(const QByteArray &token, bool idle)
{
    if (ledger_.answered(token))
        settle(idle);
}

std::optional<DeliveryLedger::Entry> DeliveryProof::refused(const QByteArray &target)
{
    // A refused message is never echoed: the refusal is its answer.
    if (echoes_ && answered_ < written_)
        ++answered_;
    std::optional<DeliveryLedger::Entry> line = ledger_.refused(target);
    if (echoes_) {
        ledger_.answeredUpTo(answered_);
        followEchoes();
    }
    return line;
}

std::deque<DeliveryLedger::Entry> DeliveryProof::takeAll()
{
    echoTimer_.stop();
    written_ = 0;
    answered_ = 0;
    echoIds_.clear();
    return ledger_.takeAll();
}

void DeliveryProof::settle(bool idle)
{
    // One settling PING at a time, once the queue has run dry or a few lines have gone: it
    // adds little to what the host sends, and a line is never long unsettled.
    if (const auto token = ledger_.settleToken(idle))
        emit ping(*token);
}

void DeliveryProof::followEchoes()
{
    if (ledger_.unsettled() == 0)
        echoTimer_.stop();
    else if (!echoTimer_.isActive())
        echoTimer_.start(answerMs_);
}
