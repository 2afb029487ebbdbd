/*
 * A small line-based IRC client driven by test code. Commands go out through send(), while
 * readyRead runs readLines(), which keeps each line, answers PINGs and files channel and private
 * messages in received_. The waits run the event loop, and that is what lets readLines() fill the
 * lists they look at. join() opens the connection and registers, so it comes before the other
 * commands.
 */
#include "IrcPlayer.h"
#include "support/WaitLimits.h"

#include <QTest>

IrcPlayer::IrcPlayer(QByteArray nick, quint16 port) : nick_(std::move(nick)), port_(port)
{
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { readLines(); });
}

bool IrcPlayer::join(const QByteArray &channel, int timeoutMs)
{
    // Lines of an earlier session go, or their 001 and JOIN would satisfy the waits below.
    // Messages in received_ are kept across joins.
    lines_.clear();
    socket_.abort();
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port_);
    // Each of the three waits gets the whole timeoutMs, so at the default 10000 a join may take up
    // to 30 seconds.
    if (!QTest::qWaitFor([this] { return connected(); }, timeoutMs)) {
        error_ = QStringLiteral("%1 could not reach the server: %2").arg(QString::fromUtf8(nick_), socket_.errorString());
        return false;
    }
    if (!password_.isEmpty())
        send("PASS " + password_);
    send("NICK " + nick_);
    send("USER " + nick_ + " 0 * :Test player " + nick_);
    // A server may take its time to register a client (InspIRCd does), and refuses a JOIN
    // until it has.
    if (!waitForLine([&](const QByteArray &line) { return line.contains(" 001 "); }, timeoutMs)) {
        error_ = QStringLiteral("%1 was not let in: %2").arg(QString::fromUtf8(nick_), QString::fromUtf8(lines_.join(" | ")));
        return false;
    }
    send("JOIN " + channel);
    // The "!" ends the nick: for bob, ":bob!" does not match a join by ":bobby!".
    const QByteArray joined = ':' + nick_ + '!';
    if (!waitForLine([&](const QByteArray &line) { return line.startsWith(joined) && line.contains(" JOIN "); },
                     timeoutMs)) {
        error_ = QStringLiteral("%1 did not get into %2: %3")
                     .arg(QString::fromUtf8(nick_), QString::fromUtf8(channel), QString::fromUtf8(lines_.join(" | ")));
        return false;
    }
    return true;
}

void IrcPlayer::say(const QByteArray &channel, const QByteArray &text)
{
    send("PRIVMSG " + channel + " :" + text);
}

void IrcPlayer::message(const QByteArray &nick, const QByteArray &text)
{
    send("PRIVMSG " + nick + " :" + text);
}

void IrcPlayer::kick(const QByteArray &channel, const QByteArray &nick, const QByteArray &reason)
{
    send("KICK " + channel + ' ' + nick + " :" + reason);
}

void IrcPlayer::setMode(const QByteArray &channel, const QByteArray &modes, const QByteArray &argument)
{
    // ("#a", "+H", "50:1d") sends "MODE #a +H 50:1d"; without an argument no trailing space is
    // left.
    send("MODE " + channel + ' ' + modes + (argument.isEmpty() ? QByteArray() : ' ' + argument));
}

void IrcPlayer::changeNick(const QByteArray &nick)
{
    send("NICK " + nick);
    // Taken over at once, without waiting for the server's answer.
    nick_ = nick;
}

void IrcPlayer::part(const QByteArray &channel, const QByteArray &reason)
{
    send("PART " + channel + " :" + reason);
}

bool IrcPlayer::quit(const QByteArray &reason)
{
    send("QUIT :" + reason);
    socket_.flush();
    return QTest::qWaitFor([this] { return !connected(); }, kPatientMs);
}

QByteArrayList IrcPlayer::texts(const QByteArray &from, const QByteArray &target) const
{
    QByteArrayList result;
    for (const Message &message : received_) {
        if (message.from == from && message.target == target)
            result.append(message.text);
    }
    return result;
}

bool IrcPlayer::waitForTexts(const QByteArray &from, const QByteArray &target, qsizetype count, int timeoutMs)
{
    // Counts from the player's creation, not from this call: with two texts already there, waiting
    // for one more needs a count of 3.
    return QTest::qWaitFor([&] { return texts(from, target).size() >= count; }, timeoutMs);
}

bool IrcPlayer::waitForLine(const std::function<bool(const QByteArray &)> &test, int timeoutMs)
{
    // Kept between looks, so each line is tested once. It starts at the first line since join(),
    // so a line that came before the call can match.
    qsizetype looked = 0;
    return QTest::qWaitFor(
        [&] {
            for (; looked < lines_.size(); ++looked) {
                if (test(lines_.at(looked)))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

void IrcPlayer::send(const QByteArray &line)
{
    socket_.write(line + "\r\n");
}

void IrcPlayer::readLines()
{
    while (socket_.canReadLine()) {
        QByteArray line = socket_.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines_.append(line);
        // "PING :abc" is answered with "PONG :abc"; a server drops clients that stay silent.
        if (line.startsWith("PING "))
            send("PONG " + line.mid(5));
        // ":nick!user@host PRIVMSG target :text"
        const QByteArrayList words = line.split(' ');
        // ":ann!u@h PRIVMSG #a :hi all" is filed as from ann, target #a, text "hi all".
        if (words.size() >= 3 && words.at(1) == "PRIVMSG" && line.startsWith(':')) {
            const qsizetype textAt = line.indexOf(" :", 1);
            const QByteArray prefix = words.at(0).mid(1);
            received_.append({prefix.left(prefix.indexOf('!')), words.at(2), textAt < 0 ? QByteArray() : line.mid(textAt + 2), line});
        }
    }
}
