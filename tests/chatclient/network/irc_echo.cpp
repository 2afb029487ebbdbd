// The server's echo of each line as the proof that it arrived (echo-message): echoes settle
// the host's lines in order, a long line only once all of its pieces are back, an echo that
// never comes ends the link and names the line, and a partition names every line whose echo
// was still out. Against a fake server of the tests' own and InspIRCd with its services.

#include "network/NetworkRoom.h"

#include "FakeIrcServer.h"
#include "InspircdServer.h"
#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NetworkFixture.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kChannel = NetworkFixture::kChannel;

qsizetype count(const QByteArrayList &lines, const QByteArray &start)
{
    return std::count_if(lines.cbegin(), lines.cend(), [&](const QByteArray &line) { return line.startsWith(start); });
}

} // namespace

class IrcEchoTest : public QObject
{
    Q_OBJECT

private slots:
    void echoesSettleLinesInOrder();
    void anEchoThatNeverComesIsNamed();
    void aRealServersEchoes();
    void aPartitionWithEchoesOutstanding();
    void echoesTurnedOffAndOnAgain();
};

void IrcEchoTest::echoesSettleLinesInOrder()
{
    FakeIrcServer fake;
    fake.setCapabilities(FakeIrcServer::Capabilities::Offered, "echo-message message-tags");
    fake.holdEchoes(true);
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(fake.port()), qPrintable(f.network.stateText()));
    QVERIFY(f.network.connection().hasCapability("echo-message"));

    QByteArray longLine = "Tonight's prizes:";
    for (int i = 1; longLine.size() < 700; ++i)
        longLine += " prize" + QByteArray::number(i);
    QCOMPARE(f.say("one"), u"0"_s);
    QCOMPARE(f.say(longLine), u"0"_s); // two messages
    QCOMPARE(f.say("three"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return fake.heldEchoes() == 4; }, kPatientMs));
    QCOMPARE(f.network.unsettled(), 3);

    // A notice behind the echoes shows when the chat client has read them.
    int notices = 0;
    const auto releaseAndRead = [&](int echoes) {
        fake.releaseEchoes(echoes);
        const QByteArray text = "read " + QByteArray::number(++notices);
        fake.send(":irc.fake NOTICE Host :" + text + "\r\n");
        return f.waitForLogLine(u"<system>: "_s + QString::fromUtf8(text));
    };
    QVERIFY(releaseAndRead(1));
    QCOMPARE(f.network.unsettled(), 2);
    // Half of the long line is back: it has not all arrived yet.
    QVERIFY(releaseAndRead(1));
    QCOMPARE(f.network.unsettled(), 2);
    QVERIFY(releaseAndRead(1));
    QCOMPARE(f.network.unsettled(), 1);
    QVERIFY(releaseAndRead(1));
    QCOMPARE(f.network.unsettled(), 0);

    // The echoes took the PINGs' place, and none of them came into the log as a room line.
    QCOMPARE(count(fake.received(), "PING :settle-"), 0);
    QCOMPARE(f.log().count(u"Host: one"_s), 1);
    QCOMPARE(f.log().count(u"Host: three"_s), 1);
}

void IrcEchoTest::anEchoThatNeverComesIsNamed()
{
    FakeIrcServer fake;
    fake.setCapabilities(FakeIrcServer::Capabilities::Offered, "echo-message");
    fake.holdEchoes(true);
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::fastSettings(fake.port());
    settings.timing.answerMs = 300;
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
    QCOMPARE(f.say("into the void"), u"0"_s);
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QCOMPARE(f.network.connection().reason(), u"no echo from the server for 300 ms after a line"_s);
    QVERIFY2(f.log().contains(u"<system>: The connection was lost before the server showed that these lines arrived; "
                              "they may not have reached the room and are not sent again: \"into the void\""_s),
             qPrintable(f.log().join(u'\n')));
}

void IrcEchoTest::aRealServersEchoes()
{
    InspircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    NetworkFixture f;
    QVERIFY2(f.joinWith(NetworkFixture::fastSettings(server.port())), qPrintable(f.network.stateText()));
    QVERIFY(f.network.connection().hasCapability("echo-message"));
    const QByteArrayList lines{"first", "second", "third"};
    for (const QByteArray &line : lines)
        QCOMPARE(f.say(line), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    QVERIFY(ann.waitForTexts("Host", kChannel, 3));
    QCOMPARE(ann.texts("Host", kChannel), lines);
    for (const QByteArray &line : lines)
        QCOMPARE(f.log().count(u"Host: "_s + QString::fromUtf8(line)), 1);
}

void IrcEchoTest::aPartitionWithEchoesOutstanding()
{
    InspircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    const QString opening = f.openThroughProxyTo(server.port());
    QVERIFY2(opening.isEmpty(), qPrintable(opening));
    LinkProxy &proxy = *f.proxy;
    IrcPlayer &ann = *f.ann;
    QVERIFY(f.network.connection().hasCapability("echo-message"));

    proxy.hold(true);
    for (const QByteArray line : {"line 1", "line 2", "line 3"})
        QCOMPARE(f.say(line), u"0"_s);
    QCOMPARE(f.network.waiting(), 0);
    QCOMPARE(f.network.unsettled(), 3);
    proxy.breakLinks();
    proxy.hold(false);
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Back in #room"_s), qPrintable(f.log().join(u'\n')));
    QVERIFY2(f.log().contains(u"<system>: The connection was lost before the server showed that these lines arrived; "
                              "they may not have reached the room and are not sent again: \"line 1\", \"line 2\", "
                              "\"line 3\""_s),
             qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.say("after"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    QCOMPARE(ann.texts("Host", kChannel), QByteArrayList{"after"});
}

void IrcEchoTest::echoesTurnedOffAndOnAgain()
{
    FakeIrcServer fake;
    fake.setCapabilities(FakeIrcServer::Capabilities::Offered, "echo-message cap-notify");
    fake.holdEchoes(true);
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(fake.port()), qPrintable(f.network.stateText()));
    QCOMPARE(f.say("before"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return fake.heldEchoes() == 1; }, kPatientMs));

    // The server gives echoes up (cap-notify) with one outstanding: a PING settles it, and the
    // lines after it.
    fake.withdraw("echo-message");
    QVERIFY(QTest::qWaitFor([&] { return !f.network.connection().hasCapability("echo-message"); }, kPatientMs));
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    QCOMPARE(f.say("between"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    QVERIFY(count(fake.received(), "PING :settle-") >= 1);

    // Offered again, it is asked for again, and echoes are the proof once more.
    fake.offerAgain("echo-message");
    QVERIFY(fake.waitForReceived([](const QByteArray &line) { return line == "CAP REQ :echo-message"; }));
    QVERIFY(QTest::qWaitFor([&] { return f.network.connection().hasCapability("echo-message"); }, kPatientMs));
    const qsizetype pings = count(fake.received(), "PING :settle-");
    QCOMPARE(f.say("after"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return fake.heldEchoes() == 1; }, kPatientMs));
    QCOMPARE(f.network.unsettled(), 1);
    fake.releaseEchoes(1);
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    QCOMPARE(count(fake.received(), "PING :settle-"), pings);
}

QTEST_GUILESS_MAIN(IrcEchoTest)
#include "irc_echo.moc"
