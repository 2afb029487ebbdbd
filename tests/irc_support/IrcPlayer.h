#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QTcpSocket>

#include <functional>

// A player on the test's IRC server: a small client of the tests' own that registers, joins,
// speaks and keeps every message it receives. Its waits run the event loop (the chat client
// under test may live in the same process) and are bounded in time.
class IrcPlayer
{
public:
    struct Message
    {
        QByteArray from;   // the sender's nick
        QByteArray target; // the channel, or the player's own nick
        QByteArray text;
        QByteArray raw;    // the whole line as the server sent it, without CR LF
    };

    IrcPlayer(QByteArray nick, quint16 port);

    // The server's password, sent before the nick when the server has one.
    void setPassword(QByteArray password) { password_ = std::move(password); }
    // Registers under the nick and joins the channel; true once the server has shown the
    // join.
    bool join(const QByteArray &channel, int timeoutMs = 10000);
    void say(const QByteArray &channel, const QByteArray &text);
    void message(const QByteArray &nick, const QByteArray &text);
    // Throws a nick out of the channel (the player must be its operator: the first to join).
    void kick(const QByteArray &channel, const QByteArray &nick, const QByteArray &reason);
    // Sets a channel's modes ("+H" "50:1d"), as its operator.
    void setMode(const QByteArray &channel, const QByteArray &modes, const QByteArray &argument = {});
    // Asks the server for another nick; the player is known by it from then on.
    void changeNick(const QByteArray &nick);
    // Leaves the channel, or the network.
    void part(const QByteArray &channel, const QByteArray &reason);
    // True once the server has closed the connection.
    bool quit(const QByteArray &reason);

    // Messages received so far, oldest first.
    const QList<Message> &received() const { return received_; }
    // The texts received from `from` to `target`, oldest first.
    QByteArrayList texts(const QByteArray &from, const QByteArray &target) const;
    // True once `count` texts from `from` to `target` have come; false after timeoutMs.
    bool waitForTexts(const QByteArray &from, const QByteArray &target, qsizetype count, int timeoutMs = 15000);
    // True once a line the server sent satisfies the test.
    bool waitForLine(const std::function<bool(const QByteArray &)> &test, int timeoutMs = 15000);

    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    QByteArray nick() const { return nick_; }
    QString error() const { return error_; }

private:
    void send(const QByteArray &line);
    void readLines();

    QByteArray nick_;
    quint16 port_;
    QByteArray password_;
    QTcpSocket socket_;
    QByteArrayList lines_;
    QList<Message> received_;
    QString error_;
};
