#include "network/IrcConnection.h"

#include <QSslCertificate>
#include <QSslConfiguration>

#include <algorithm>

namespace {

// The protocol's longest line, CR LF included.
constexpr qsizetype kLineLimit = 512;
// A server that sends a longer "line" than this without a line end is not speaking IRC.
constexpr qsizetype kReadLimit = 16 * 1024;
// Without a word from the server for this long, the chat client asks with a PING; after
// twice as long the connection is taken for lost (a cable pulled sends no FIN).
constexpr int kQuietMs = 60000;
// What a prefix may take when the server has not shown the host's: a user name with "~"
// and the longest host name.
constexpr qsizetype kUnknownUserHost = 10 + 1 + 63;

const QByteArray kRealName = QByteArrayLiteral("Brimlow chat client");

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
    rejoinTimer_.setInterval(kFirstRetryMs);
    connect(&rejoinTimer_, &QTimer::timeout, this, [this] {
        if (state_ == State::Connecting && socket_)
            write(IrcMessage::format("JOIN", {settings_.channel}));
    });
    quietTimer_.setInterval(kQuietMs);
    connect(&quietTimer_, &QTimer::timeout, this, &IrcConnection::keepAlive);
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
    nextRetryMs_ = kFirstRetryMs;
    reason_.clear();
    openSocket();
}

void IrcConnection::stop()
{
    retryTimer_.stop();
    quietTimer_.stop();
    rejoinTimer_.stop();
    if (socket_) {
        socket_->disconnect(this);
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            socket_->write(IrcMessage::format("QUIT", {QByteArrayLiteral("Leaving")}));
            socket_->flush();
        }
        socket_->abort();
        socket_.reset();
    }
    setState(State::Off);
}

qsizetype IrcConnection::textRoom(const QByteArray &target) const
{
    const qsizetype userHost = userHost_.isEmpty() ? kUnknownUserHost : userHost_.size();
    // ":" nick "!" user@host " PRIVMSG " target " :" text CR LF
    const qsizetype overhead = 1 + nick_.size() + 1 + userHost + 9 + target.size() + 2 + 2;
    return std::max<qsizetype>(kLineLimit - overhead, 1);
}

void IrcConnection::write(const QByteArray &command)
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(command);
}

void IrcConnection::openSocket()
{
    dropSocket();
    nick_ = settings_.nick;
    nickTries_ = 0;
    userHost_.clear();
    sslProblem_.clear();
    setState(State::Connecting);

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
    quietTicks_ = 0;
    quietTimer_.start();
    if (!settings_.password.isEmpty())
        write(IrcMessage::format("PASS", {settings_.password}));
    write(IrcMessage::format("NICK", {nick_}));
    write(IrcMessage::format("USER", {settings_.nick, "0", "*", kRealName}));
}

void IrcConnection::onReadyRead()
{
    quietTicks_ = 0;
    while (socket_ && socket_->canReadLine()) {
        const QByteArray line = socket_->readLine(kReadLimit);
        const IrcMessage message = IrcMessage::parse(line);
        if (!message.command.isEmpty())
            handle(message);
    }
    if (socket_ && socket_->bytesAvailable() > kReadLimit)
        lose(QStringLiteral("the server sent a line longer than %1 bytes").arg(kReadLimit));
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
    bool isNumber = false;
    const int code = command.toInt(&isNumber);
    if (isNumber && command.size() == 3) {
        handleNumeric(code, message);
    } else if (command == "PING") {
        write(IrcMessage::format("PONG", {message.param(0)}));
    } else if (command == "PONG") {
        emit pong(message.params.isEmpty() ? QByteArray() : message.params.constLast());
    } else if (command == "PRIVMSG") {
        handlePrivmsg(message);
    } else if (command == "NOTICE") {
        if (message.fromUser())
            emit notice(QByteArrayLiteral("Notice from ") + message.nick() + QByteArrayLiteral(": ") + message.param(1));
        else
            emit notice(message.param(1));
    } else if (command == "JOIN") {
        if (!isOurChannel(message.param(0)))
            return;
        if (ircFold(message.nick()) == ircFold(nick_)) {
            if (message.fromUser())
                userHost_ = message.prefix.mid(message.prefix.indexOf('!') + 1);
            nextRetryMs_ = kFirstRetryMs;
            reason_.clear();
            setState(State::InChannel);
        }
        emit joined(message.nick());
    } else if (command == "PART") {
        if (isOurChannel(message.param(0)))
            emit parted(message.nick(), message.param(1));
    } else if (command == "QUIT") {
        emit quit(message.nick(), message.param(0));
    } else if (command == "KICK") {
        if (!isOurChannel(message.param(0)))
            return;
        const QByteArray who = message.param(1);
        emit kicked(who, message.nick(), message.param(2));
        if (ircFold(who) == ircFold(nick_)) {
            // Thrown out of the channel, not off the server: the host's lines wait until
            // the channel is joined again.
            setState(State::Connecting);
            rejoinTimer_.start();
        }
    } else if (command == "NICK") {
        const QByteArray to = message.param(0);
        if (ircFold(message.nick()) == ircFold(nick_))
            nick_ = to;
        emit nickChanged(message.nick(), to);
    } else if (command == "ERROR") {
        lose(QStringLiteral("the server said: ") + QString::fromUtf8(message.param(0)));
    }
}

void IrcConnection::handlePrivmsg(const IrcMessage &message)
{
    bool action = false;
    const QByteArray raw = message.param(1);
    const QByteArray text = ctcpAction(raw, action);
    // Other client-to-client requests (VERSION, PING, ...) are not for the room.
    if (!action && raw.startsWith('\x01'))
        return;
    const QByteArray target = message.param(0);
    if (!isChannel(target))
        emit privateMessage(message.nick(), text, action);
    else if (isOurChannel(target))
        emit channelMessage(message.nick(), text, action);
    // Another channel the server put the host in is not the room.
}

void IrcConnection::handleNumeric(int code, const IrcMessage &message)
{
    const QByteArray last = message.params.isEmpty() ? QByteArray() : message.params.constLast();
    switch (code) {
    case 1: { // RPL_WELCOME
        nick_ = message.param(0);
        const qsizetype bang = last.lastIndexOf('!');
        if (bang >= 0 && last.indexOf(' ', bang) < 0)
            userHost_ = last.mid(bang + 1);
        emit registered(nick_);
        write(IrcMessage::format("JOIN", {settings_.channel}));
        return;
    }
    case 433: // ERR_NICKNAMEINUSE
    case 437: // ERR_UNAVAILRESOURCE
        if (state_ == State::Connecting) {
            tryNextNick();
            return;
        }
        break;
    case 431: // ERR_NONICKNAMEGIVEN
    case 432: // ERR_ERRONEUSNICKNAME
        if (state_ == State::Connecting) {
            // No suffix makes a nick the server will not take at all.
            lose(QStringLiteral("the server does not take the nickname %1: %2")
                     .arg(QString::fromUtf8(nick_), QString::fromUtf8(last)));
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
        lose(QStringLiteral("cannot join %1: %2").arg(QString::fromUtf8(message.param(1)), QString::fromUtf8(last)));
        return;
    case 332: // RPL_TOPIC
        emit notice(QByteArrayLiteral("Topic of ") + message.param(1) + QByteArrayLiteral(": ") + last);
        return;
    default:
        break;
    }
    // Other errors are shown; the many informational replies of a registration (server
    // version, user counts, the list of names, the message of the day) are not room lines.
    if (code >= 400 && code < 600)
        emit notice(last);
}

void IrcConnection::tryNextNick()
{
    ++nickTries_;
    const QByteArray taken = nick_;
    nick_ = settings_.nick + '_';
    if (nickTries_ > 1)
        nick_ += QByteArray::number(nickTries_);
    emit nickInUse(taken, nick_);
    write(IrcMessage::format("NICK", {nick_}));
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

void IrcConnection::lose(const QString &reason)
{
    if (state_ == State::Off || state_ == State::Lost || state_ == State::Reconnecting)
        return;
    reason_ = reason;
    quietTimer_.stop();
    dropSocket();
    setState(State::Lost);
    retryMs_ = nextRetryMs_;
    nextRetryMs_ = std::min(nextRetryMs_ * 2, kLongestRetryMs);
    retryTimer_.start(retryMs_);
    setState(State::Reconnecting);
}

void IrcConnection::setState(State state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void IrcConnection::keepAlive()
{
    if (++quietTicks_ >= 2) {
        lose(QStringLiteral("no answer from the server for %1 s").arg(2 * kQuietMs / 1000));
        return;
    }
    write(IrcMessage::format("PING", {QByteArrayLiteral("keepalive")}));
}

bool IrcConnection::isChannel(const QByteArray &target) const
{
    return !target.isEmpty() && (target.at(0) == '#' || target.at(0) == '&' || target.at(0) == '+' || target.at(0) == '!');
}

bool IrcConnection::isOurChannel(const QByteArray &target) const
{
    return ircFold(target) == ircFold(settings_.channel);
}
