/*
 * Serves a randomness beacon over HTTP on the loopback address, with rounds computed from a fixed
 * seed, so a test can work out in advance what it will be given. Each connection carries one
 * request: its bytes are gathered until the headers end, then the path picks the chain's info or
 * one round. A round is refused until its publication time by the clock in use, and the answer
 * mode can spoil or withhold the reply. The server must be listening before its base address is of
 * use.
 */
#include "support/TestBeacon.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <array>

namespace {

constexpr char kSeed[] = "the tests' own beacon, fixed seed";

QByteArray response(int status, const QByteArray &reason, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

TestBeacon::TestBeacon(qint64 genesis, qint64 periodSeconds, QObject *parent)
    : QObject(parent), server_(new QTcpServer(this)), genesis_(genesis), period_(periodSeconds),
      chain_(QString::fromLatin1(QCryptographicHash::hash("brimlow test beacon", QCryptographicHash::Sha256).toHex()))
{
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = server_->nextPendingConnection())
            serve(socket);
    });
}

TestBeacon::~TestBeacon() = default;

bool TestBeacon::listen()
{
    // Port 0 lets the system pick a free port, so test programs running at once do not collide;
    // base() reads the chosen one back.
    return server_->listen(QHostAddress::LocalHost, 0);
}

QString TestBeacon::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

QByteArray TestBeacon::signatureOf(qint64 round)
{
    std::array<uchar, 8> number{};
    // A fixed byte order gives the same signature on every machine: round 258 ends in the bytes 01
    // 02.
    qToBigEndian<quint64>(static_cast<quint64>(round), number.data());
    QByteArray input(kSeed);
    input.append(reinterpret_cast<const char *>(number.data()), number.size());
    // As long as the public chain's signatures: 48 bytes.
    return QCryptographicHash::hash(input, QCryptographicHash::Sha512).left(48);
}

QByteArray TestBeacon::randomnessOf(qint64 round)
{
    // Anyone holding the signature can recompute this value, which is how a client can check that
    // the two belong together.
    return QCryptographicHash::hash(signatureOf(round), QCryptographicHash::Sha256);
}

void TestBeacon::serve(QTcpSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The buffers are keyed by socket address, and a later socket may reuse one, so the entry must
    // go with its socket.
    connect(socket, &QObject::destroyed, this, [this, socket] { received_.remove(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        // A request may arrive in pieces; the buffer keeps them until the blank line that ends the
        // headers.
        QByteArray &request = received_[socket];
        request += socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /abc/info HTTP/1.1" yields "/abc/info"; a line without a second word yields an
        // empty path, which ends as 404.
        const QList<QByteArray> firstLine = request.left(request.indexOf("\r\n")).split(' ');
        request.clear();
        answer(socket, firstLine.size() >= 2 ? firstLine.at(1) : QByteArray());
    });
}

void TestBeacon::answer(QTcpSocket *socket, const QByteArray &path)
{
    const qint64 now = clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
    const QByteArray prefix = '/' + chain_.toLatin1() + '/';
    QByteArray body;
    int status = 200;
    if (path == prefix + "info") {
        // The hash announced here can be made to differ from the one in the path, while groupHash
        // stays the same.
        QJsonObject info{{QStringLiteral("public_key"), QStringLiteral("00")},
                         {QStringLiteral("period"), period_},
                         {QStringLiteral("genesis_time"), genesis_},
                         {QStringLiteral("hash"), infoChain_.isEmpty() ? chain_ : infoChain_},
                         {QStringLiteral("groupHash"), chain_},
                         {QStringLiteral("schemeID"), QStringLiteral("bls-unchained-g1-rfc9380")}};
        body = QJsonDocument(info).toJson(QJsonDocument::Compact);
    } else if (path.startsWith(prefix + "public/")) {
        bool ok = false;
        const qint64 round = path.mid(prefix.size() + 7).toLongLong(&ok);
        // Noted before any check, so refused rounds count as asked too, and an unreadable number
        // is noted as 0.
        asked_ << round;
        // Round 1 appears at genesis itself. With genesis 1000 and period 3, round 5 is due at
        // 1012 seconds, or 1012000 ms, plus the set lateness.
        const qint64 publishedMs = (genesis_ + (round - 1) * period_) * 1000 + lateMs_;
        if (!ok || round < 1) {
            status = 400;
        } else if (answer_ == Answer::Slow) {
            return; // the connection stays open, answering nothing
        } else if (answer_ == Answer::ServerError) {
            status = 500;
        } else if (answer_ == Answer::Never || now < publishedMs) {
            status = 404;
        } else {
            // The neighbouring round is consistent in itself: asked for 7, the reply holds number,
            // randomness and signature of 8, so only comparing the round number reveals it.
            const qint64 given = answer_ == Answer::OtherRound ? round + 1 : round;
            QByteArray signature = signatureOf(given);
            // One bit is flipped while the randomness still comes from the intact signature, so
            // the two no longer match.
            if (answer_ == Answer::BadSignature)
                signature[0] = static_cast<char>(signature[0] ^ 0x01);
            QJsonObject published{{QStringLiteral("round"), given},
                                  {QStringLiteral("randomness"), QString::fromLatin1(randomnessOf(given).toHex())},
                                  {QStringLiteral("signature"), QString::fromLatin1(signature.toHex())}};
            body = QJsonDocument(published).toJson(QJsonDocument::Compact);
            if (answer_ == Answer::Cut) {
                const QByteArray whole = response(200, "OK", body);
                // Content-Length still promises the whole body, but its last half is held back: of
                // 200 bytes, 100 are sent before the connection closes.
                socket->write(whole.left(whole.size() - body.size() / 2));
                socket->flush();
                socket->disconnectFromHost();
                return;
            }
        }
    } else {
        status = 404;
    }
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : status == 500 ? "Internal Server Error"
                                                                                                : "Bad Request";
    if (status != 200)
        body = "{\"error\":\"" + reason + "\"}";
    socket->write(response(status, reason, body));
    // Qt sends what is still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}
