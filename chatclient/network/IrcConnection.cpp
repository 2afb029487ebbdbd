#include "network/IrcConnection.h"

#include "network/IrcChecks.h"
#include "network/IrcNames.h"
#include "network/NetworkNotices.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QFile>

#include <algorithm>

namespace {

// The protocol's longest line, CR LF included.
constexpr qsizetype kLineLimit = 512;
// A server that sends a longer "line" than this without a line end is not speaking IRC.
constexpr qsizetype kReadLimit = 16 * 1024;
// What a prefix may take when the server has not shown the host's: a user name with "~"
// and the longest host name.
constexpr qsizetype kUnknownUserHost = 10 + 1 + 63;

QSslKey readKey(const QByteArray &pem)
{
    // The tests' certificates and most made today have EC keys; older ones RSA.
    QSslKey key(pem, QSsl::Ec);
    return key.isNull() ? QSslKey(pem, QSsl::Rsa) : key;
}

QByteArray ctcpAction(const QByteArray &text, bool &action)
{
    static const QByteArray kAction = QByteArrayLiteral("\x01" "ACTION ");
    action = text.startsWith(kAction);
    if (!action)
        return text;
    QByteArray body = text.mid(kAction.size());
    if (body.endsWith('\x01'))
        body.chop(1);
    return body;
}

} // namespace

IrcConnection::IrcConnection(QObject *parent) : QObject(parent)
{
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &IrcConnection::openSocket);
    // After a kick the channel is joined again a little later, on the same connection only:
    // a connection lost or stopped meanwhile takes the timer with it.
    rejoinTimer_.setSingleShot(true);
    connect(&rejoinTimer_, &QTimer::timeout, this, [this] {
        if (state_ == State::Connecting && socket_)
            write(IrcMessage::format("JOIN", {settings_.channel}));
    });
    giveUpTimer_.setSingleShot(true);
    connect(&giveUpTimer_, &QTimer::timeout, this, &IrcConnection::giveUp);

    connect(&registration_, &IrcRegistration::send, this, &IrcConnection::write);
    connect(&registration_, &IrcRegistration::failed, this, [this](const QString &why) {
        lose(QStringLiteral("could not log in: ") + why);
    });
    connect(&registration_, &IrcRegistration::notice, this, &IrcConnection::notice);
    connect(&registration_, &IrcRegistration::capabilitiesChanged, this, &IrcConnection::capabilitiesChanged);
    connect(&nicks_, &NickKeeper::send, this, &IrcConnection::write);
    connect(&nicks_, &NickKeeper::nickInUse, this, &IrcConnection::nickInUse);
    connect(&nicks_, &NickKeeper::nickRefused, this, &IrcConnection::nickRefused);
    connect(&nicks_, &NickKeeper::nickChanged, this, [this](const QByteArray &from, const QByteArray &to) {
        settings_.nick = nicks_.wanted();
        emit nickChanged(from, to);
    });
    connect(&link_, &LinkKeeper::send, this, &IrcConnection::write);
    connect(&link_, &LinkKeeper::dead, this, &IrcConnection::lose);
}

IrcConnection::~IrcConnection()
{
    if (socket_)
        socket_->disconnect(this);
}

void IrcConnection::start(const NetworkSettings &settings)
{
    stop();
    settings_ = settings;
    nicks_.reset(settings_.nick, settings_.timing.reclaimMs);
    link_.setTiming(settings_.timing.quietMs, settings_.timing.answerMs);
    nextRetryMs_ = settings_.timing.firstRetryMs;
    reason_.clear();
    openSocket();
}

void IrcConnection::stop()
{
    stopTimers();
    retryTimer_.stop();
    if (socket_) {
        socket_->disconnect(this);
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            socket_->write(IrcMessage::format("QUIT", {QByteArrayLiteral("Leaving")}));
            socket_->flush();
        }
        socket_->abort();
        socket_.reset();
    }
    nicks_.ended();
    registration_.ended();
    setState(State::Off);
}

void IrcConnection::reconnectNow()
{
    if (state_ != State::Reconnecting)
        return;
    retryTimer_.stop();
    openSocket();
}

int IrcConnection::nextPause(int pauseMs, const NetworkTiming &timing)
{
    return std::min(std::max(pauseMs, 1) * 2, timing.longestRetryMs);
}

void IrcConnection::askNick(const QByteArray &nick)
{
    nicks_.ask(nick);
    settings_.nick = nicks_.wanted();
}

qsizetype IrcConnection::textRoom(const QByteArray &target) const
{
    const qsizetype userHost = userHost_.isEmpty() ? kUnknownUserHost : userHost_.size();
    // ":" nick "!" user@host " PRIVMSG " target " :" text CR LF
    const qsizetype overhead = 1 + nicks_.nick().size() + 1 + userHost + 9 + target.size() + 2 + 2;
    return std::max<qsizetype>(kLineLimit - overhead, 1);
}

void IrcConnection::write(const QByteArray &command)
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(command);
}

void IrcConnection::ping(const QByteArray &token)
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        link_.ping(token);
}

void IrcConnection::openSocket()
{
    dropSocket();
    nicks_.beginTry();
    registration_.ended();
    userHost_.clear();
    joinedAt_.clear();
    sslProblem_.clear();
    setState(State::Connecting);
    // However far the try gets, it must be through in time: a server that takes the
    // connection and never answers would hold the room for ever.
    giveUpTimer_.start(settings_.timing.giveUpMs);

    socket_ = std::make_unique<QSslSocket>();
    connect(socket_.get(), &QSslSocket::readyRead, this, &IrcConnection::onReadyRead);
    connect(socket_.get(), &QSslSocket::errorOccurred, this, &IrcConnection::onSocketError);
    connect(socket_.get(), &QSslSocket::disconnected, this, &IrcConnection::onDisconnected);
    if (!settings_.tls) {
        connect(socket_.get(), &QSslSocket::connected, this, &IrcConnection::onConnected);
        socket_->connectToHost(settings_.host, settings_.port);
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!settings_.extraAuthorityFile.isEmpty()) {
        const QList<QSslCertificate> authority = QSslCertificate::fromPath(settings_.extraAuthorityFile);
        if (authority.isEmpty()) {
            lose(QStringLiteral("no certificate could be read from %1").arg(settings_.extraAuthorityFile));
            return;
        }
        tls.addCaCertificates(authority);
    }
    if (!settings_.certFile.isEmpty()) {
        const QList<QSslCertificate> mine = QSslCertificate::fromPath(settings_.certFile);
        QFile keyFile(settings_.keyFile.isEmpty() ? settings_.certFile : settings_.keyFile);
        const QSslKey key = keyFile.open(QIODevice::ReadOnly) ? readKey(keyFile.readAll()) : QSslKey();
        if (mine.isEmpty() || key.isNull()) {
            lose(QStringLiteral("no client certificate and key could be read from %1").arg(settings_.certFile));
            return;
        }
        tls.setLocalCertificate(mine.constFirst());
        tls.setPrivateKey(key);
    }
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket_->setSslConfiguration(tls);
    // An unverified server is never talked to: the errors are kept as the reason and the
    // handshake fails, since they are not ignored.
    connect(socket_.get(), &QSslSocket::sslErrors, this, &IrcConnection::onSslErrors);
    connect(socket_.get(), &QSslSocket::encrypted, this, &IrcConnection::onConnected);
    socket_->connectToHostEncrypted(settings_.host, settings_.port);
}

void IrcConnection::onConnected()
{
    link_.opened();
    if (const auto refusal = IrcRegistration::refusal(settings_, socket_->isEncrypted(), socket_->peerAddress().isLoopback())) {
        lose(QStringLiteral("could not log in: ") + *refusal);
        return;
    }
    registration_.begin(settings_, nicks_.nick());
}

void IrcConnection::onReadyRead()
{
    while (socket_ && socket_->canReadLine()) {
        const QByteArray line = socket_->readLine(kReadLimit + 1);
        if (!line.endsWith('\n')) {
            // Its rest must never be read as a line of its own: the connection goes instead.
            lose(QStringLiteral("the server sent a line longer than %1 bytes").arg(kReadLimit));
            return;
        }
        link_.heard();
        // A CR ends a line as well as an LF does: what follows a lone CR is a line of its own,
        // never part of a parameter the chat client would send back.
        const QByteArrayList pieces = line.split('\r');
        for (const QByteArray &piece : pieces) {
            if (!socket_)
                break;
            take(piece);
        }
    }
    if (socket_ && socket_->bytesAvailable() > kReadLimit)
        lose(QStringLiteral("the server sent a line longer than %1 bytes").arg(kReadLimit));
}

void IrcConnection::take(const QByteArray &line)
{
    QByteArray text = line;
    while (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty())
        return;
    if (text.contains('\0')) {
        emit malformed(QByteArrayLiteral("a NUL byte"), text);
        return;
    }
    const IrcMessage message = IrcMessage::parse(text);
    if (message.command.isEmpty())
        return;
    if (const auto problem = IrcChecks::problem(message)) {
        emit malformed(*problem, text);
        return;
    }
    handle(message);
}

void IrcConnection::onSslErrors(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    sslProblem_ = QStringLiteral("the server's certificate was refused: ") + texts.join(QStringLiteral("; "));
}

void IrcConnection::onSocketError()
{
    lose(sslProblem_.isEmpty() ? socket_->errorString() : sslProblem_);
}

void IrcConnection::onDisconnected()
{
    lose(QStringLiteral("the server closed the connection"));
}

void IrcConnection::handle(const IrcMessage &message)
{
    const QByteArray &command = message.command;
    if (registration_.take(message))
        return;
    bool isNumber = false;
    const int code = command.toInt(&isNumber);
    if (isNumber && command.size() == 3) {
        handleNumeric(code, message);
    } else if (command == "PING") {
        write(IrcMessage::format("PONG", {message.param(0)}));
    } else if (command == "PONG") {
        link_.answered();
        emit pong(message.params.isEmpty() ? QByteArray() : message.params.constLast());
    } else if (command == "PRIVMSG") {
        handlePrivmsg(message);
    } else if (command == "NOTICE") {
        if (message.fromUser())
            emit notice(QByteArrayLiteral("Notice from ") + message.nick() + QByteArrayLiteral(": ") + message.param(1));
        else
            emit notice(message.param(1));
    } else if (command == "JOIN") {
        handleJoin(message);
    } else if (command == "PART") {
        if (isOurChannel(message.param(0)))
            emit parted(message.nick(), message.param(1));
    } else if (command == "QUIT") {
        emit quit(message.nick(), message.param(0));
        nicks_.takeQuit(message.nick());
    } else if (command == "KICK") {
        if (!isOurChannel(message.param(0)))
            return;
        const QByteArray who = message.param(1);
        emit kicked(who, message.nick(), message.param(2));
        if (nicks_.isUs(who)) {
            // Thrown out of the channel, not off the server: the host's lines wait until
            // the channel is joined again.
            setState(State::Connecting);
            rejoinTimer_.start(settings_.timing.firstRetryMs);
            giveUpTimer_.start(settings_.timing.giveUpMs);
        }
    } else if (command == "NICK") {
        nicks_.takeNick(message);
    } else if (command == "ERROR") {
        lose(QStringLiteral("the server said: ") + QString::fromUtf8(message.param(0)));
    }
}

void IrcConnection::handleJoin(const IrcMessage &message)
{
    if (!isOurChannel(message.param(0)))
        return;
    if (nicks_.isUs(message.nick())) {
        if (message.prefix.contains('!'))
            userHost_ = message.prefix.mid(message.prefix.indexOf('!') + 1);
        joinedAt_ = message.tag("time").value_or(QByteArray());
        nextRetryMs_ = settings_.timing.firstRetryMs;
        reason_.clear();
        giveUpTimer_.stop();
        listingMembers_ = true;
        members_.clear();
        setState(State::InChannel);
    }
    emit joined(message.nick());
}

void IrcConnection::handlePrivmsg(const IrcMessage &message)
{
    bool action = false;
    const QByteArray raw = message.param(1);
    const QByteArray text = ctcpAction(raw, action);
    // Other client-to-client requests (VERSION, PING, ...) are not for the room.
    if (!action && raw.startsWith('\x01'))
        return;
    // What the server itself says is its notice, never a player's line.
    if (!message.fromUser()) {
        emit notice(text);
        return;
    }
    const QByteArray target = message.param(0);
    // History comes first: played back after a return, the host's own lines of before are
    // neither echoes of what the host sends now nor new room lines.
    if (isOurChannel(target) && isReplayed(message)) {
        emit replayedMessage(message.nick(), text, action, *message.tag("time"));
        return;
    }
    if (nicks_.isUs(message.nick()) && registration_.enabled("echo-message")) {
        emit echoed(target, raw, message.tag("msgid").value_or(QByteArray()));
        return;
    }
    if (nicks_.isUs(target))
        emit privateMessage(message.nick(), text, action);
    else if (isOurChannel(target))
        emit channelMessage(message.nick(), text, action);
    // Another channel the server put the host in is not the room, nor is a message to a
    // mask of servers or users.
}

bool IrcConnection::isReplayed(const IrcMessage &message) const
{
    // Both times are the server's own, in one form (ISO 8601, UTC), so they compare as text
    // and no clock of this machine comes into it.
    const std::optional<QByteArray> time = message.tag("time");
    return registration_.enabled("server-time") && time && !joinedAt_.isEmpty() && *time < joinedAt_;
}

void IrcConnection::handleNumeric(int code, const IrcMessage &message)
{
    const QByteArray last = message.params.isEmpty() ? QByteArray() : message.params.constLast();
    if (nicks_.takeNumeric(code, message))
        return;
    switch (code) {
    case 1: // RPL_WELCOME
        welcome(message);
        return;
    case 431: // ERR_NONICKNAMEGIVEN
    case 432: // ERR_ERRONEUSNICKNAME
        if (!nicks_.registered()) {
            // No suffix makes a nick the server will not take at all.
            lose(QStringLiteral("the server does not take the nickname %1: %2")
                     .arg(QString::fromUtf8(nicks_.nick()), QString::fromUtf8(last)));
            return;
        }
        break;
    case 401: // ERR_NOSUCHNICK
    case 404: // ERR_CANNOTSENDTOCHAN
        emit notDelivered(message.param(1), last);
        return;
    case 464: // ERR_PASSWDMISMATCH
    case 465: // ERR_YOUREBANNEDCREEP
        lose(QStringLiteral("the server refused the host: ") + QString::fromUtf8(last));
        return;
    case 403: // ERR_NOSUCHCHANNEL
    case 405: // ERR_TOOMANYCHANNELS
    case 471: // ERR_CHANNELISFULL
    case 473: // ERR_INVITEONLYCHAN
    case 474: // ERR_BANNEDFROMCHAN
    case 475: // ERR_BADCHANNELKEY
    case 476: // ERR_BADCHANMASK
        // Only the room's channel is joined; a refusal of another one is the server's notice.
        if (!isOurChannel(message.param(1)))
            break;
        lose(QStringLiteral("cannot join %1: %2").arg(QString::fromUtf8(message.param(1)), QString::fromUtf8(last)));
        return;
    case 332: // RPL_TOPIC
        emit notice(QByteArrayLiteral("Topic of ") + message.param(1) + QByteArrayLiteral(": ") + last);
        return;
    case 353: // RPL_NAMREPLY
        if (listingMembers_ && isOurChannel(message.param(2))) {
            for (const QByteArray &name : message.param(3).split(' ')) {
                if (!name.isEmpty())
                    members_.append(IrcNames::withoutStatus(name));
            }
        }
        return;
    case 366: // RPL_ENDOFNAMES
        if (listingMembers_ && isOurChannel(message.param(1))) {
            listingMembers_ = false;
            emit members(members_);
            members_.clear();
        }
        return;
    default:
        break;
    }
    // Other errors are shown; the many informational replies of a registration (server
    // version, user counts, the message of the day) are not room lines.
    if (code >= 400 && code < 600)
        emit notice(last);
}

void IrcConnection::welcome(const IrcMessage &message)
{
    if (const auto problem = registration_.welcomed()) {
        lose(QStringLiteral("could not log in: ") + *problem);
        return;
    }
    const QByteArray last = message.params.isEmpty() ? QByteArray() : message.params.constLast();
    nicks_.welcomed(message.param(0));
    link_.welcomed();
    const qsizetype bang = last.lastIndexOf('!');
    if (bang >= 0 && IrcNames::isUserHost(QByteArrayView(last).sliced(bang + 1)))
        userHost_ = last.mid(bang + 1);
    emit registered(nicks_.nick());
    write(IrcMessage::format("JOIN", {settings_.channel}));
}

void IrcConnection::dropSocket()
{
    rejoinTimer_.stop();
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        // Not deleted here: this may run inside one of the socket's own signals.
        socket_.release()->deleteLater();
    }
}

void IrcConnection::stopTimers()
{
    rejoinTimer_.stop();
    giveUpTimer_.stop();
    link_.stop();
    nicks_.ended();
}

void IrcConnection::lose(const QString &reason)
{
    if (state_ == State::Off || state_ == State::Lost || state_ == State::Reconnecting)
        return;
    reason_ = reason;
    stopTimers();
    dropSocket();
    registration_.ended();
    listingMembers_ = false;
    setState(State::Lost);
    retryMs_ = nextRetryMs_;
    nextRetryMs_ = nextPause(nextRetryMs_, settings_.timing);
    retryTimer_.start(retryMs_);
    setState(State::Reconnecting);
}

void IrcConnection::giveUp()
{
    QString stage;
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        stage = QStringLiteral("reaching it");
    else if (settings_.tls && !socket_->isEncrypted())
        stage = QStringLiteral("the TLS handshake");
    else if (!nicks_.registered())
        stage = QStringLiteral("registering");
    else
        stage = QStringLiteral("joining ") + QString::fromUtf8(settings_.channel);
    lose(QStringLiteral("the server gave no answer within %1 (%2)").arg(NetworkNotices::duration(settings_.timing.giveUpMs), stage));
}

void IrcConnection::setState(State state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state_);
}

bool IrcConnection::isOurChannel(const QByteArray &target) const
{
    return ircFold(target) == ircFold(settings_.channel);
}
