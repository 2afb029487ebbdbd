// What becomes of the host's lines and of the connection when the network misbehaves: a
// partition that swallows lines answered "0", servers that take the connection and never
// answer (plain and TLS, before and after the handshake), a keepalive that goes unanswered,
// and the pause between tries. Against the tests' IRC server behind a proxy of the tests'
// own, and a fake server of their own; every time is short, so nothing waits out real pauses.

#include "network/IrcConnection.h"
#include "network/NetworkRoom.h"
#include "support/WaitLimits.h"

#include "FakeIrcServer.h"
#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"
#include "TestAuthority.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kChannel = NetworkFixture::kChannel;

} // namespace

class IrcDeliveryTest : public QObject
{
    Q_OBJECT

private slots:
    void aPartitionNamesEveryLineItSwallowed();
    void leavingNamesTheLinesThatHadNotGoneOut();
    void aLongLineCutOffIsNamedNotFinished();
    void aServerThatNeverAnswersIsGivenUp_data();
    void aServerThatNeverAnswersIsGivenUp();
    void keepalivePingAndItsAnswer();
    void thePauseDoublesUpToItsCap();
    void aSilentLinkHoldsLinesBack();
    void theGiveUpBoundEndsWithTheJoin();
    void aJoinStartsThePausesAfresh();
};

void IrcDeliveryTest::aPartitionNamesEveryLineItSwallowed()
{
    NetworkFixture f;
    const QString opening = f.openThroughProxy();
    QVERIFY2(opening.isEmpty(), qPrintable(opening));
    LinkProxy &proxy = *f.proxy;
    IrcPlayer &ann = *f.ann;

    // Nothing crosses, nothing closes: every line is taken, written, and never arrives.
    proxy.hold(true);
    QByteArrayList lines;
    for (int i = 1; i <= 8; ++i) {
        lines << "line " + QByteArray::number(i);
        QCOMPARE(f.say(lines.constLast()), u"0"_s);
    }
    QCOMPARE(f.network.waiting(), 0);
    QTest::qWait(200);
    proxy.breakLinks();
    QVERIFY(f.waitForLogLineStarting(u"<system>: Lost the connection to 127.0.0.1:%1"_s.arg(proxy.port())));
    proxy.hold(false);
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Back in #room"_s), qPrintable(f.log().join(u'\n')));

    const QStringList named = f.log().filter(u"may not have reached the room"_s);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.constFirst(),
             u"<system>: The connection was lost before the server showed that these lines arrived; they may not "
             "have reached the room and are not sent again: \"line 1\", \"line 2\", \"line 3\", \"line 4\", "
             "\"line 5\", \"line 6\", \"line 7\", \"line 8\""_s);

    // None is said again after the return: the next line is the first the room hears.
    QCOMPARE(f.say("after"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    QTest::qWait(200);
    QCOMPARE(ann.texts("Host", kChannel), QByteArrayList{"after"});
}

void IrcDeliveryTest::leavingNamesTheLinesThatHadNotGoneOut()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    // One line now, the next only after a minute.
    QVERIFY2(f.joinOn(server.port(), {1, 60000}), qPrintable(f.network.stateText()));
    QCOMPARE(f.say("goes at once"), u"0"_s);
    QCOMPARE(f.say("Welcome to tonight's game of Brimlow"), u"0"_s);
    QCOMPARE(f.esp("Zed", "Gotcha!"), u"0"_s);
    // The first is shown to have arrived once the server answers a PING after it.
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    QCOMPARE(f.network.waitingText(), u"2 lines wait for the room's pace; next: \"Welcome to tonight's...\""_s);
    f.network.leave();
    QCOMPARE(f.log().constLast(),
             u"<system>: Left the network before these lines were shown to have reached the room: "
             "\"Welcome to tonight's...\", to Zed \"Gotcha!\""_s);
}

void IrcDeliveryTest::aLongLineCutOffIsNamedNotFinished()
{
    NetworkFixture f;
    // One protocol line now, the next a minute later.
    const QString opening = f.openThroughProxy({1, 60000});
    QVERIFY2(opening.isEmpty(), qPrintable(opening));
    LinkProxy &proxy = *f.proxy;
    IrcPlayer &ann = *f.ann;

    QByteArray text = "Tonight's prizes:";
    for (int i = 1; text.size() < 1200; ++i)
        text += " prize" + QByteArray::number(i);
    QCOMPARE(f.say(text), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    proxy.breakLinks();
    QVERIFY(f.waitForLogLineStarting(u"<system>: Back in #room"_s));
    QVERIFY2(f.log().contains(u"<system>: The connection was lost before the server showed that these lines "
                              "arrived; they may not have reached the room and are not sent again: "
                              "\"Tonight's prizes: pr...\""_s),
             qPrintable(f.log().join(u'\n')));

    // The rest of it is not sent after the return: the room would hear half a line.
    QCOMPARE(f.say("after"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 2));
    QCOMPARE(ann.texts("Host", kChannel).constLast(), QByteArray("after"));
    QCOMPARE(ann.texts("Host", kChannel).size(), 2);
}

void IrcDeliveryTest::aServerThatNeverAnswersIsGivenUp_data()
{
    QTest::addColumn<FakeIrcServer::Welcome>("welcome");
    QTest::addColumn<bool>("serverTls");
    QTest::addColumn<bool>("clientTls");
    QTest::addColumn<QString>("stage");
    QTest::newRow("plain: silent once connected") << FakeIrcServer::Welcome::None << false << false << u"registering"_s;
    QTest::newRow("plain: registered, the join unanswered") << FakeIrcServer::Welcome::NoJoin << false << false
                                                            << u"joining #room"_s;
    QTest::newRow("TLS: the handshake unanswered") << FakeIrcServer::Welcome::None << false << true
                                                   << u"the TLS handshake"_s;
    QTest::newRow("TLS: silent after the handshake") << FakeIrcServer::Welcome::None << true << true
                                                     << u"registering"_s;
}

void IrcDeliveryTest::aServerThatNeverAnswersIsGivenUp()
{
    QFETCH(FakeIrcServer::Welcome, welcome);
    QFETCH(bool, serverTls);
    QFETCH(bool, clientTls);
    QFETCH(QString, stage);
    TestAuthority authority;
    QVERIFY2(authority.make(u"IP:127.0.0.1,DNS:localhost"_s), qPrintable(authority.error()));
    FakeIrcServer fake(welcome);
    if (serverTls)
        fake.useTls(authority.certificateFile(), authority.keyFile());
    QVERIFY2(fake.start(), qPrintable(fake.error()));

    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::fastSettings(fake.port());
    settings.timing.giveUpMs = 300;
    settings.tls = clientTls;
    settings.extraAuthorityFile = authority.authorityFile();
    f.network.join(settings);
    QCOMPARE(f.say("anyone?"), u"10"_s);
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QCOMPARE(f.network.connection().reason(), u"the server gave no answer within 300 ms (%1)"_s.arg(stage));
    QVERIFY(f.log().contains(u"<system>: Could not join #room on 127.0.0.1:%1: the server gave no answer within "
                             "300 ms (%2); trying again in 50 ms"_s.arg(fake.port()).arg(stage)));
    QCOMPARE(f.say("anyone?"), u"10"_s);
    // And it is tried again, after the usual pause.
    QVERIFY(fake.waitForConnections(2));
    if (serverTls == clientTls)
        QVERIFY2(fake.waitForReceived([](const QByteArray &line) { return line == "NICK :Host"; }),
                 fake.received().join(" | ").constData());
}

void IrcDeliveryTest::keepalivePingAndItsAnswer()
{
    FakeIrcServer fake;
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::fastSettings(fake.port());
    settings.timing.quietMs = 100;
    settings.timing.answerMs = 300;
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));

    // A quiet link is asked; the answer keeps it, so it is asked again after the next quiet spell.
    const auto keepalives = [&] { return fake.received().count("PING :keepalive"); };
    QVERIFY(QTest::qWaitFor([&] { return keepalives() >= 2; }, kPatientMs));
    QCOMPARE(f.network.state(), IrcConnection::State::InChannel);

    // Unanswered, the link is counted lost, and the log says why.
    fake.setAnswersPings(false);
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting, kPatientMs));
    QCOMPARE(f.network.connection().reason(), u"no answer from the server for 300 ms after a PING"_s);
    QVERIFY(f.waitForLogLineStarting(u"<system>: Lost the connection to 127.0.0.1:%1: no answer from the server"_s
                                         .arg(fake.port())));
}

void IrcDeliveryTest::thePauseDoublesUpToItsCap()
{
    // The pauses of a real network, worked out without waiting for them.
    const NetworkTiming real;
    QList<int> pauses{real.firstRetryMs};
    while (pauses.size() < 7)
        pauses << IrcConnection::nextPause(pauses.constLast(), real);
    QCOMPARE(pauses, (QList<int>{2000, 4000, 8000, 16000, 30000, 30000, 30000}));

    // And the connection keeps to them against a port where nobody listens.
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::settings(freeLoopbackPort());
    settings.timing.firstRetryMs = 20;
    settings.timing.longestRetryMs = 80;
    QList<int> seen;
    QObject::connect(&f.network.connection(), &IrcConnection::stateChanged, [&](IrcConnection::State state) {
        if (state == IrcConnection::State::Reconnecting)
            seen << f.network.connection().retryInMs();
    });
    f.network.join(settings);
    QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 5; }, kPatientMs));
    QCOMPARE(seen.mid(0, 5), (QList<int>{20, 40, 80, 80, 80}));
}

void IrcDeliveryTest::aSilentLinkHoldsLinesBack()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    LinkProxy proxy(server.port());
    QVERIFY(proxy.start());
    NetworkFixture f;
    QVERIFY2(f.joinWith(NetworkFixture::fastSettings(proxy.port())), qPrintable(f.network.stateText()));
    proxy.hold(true);
    // While the server shows nothing arriving, only so many lines are written; the rest wait
    // in the queue (and then the host is told busy), so a partition loses no more than those.
    int taken = 0;
    while (f.say("line " + QByteArray::number(taken + 1)) == u"0"_s && taken < 100)
        ++taken;
    QCOMPARE(taken, int(DeliveryLedger::kMostUnsettled + SendQueue::kDefaultCapacity));
    QCOMPARE(f.network.waiting(), SendQueue::kDefaultCapacity);
    QVERIFY2(f.network.waitingText().startsWith(u"10 lines wait for the server to show that the last ones arrived; "
                                                "next: \"line 21\""_s),
             qPrintable(f.network.waitingText()));
    QCOMPARE(f.network.unsettled(), int(DeliveryLedger::kMostUnsettled));
    // When the link breaks, the lines written are named; those that waited go after the return.
    proxy.hold(false);
    proxy.breakLinks();
    QVERIFY(f.waitForLogLineStarting(u"<system>: Back in #room"_s));
    QVERIFY(QTest::qWaitFor([&] { return f.network.waiting() == 0 && f.network.unsettled() == 0; }, kPatientMs));
    const QStringList named = f.log().filter(u"may not have reached the room"_s);
    QCOMPARE(named.size(), 1);
    QVERIFY2(named.constFirst().endsWith(u"\"line 19\", \"line 20\""_s), qPrintable(named.constFirst()));
    QVERIFY(!named.constFirst().contains(u"line 21"_s));
}

void IrcDeliveryTest::theGiveUpBoundEndsWithTheJoin()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::fastSettings(server.port());
    // Long enough to join on a busy machine; the wait below is three times as long.
    settings.timing.giveUpMs = 1500;
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
    QElapsedTimer joined;
    joined.start();
    QVERIFY(QTest::qWaitFor([&] { return f.network.state() != IrcConnection::State::InChannel || joined.elapsed() > 4500; },
                    kPatientMs));
    QVERIFY2(f.network.state() == IrcConnection::State::InChannel, qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.say("still here"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
}

void IrcDeliveryTest::aJoinStartsThePausesAfresh()
{
    NetworkFixture f;
    const QString opening = f.openThroughProxy();
    QVERIFY2(opening.isEmpty(), qPrintable(opening));
    QList<int> pauses;
    QObject::connect(&f.network.connection(), &IrcConnection::stateChanged, [&](IrcConnection::State state) {
        if (state == IrcConnection::State::Reconnecting)
            pauses << f.network.connection().retryInMs();
    });
    // The server is down for a while: each try fails, and the pause grows.
    f.proxy->setRefusing(true);
    f.proxy->breakLinks();
    QVERIFY(QTest::qWaitFor([&] { return pauses.size() >= 3; }, kPatientMs));
    QCOMPARE(pauses.mid(0, 3), (QList<int>{50, 100, 200}));
    f.proxy->setRefusing(false);
    QVERIFY2(f.waitForState(IrcConnection::State::InChannel), qPrintable(f.network.stateText()));
    // Once back in the channel, the next loss waits the first pause again.
    pauses.clear();
    f.proxy->breakLinks();
    QVERIFY(QTest::qWaitFor([&] { return !pauses.isEmpty(); }, kPatientMs));
    QCOMPARE(pauses.constFirst(), 50);
}

QTEST_GUILESS_MAIN(IrcDeliveryTest)
#include "irc_delivery.moc"
