// A channel's history, played back by the server to the host on joining (server-time and
// InspIRCd's chanhistory), is logged as the server's, never as room lines: a "$" said before
// the host came is no new registration. What is said after the join is a room line as ever.

#include "network/NetworkRoom.h"

#include "InspircdServer.h"
#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NetworkFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class IrcReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void historyIsNotTakenForNewLines();
};

void IrcReplayTest::historyIsNotTakenForNewLines()
{
    const QByteArray channel = NetworkFixture::kChannel;
    InspircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(channel), qPrintable(ann.error()));
    // The channel keeps its last 50 lines for a day, and plays them to whoever joins.
    ann.setMode(channel, "+H", "50:1d");
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.contains(" MODE ") && line.contains("+H"); }));
    ann.say(channel, "$");
    ann.say(channel, "\x01" "ACTION waves\x01");
    IrcPlayer bob("Bob", server.port());
    QVERIFY2(bob.join(channel), qPrintable(bob.error()));
    QVERIFY(bob.waitForTexts("Ann", channel, 2));

    LinkProxy proxy(server.port());
    QVERIFY(proxy.start());
    NetworkFixture f;
    QVERIFY2(f.joinWith(NetworkFixture::fastSettings(proxy.port())), qPrintable(f.network.stateText()));
    QVERIFY(f.network.connection().hasCapability("server-time"));
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Played back by the server from before you joined #room ("_s),
             qPrintable(f.log().join(u'\n')));
    ann.say(channel, "now");
    QVERIFY2(f.waitForLogLine(u"Ann: now"_s), qPrintable(f.log().join(u'\n')));

    const QStringList played = f.log().filter(u"Played back by the server"_s);
    QCOMPARE(played.size(), 2);
    QVERIFY2(played.at(0).endsWith(u"UTC), Ann said \"$\""_s), qPrintable(played.at(0)));
    QVERIFY2(played.at(1).endsWith(u"UTC), Ann said \"*waves*\""_s), qPrintable(played.at(1)));
    QVERIFY2(!f.log().contains(u"Ann: $"_s), qPrintable(f.log().join(u'\n')));
    QVERIFY(!f.log().contains(u"Ann: *waves*"_s));

    // After a return the host's own lines of before come back too: history, not an echo of
    // what the host says now, and not a second room line.
    QCOMPARE(f.say("Welcome back"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
    proxy.breakLinks();
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Back in #room"_s), qPrintable(f.log().join(u'\n')));
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Played back by the server from before you joined #room"_s, kPatientMs),
             qPrintable(f.log().join(u'\n')));
    QVERIFY(QTest::qWaitFor([&] { return !f.log().filter(u"Host said \"Welcome back\""_s).isEmpty(); }, kPatientMs));
    QCOMPARE(f.log().count(u"Host: Welcome back"_s), 1);
    QCOMPARE(f.say("and on"), u"0"_s);
    QVERIFY(QTest::qWaitFor([&] { return f.network.unsettled() == 0; }, kPatientMs));
}

QTEST_GUILESS_MAIN(IrcReplayTest)
#include "irc_replay.moc"
