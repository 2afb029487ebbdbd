// A server that sends what no honest one does: a line cut by a lone CR, nicks and channel
// names that break the protocol's rules, an empty sender, a NUL, messages in its own name.
// None of it reaches the log as a player's line, changes the host's name or makes the chat
// client send what it did not mean; each ignored line is counted and told once. Against a
// fake server of the tests' own.

#include "network/NetworkRoom.h"

#include "FakeIrcServer.h"
#include "NetworkFixture.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kIgnored = u"<system>: Ignored a line from the server with "_s;

QString ignored(const QString &why, const QString &named)
{
    return kIgnored + why + u" (any more are only counted): \""_s + named + u'"';
}

} // namespace

class IrcHostileTest : public QObject
{
    Q_OBJECT

private slots:
    void whatAServerSlipsIn_data();
    void whatAServerSlipsIn();
};

void IrcHostileTest::whatAServerSlipsIn_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<int>("ignoredInAll");
    QTest::addColumn<QByteArray>("answer"); // a line the chat client must write back, if any

    QTest::newRow("a PING with a CR and a command after it")
        << QByteArray("PING :abc\rQUIT :x\r\n")
        << QStringList{ignored(u"no user as its sender"_s, u"QUIT :x"_s)} << 1 << QByteArray("PONG :abc");
    QTest::newRow("a welcome without a nick")
        << QByteArray(":irc.fake 001\r\n") << QStringList{ignored(u"a bad nickname"_s, u":irc.fake 001"_s)} << 1
        << QByteArray();
    QTest::newRow("the host's nick changed to one with a blank")
        << QByteArray(":Host!u@fake NICK :Ev il\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":Host!u@fake NICK :E..."_s)} << 1 << QByteArray();
    QTest::newRow("an empty sender")
        << QByteArray(":!u@fake PRIVMSG Host :$\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":!u@fake PRIVMSG Hos..."_s)} << 1 << QByteArray();
    QTest::newRow("a sender's nick cut by a CR") << QByteArray(":Ma\rllory!u@fake PRIVMSG Host :$\r\n")
                                                 << QStringList{} << 0 << QByteArray();
    QTest::newRow("a sender with a comma")
        << QByteArray(":Ev,il!u@fake PRIVMSG Host :$\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":Ev,il!u@fake PRIVMS..."_s)} << 1 << QByteArray();
    QTest::newRow("the server's own name as a sender")
        << QByteArray(":irc.fake PRIVMSG Host :$\r\n") << QStringList{u"<system>: $"_s} << 0 << QByteArray();
    QTest::newRow("a NUL in a line")
        << (QByteArray(":Bob!u@fake PRIVMSG #room :a") + '\0' + "b\r\n")
        << QStringList{ignored(u"a NUL byte"_s, u":Bob!u@fake PRIVMSG ..."_s)} << 1 << QByteArray();
    QTest::newRow("a join to a channel with a blank")
        << QByteArray(":Bob!u@fake JOIN :#ro om\r\n")
        << QStringList{ignored(u"a bad channel name"_s, u":Bob!u@fake JOIN :#r..."_s)} << 1 << QByteArray();
    QTest::newRow("a kick of a nick with a blank")
        << QByteArray(":Bob!u@fake KICK #room :Ho st\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":Bob!u@fake KICK #ro..."_s)} << 1 << QByteArray();
    QTest::newRow("a quit without a user") << QByteArray(":irc.fake QUIT :bye\r\n")
                                           << QStringList{ignored(u"no user as its sender"_s, u":irc.fake QUIT :bye"_s)}
                                           << 1 << QByteArray();
    QTest::newRow("members with a bad nick")
        << QByteArray(":irc.fake 353 Host = #room :Ann Ev,il\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":irc.fake 353 Host =..."_s)} << 1 << QByteArray();
    QTest::newRow("three bad lines: told once, counted in all")
        << QByteArray(":Host!u@fake NICK :Ev il\r\n:Host!u@fake NICK :Ev il\r\n:irc.fake 001\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":Host!u@fake NICK :E..."_s)} << 3 << QByteArray();
    QTest::newRow("a sender with an empty user")
        << QByteArray(":Mallory!@fake PRIVMSG Host :$\r\n")
        << QStringList{ignored(u"a bad sender"_s, u":Mallory!@fake PRIVM..."_s)} << 1 << QByteArray();
    QTest::newRow("a PING too long to answer")
        << "PING :" + QByteArray(600, 'p') + "\r\n"
        << QStringList{ignored(u"a PING too long to answer"_s, u"PING :pppppppppppppp..."_s)} << 1 << QByteArray();
    QTest::newRow("a refusal for a nick with a blank")
        << QByteArray(":irc.fake 401 Host :Z ed\r\n")
        << QStringList{ignored(u"a bad nickname"_s, u":irc.fake 401 Host :..."_s)} << 1 << QByteArray();
    // Well-formed lines of real servers that are not for the room: neither ignored as bad nor
    // taken as the room's.
    QTest::newRow("a message to the channel's operators")
        << QByteArray(":Ann!a@fake PRIVMSG @#room :psst\r\n") << QStringList{} << 0 << QByteArray();
    QTest::newRow("a refusal to join another channel")
        << QByteArray(":irc.fake 474 Host #other :Cannot join channel (+b)\r\n")
        << QStringList{u"<system>: Cannot join channel (+b)"_s} << 0 << QByteArray();
    QTest::newRow("a kick by the server")
        << QByteArray(":irc.fake KICK #room Host :collision\r\n")
        << QStringList{u"<system>: Host was kicked from #room by irc.fake (collision)"_s} << 0 << QByteArray();
    QTest::newRow("a good private message") << QByteArray(":Bob!u@fake PRIVMSG Host :$\r\n")
                                            << QStringList{u"ESP from Bob: $"_s} << 0 << QByteArray();
    QTest::newRow("a good PING") << QByteArray("PING irc.fake\r\n") << QStringList{} << 0 << QByteArray("PONG :irc.fake");
}

void IrcHostileTest::whatAServerSlipsIn()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, ignoredInAll);
    QFETCH(QByteArray, answer);
    FakeIrcServer fake;
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(fake.port()), qPrintable(f.network.stateText()));
    QVERIFY(f.waitForLogLine(u"<system>: Members of #room: Host"_s));

    fake.send(sent);
    // A line of its own after the row's: once it is in, the row's lines have been read.
    fake.send(":Ann!a@fake PRIVMSG #room :that is all\r\n");
    QVERIFY(f.waitForLogLine(u"Ann: that is all"_s));
    QStringList logged = f.logFrom(u"<system>: Members of #room"_s).mid(1);
    logged.removeLast();
    QTEST(logged, "logged");
    QCOMPARE(f.room.hostName(), QByteArray("Host"));
    QCOMPARE(f.network.connection().nick(), QByteArray("Host"));

    if (!answer.isEmpty())
        QVERIFY2(fake.waitForReceived([&](const QByteArray &line) { return line == answer; }),
                 fake.received().join(" | ").constData());
    // A PING after the row's: once its answer is in, whatever the row made the chat client
    // write has come too.
    fake.send("PING :over\r\n");
    QVERIFY(fake.waitForReceived([](const QByteArray &line) { return line == "PONG :over"; }));
    const auto pongs = std::count_if(fake.received().cbegin(), fake.received().cend(),
                                     [](const QByteArray &line) { return line.startsWith("PONG"); });
    QVERIFY2(pongs == (answer.isEmpty() ? 1 : 2), fake.received().join(" | ").constData());
    // Nothing the server sent is ever written back as a command of the chat client's own.
    for (const QByteArray &line : fake.received())
        QVERIFY2(!line.startsWith("QUIT") && !line.contains('\r') && !line.contains('\0'), line.constData());

    f.network.leave();
    const QString inAll = u"<system>: Ignored %1 malformed lines from the server on that connection"_s.arg(ignoredInAll);
    QCOMPARE(f.log().contains(inAll), ignoredInAll > 1);
    QCOMPARE(f.log().filter(kIgnored).size(), ignoredInAll > 0 ? 1 : 0);
}

QTEST_GUILESS_MAIN(IrcHostileTest)
#include "irc_hostile.moc"
