/*
 * Plays the server side of IRC from inside the test process. An accepted connection becomes a
 * socket in clients_, its complete lines are recorded in received_, and unless the welcome mode is
 * None they go on to answer(), which replies according to the settings and the state of the
 * registration. Nick, capabilities and registration are kept once for the whole server, and what a
 * test sends goes to the newest client, so the model is one live client at a time. A setting has
 * to be in place before the connection or line it should affect arrives.
 */
#include "FakeIrcServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

FakeIrcServer::FakeIrcServer(Welcome welcome) : welcome_(welcome)
{
}

FakeIrcServer::~FakeIrcServer()
{
    // The sockets are members and outlive this body, so their signals are cut first: a readyRead
    // during their teardown must not reach a half-destroyed server.
    for (const auto &client : clients_)
        client->disconnect(this);
}

void FakeIrcServer::useTls(const QString &certificateFile, const QString &keyFile)
{
    certificateFile_ = certificateFile;
    keyFile_ = keyFile;
}

bool FakeIrcServer::start()
{
    // Port 0 lets the system pick a free one, which port() reports afterwards.
    if (!listen(everywhere_ ? QHostAddress::AnyIPv4 : QHostAddress::LocalHost, 0)) {
        error_ = errorString();
        return false;
    }
    return true;
}

bool FakeIrcServer::waitForReceived(const std::function<bool(const QByteArray &)> &test, int timeoutMs) const
{
    // Scans from the first line at each look, so a line that came before the call counts too.
    return QTest::qWaitFor([&] { return std::any_of(received_.cbegin(), received_.cend(), test); }, timeoutMs);
}

bool FakeIrcServer::waitForConnections(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return connections_ >= count; }, timeoutMs);
}

void FakeIrcServer::send(const QByteArray &bytes)
{
    if (!clients_.empty())
        clients_.back()->write(bytes);
}

void FakeIrcServer::closeClient()
{
    if (!clients_.empty())
        clients_.back()->disconnectFromHost();
}

void FakeIrcServer::incomingConnection(qintptr descriptor)
{
    ++connections_;
    // What an earlier connection left must go: with registered_ still true, a new client's first
    // NICK would be answered as a change of nick.
    registered_ = false;
    userGiven_ = false;
    negotiating_ = false;
    enabled_.clear();
    heldEchoes_.clear();
    auto socket = std::make_unique<QSslSocket>();
    if (!socket->setSocketDescriptor(descriptor))
        return;
    // Moving the unique_ptr into clients_ leaves the object where it is, so the pointer held by
    // the lambda stays valid.
    QSslSocket *raw = socket.get();
    connect(raw, &QSslSocket::readyRead, this, [this, raw] { readFrom(raw); });
    if (!certificateFile_.isEmpty()) {
        QFile key(keyFile_);
        if (key.open(QIODevice::ReadOnly))
            raw->setPrivateKey(QSslKey(&key, QSsl::Ec));
        raw->setLocalCertificate(QSslCertificate::fromPath(certificateFile_).value(0));
        raw->startServerEncryption();
    }
    clients_.push_back(std::move(socket));
}

void FakeIrcServer::readFrom(QTcpSocket *socket)
{
    // A line that has only partly arrived stays in the socket's buffer until a later readyRead
    // completes it.
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        received_.append(line);
        if (welcome_ != Welcome::None)
            answer(socket, line);
    }
}

void FakeIrcServer::answer(QTcpSocket *socket, const QByteArray &line)
{
    const QByteArrayList words = line.split(' ');
    const QByteArray command = words.value(0);
    // The one parameter this server looks at, trailing or not.
    const qsizetype colon = line.indexOf(" :");
    // "PRIVMSG #a :hi all" gives "hi all", and "JOIN #a" gives "#a".
    const QByteArray argument = colon >= 0 ? line.mid(colon + 2) : words.value(1);
    // Taken before a NICK branch changes nick_, so a change is announced under the old nick.
    const QByteArray me = ':' + nick_ + "!u@fake";
    if (command == "NICK" && registered_) {
        socket->write(me + " NICK :" + argument + "\r\n");
        nick_ = argument;
    } else if (command == "NICK") {
        nick_ = argument;
    } else if (command == "USER") {
        userGiven_ = true;
        if (!negotiating_)
            welcome(socket);
    } else if (command == "CAP") {
        QByteArray subcommand = words.value(1).toUpper();
        if (subcommand.startsWith(':'))
            subcommand.remove(0, 1);
        answerCap(socket, subcommand, argument);
    } else if (command == "JOIN" && welcome_ == Welcome::Full) {
        socket->write(me + " JOIN " + argument + "\r\n");
        socket->write(':' + kName + " 353 " + nick_ + " = " + argument + " :@" + nick_ + "\r\n");
        socket->write(':' + kName + " 366 " + nick_ + ' ' + argument + " :End of NAMES list\r\n");
    } else if (command == "PRIVMSG" && enabled_.contains("echo-message")) {
        const QByteArray tags = enabled_.contains("message-tags") ? "@msgid=fake" + QByteArray::number(++echoes_) + ' ' : QByteArray();
        // For bob, with message-tags on, "PRIVMSG #a :hi" comes back as "@msgid=fake1 :bob!u@fake
        // PRIVMSG #a :hi".
        const QByteArray echo = tags + me + ' ' + line + "\r\n";
        if (holdEchoes_)
            heldEchoes_.append(echo);
        else
            socket->write(echo);
    } else if (command == "PING" && answersPings_) {
        socket->write(':' + kName + " PONG " + kName + " :" + argument + "\r\n");
    }
}

void FakeIrcServer::answerCap(QTcpSocket *socket, const QByteArray &subcommand, const QByteArray &argument)
{
    const QByteArray nick = nick_.isEmpty() ? QByteArrayLiteral("*") : nick_;
    if (capabilities_ == Capabilities::Unknown) {
        socket->write(':' + kName + " 421 " + nick + " CAP :Unknown command\r\n");
        return;
    }
    if (capabilities_ != Capabilities::Offered)
        return;
    if (subcommand == "LS") {
        // A registered client may ask for the list again without reopening the negotiation.
        negotiating_ = !registered_;
        socket->write(':' + kName + " CAP " + nick + " LS :" + offer_ + "\r\n");
    } else if (subcommand == "REQ") {
        // One request may name several capabilities: "REQ :a b" enables both, and the ACK repeats
        // them.
        enabled_ += argument.split(' ');
        socket->write(':' + kName + " CAP " + nick + " ACK :" + argument + "\r\n");
    } else if (subcommand == "END") {
        negotiating_ = false;
        // If USER has not come yet, the USER branch sends the welcome later.
        if (userGiven_ && !registered_)
            welcome(socket);
    }
}

void FakeIrcServer::welcome(QTcpSocket *socket)
{
    registered_ = true;
    socket->write(':' + kName + " 001 " + nick_ + " :Welcome " + nick_ + "!u@fake\r\n");
}

void FakeIrcServer::releaseEchoes(int count)
{
    // A count above the number held just empties the queue.
    for (; count > 0 && !heldEchoes_.isEmpty(); --count)
        send(heldEchoes_.takeFirst());
}

void FakeIrcServer::withdraw(const QByteArray &capability)
{
    enabled_.removeAll(capability);
    if (capability == "echo-message")
        heldEchoes_.clear();
    send(':' + kName + " CAP " + nick_ + " DEL :" + capability + "\r\n");
}

void FakeIrcServer::offerAgain(const QByteArray &capability)
{
    send(':' + kName + " CAP " + nick_ + " NEW :" + capability + "\r\n");
}
