// The checks a line from the server passes before the chat client acts on it, line by line:
// which lines are ignored and why, and which well-formed ones of real servers must go through.

#include "network/IrcChecks.h"
#include "network/IrcMessage.h"
#include "network/IrcNames.h"

#include <QTest>

// Two table-driven tests pin down which parsed server lines are accepted and which names count as
// servers or as targets other than a channel or nick. Each row of the first table goes through
// IrcMessage::parse and then IrcChecks::problem, and the reason found must match the expected one
// exactly. The second table puts each name to two IrcNames predicates. Rows share no state, so
// they can be added or reordered freely.
class IrcChecksTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by the _data suffix and runs it once per row, so both
    // must be renamed together.
    void lines_data();
    void lines();
    void addresses_data();
    void addresses();
};

void IrcChecksTest::lines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("problem"); // empty: the line is taken

    // A null array equals an empty one in QCOMPARE, so it matches what lines() substitutes when no
    // problem is found.
    const QByteArray ok;
    const QByteArray badNick("a bad nickname");
    const QByteArray badChannel("a bad channel name");
    const QByteArray noUser("no user as its sender");
    const QByteArray badSender("a bad sender");
    const QByteArray longPing("a PING too long to answer");

    QTest::newRow("a player in the room") << QByteArray(":Ann!~ann@127.0.0.1 PRIVMSG #room :hi") << ok;
    QTest::newRow("a player's address as a cloak") << QByteArray(":Ann!ann@user/ann/x-1 PRIVMSG Host :$") << ok;
    QTest::newRow("a prefix of nick and host only") << QByteArray(":Ann@127.0.0.1 PRIVMSG Host :$") << ok;
    QTest::newRow("an IPv6 host") << QByteArray(":Ann!a@2001:db8::1 JOIN #room") << ok;
    QTest::newRow("an empty nick") << QByteArray(":!u@fake PRIVMSG Host :$") << badNick;
    QTest::newRow("an empty user") << QByteArray(":Ann!@fake PRIVMSG Host :$") << badSender;
    QTest::newRow("an empty host") << QByteArray(":Ann!u@ PRIVMSG Host :$") << badSender;
    QTest::newRow("a nick and user, no host") << QByteArray(":Ann!u PRIVMSG Host :$") << badSender;
    QTest::newRow("two hosts") << QByteArray(":Ann!u@a@b PRIVMSG Host :$") << badSender;
    // The hex escape ends at the k; a following letter from a to f would be read as part of the
    // escape.
    QTest::newRow("a control byte in the host") << QByteArray(":Ann!u@fa\x01ke PRIVMSG Host :$") << badSender;
    // The limit covers user, @ and host together: "u@" plus kLongestUserHost letters is two bytes
    // over.
    QTest::newRow("a host too long")
        << ":Ann!u@" + QByteArray(IrcNames::kLongestUserHost, 'h') + " JOIN #room" << badSender;
    // Here kLongestUserHost - 2 letters plus "@h" come to exactly the limit.
    QTest::newRow("the longest address") << ":Ann!" + QByteArray(IrcNames::kLongestUserHost - 2, 'u') + "@h JOIN #room"
                                         << ok;

    QTest::newRow("a message from the server") << QByteArray(":irc.fake PRIVMSG Host :$") << ok;
    QTest::newRow("to the channel's operators") << QByteArray(":Ann!a@fake PRIVMSG @#room :psst") << ok;
    QTest::newRow("to the operators of a local channel") << QByteArray(":Ann!a@fake PRIVMSG @&room :psst") << ok;
    QTest::newRow("to a mask of servers") << QByteArray(":Op!o@fake PRIVMSG $*.fake :maintenance") << ok;
    // With no channel after the mark this is no operators' target, so it is judged as a nick and
    // fails.
    QTest::newRow("to a status alone") << QByteArray(":Ann!a@fake PRIVMSG @ :psst") << badNick;
    // The colon keeps "Ho st" one parameter; without it the target would be just "Ho".
    QTest::newRow("to a nick with a blank") << QByteArray(":Ann!a@fake PRIVMSG :Ho st") << badNick;

    QTest::newRow("a kick by a player") << QByteArray(":Bob!b@fake KICK #room Host :out") << ok;
    QTest::newRow("a kick by the server") << QByteArray(":irc.fake KICK #room Host :collision") << ok;
    // KICK is content with a bare nick or a server as its sender, while JOIN and NICK below need a
    // user.
    QTest::newRow("a kick by a nick alone") << QByteArray(":Bob KICK #room Host") << ok;
    QTest::newRow("a kick by nobody") << QByteArray("KICK #room Host") << badSender;
    QTest::newRow("a kick by a server's odd name") << QByteArray(":irc_fake? KICK #room Host") << badSender;
    QTest::newRow("a join by the server") << QByteArray(":irc.fake JOIN #room") << noUser;
    QTest::newRow("a nick change without a sender") << QByteArray("NICK :Mallory") << noUser;

    QTest::newRow("a PING") << QByteArray("PING :irc.fake") << ok;
    // "PING :" and 504 bytes make 510, and with CR LF the 512 an IRC line may have. A PONG echoing
    // the text is just as long, so one byte more could not be answered whole.
    QTest::newRow("the longest PING answered") << "PING :" + QByteArray(504, 'p') << ok;
    QTest::newRow("a PING too long to answer") << "PING :" + QByteArray(505, 'p') << longPing;

    QTest::newRow("a welcome") << QByteArray(":irc.fake 001 Host :Welcome Host!u@fake") << ok;
    QTest::newRow("a welcome without a nick") << QByteArray(":irc.fake 001") << badNick;
    QTest::newRow("no such nick") << QByteArray(":irc.fake 401 Host Zed :No such nick") << ok;
    QTest::newRow("no such nick, with a blank") << QByteArray(":irc.fake 401 Host :Z ed") << badNick;
    QTest::newRow("no such nick, none named") << QByteArray(":irc.fake 401 Host") << badNick;
    QTest::newRow("cannot send to the channel") << QByteArray(":irc.fake 404 Host #room :Cannot send") << ok;
    // A comma separates channels in IRC lists, so it cannot be part of a name.
    QTest::newRow("cannot send, a channel with a comma") << QByteArray(":irc.fake 404 Host #a,b :Cannot send")
                                                         << badChannel;
    QTest::newRow("members with status marks") << QByteArray(":irc.fake 353 Host = #room :@Host +Ann ~Bob") << ok;
    // Nothing is left once the mark is taken off, and one such entry is enough to refuse the whole
    // line.
    QTest::newRow("members with a bare mark") << QByteArray(":irc.fake 353 Host = #room :@Host +") << badNick;
}

void IrcChecksTest::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, problem);
    // The optional is empty for an accepted line.
    const std::optional<QByteArray> found = IrcChecks::problem(IrcMessage::parse(line));
    QCOMPARE(found.value_or(QByteArray()), problem);
}

void IrcChecksTest::addresses_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("server");
    // Both flags stand in every row, since a name may be neither, as a plain channel is.
    QTest::addColumn<bool>("otherTarget");
    QTest::newRow("a server") << QByteArray("irc.example-1.net") << true << false;
    QTest::newRow("a server's name with a blank") << QByteArray("irc fake") << false << false;
    QTest::newRow("a server's name with a colon") << QByteArray("irc:fake") << false << false;
    QTest::newRow("the longest host name") << QByteArray(IrcNames::kLongestHostName, 'a') << true << false;
    QTest::newRow("a host name too long") << QByteArray(IrcNames::kLongestHostName + 1, 'a') << false << false;
    QTest::newRow("the channel itself") << QByteArray("#room") << false << false;
    QTest::newRow("voiced of a channel") << QByteArray("+#room") << false << true;
    // Status marks may be stacked, but a channel must follow them, as the next row shows.
    QTest::newRow("two marks") << QByteArray("@+#room") << false << true;
    QTest::newRow("a mark before a nick") << QByteArray("@Ann") << false << false;
    QTest::newRow("a mask") << QByteArray("$*") << false << true;
    QTest::newRow("a bare $") << QByteArray("$") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void IrcChecksTest::addresses()
{
    QFETCH(QByteArray, name);
    // QTEST fetches the expected value from the named column itself, so only the name is fetched
    // above.
    QTEST(IrcNames::isServerName(name), "server");
    QTEST(IrcNames::isOtherTarget(name), "otherTarget");
}

// No window is needed here, so the test runs without a display.
QTEST_GUILESS_MAIN(IrcChecksTest)
#include "tst_ircchecks.moc"
