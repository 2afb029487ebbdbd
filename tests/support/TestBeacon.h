#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// The tests' own randomness beacon on a loopback address, speaking the public beacon's HTTP
// API: `GET /<chain>/info` and `GET /<chain>/public/<round>`. Its rounds follow a clock of its
// own (the system's unless set) from a genesis and period the test chooses; each round's
// signature comes from a fixed seed, and its randomness is the SHA-256 of the signature. A
// test tells it how to answer wrongly, for every round from now on or for one.
class TestBeacon : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Good,
        Never,        // the round never comes: 404 for ever
        BadSignature, // a signature that does not hash to the randomness
        OtherRound,   // the round after the one asked for
        Slow,         // the connection is taken and nothing is ever answered
        Cut,          // the answer stops in the middle and the connection closes
        ServerError,  // HTTP 500
    };

    // A chain whose rounds come every `periodSeconds` from `genesis` (Unix seconds).
    TestBeacon(qint64 genesis, qint64 periodSeconds, QObject *parent = nullptr);
    ~TestBeacon() override;

    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool listen();
    // "http://127.0.0.1:PORT".
    QString base() const;
    // This chain's hash (SHA-256 of its own name, for the tests).
    QString chain() const { return chain_; }
    qint64 genesis() const { return genesis_; }
    qint64 period() const { return period_; }

    using Clock = std::function<qint64()>; // Unix milliseconds
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setAnswer(Answer answer) { answer_ = answer; }
    // Rounds published this much after their time.
    void setLateMs(qint64 lateMs) { lateMs_ = lateMs; }
    // Info answered with another chain's hash.
    void setInfoChain(QString chain) { infoChain_ = std::move(chain); }

    // The signature and randomness of a round, as the beacon publishes it.
    static QByteArray signatureOf(qint64 round);
    static QByteArray randomnessOf(qint64 round);
    // The rounds asked for, in order.
    QList<qint64> roundsAsked() const { return asked_; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &path);

    QTcpServer *server_ = nullptr;
    qint64 genesis_;
    qint64 period_;
    QString chain_;
    QString infoChain_;
    Clock clock_;
    Answer answer_ = Answer::Good;
    qint64 lateMs_ = 0;
    QList<qint64> asked_;
    QHash<QTcpSocket *, QByteArray> received_;
};
