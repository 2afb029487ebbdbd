// The host's nick on a network: when someone else holds it, the chat client runs under
// another, says so in the log, and takes the host's own back as soon as it is free (its
// holder quits or changes nick, or, out of sight, on the regular asking), also when it was
// taken during an outage. Against the tests' IRC server, with a proxy of the tests' own.

#include "network/NetworkRoom.h"

#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kChannel = NetworkFixture::kChannel;
const QString kHeld = u"<system>: Someone else holds the host's nickname Host: players who message Host reach them, "
                      "not the host. The host is Host_ and asks for Host until it is free"_s;
const QString kBack = u"<system>: The host has the nickname Host back: players who message Host reach the host again"_s;

} // namespace

class IrcNicksTest : public QObject
{
    Q_OBJECT

private slots:
    void theHostsNickIsTakenBack_data();
    void theHostsNickIsTakenBack();
    void aNickTakenDuringAnOutageIsTakenBack();
};

void IrcNicksTest::theHostsNickIsTakenBack_data()
{
    QTest::addColumn<QByteArray>("holdersChannel");
    QTest::addColumn<bool>("changesNick");
    QTest::addColumn<int>("reclaimMs");
    // In the room the chat client sees the holder go at once; out of it, only the regular
    // asking finds the nick free (the long one of a real network would not come in time).
    QTest::newRow("the holder quits in the room") << kChannel << false << 60000;
    QTest::newRow("the holder changes nick in the room") << kChannel << true << 60000;
    QTest::newRow("the holder quits out of sight") << QByteArray("#elsewhere") << false << 100;
}

void IrcNicksTest::theHostsNickIsTakenBack()
{
    QFETCH(QByteArray, holdersChannel);
    QFETCH(bool, changesNick);
    QFETCH(int, reclaimMs);
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer holder("Host", server.port());
    QVERIFY2(holder.join(holdersChannel), qPrintable(holder.error()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));

    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::settings(server.port());
    settings.timing.reclaimMs = reclaimMs;
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
    QCOMPARE(f.room.hostName(), QByteArray("Host_"));
    QVERIFY2(f.log().contains(kHeld), qPrintable(f.log().join(u'\n')));
    // While held, a player's message to Host goes to the holder, and the log has nothing.
    ann.message("Host", "$");
    QVERIFY(holder.waitForTexts("Ann", "Host", 1));

    if (changesNick)
        holder.changeNick("Mallory");
    else
        QVERIFY(holder.quit("gone"));
    QVERIFY2(f.waitForLogLine(kBack), qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.logFrom(u"<system>: Host_ is now known as Host"_s).value(1), kBack);
    QCOMPARE(f.room.hostName(), QByteArray("Host"));
    QCOMPARE(f.network.stateText(), u"In #room on 127.0.0.1:%1 as Host"_s.arg(server.port()));

    ann.message("Host", "$");
    QVERIFY(f.waitForLogLine(u"ESP from Ann: $"_s));
    QCOMPARE(f.say("Welcome!"), u"0"_s);
    QCOMPARE(f.log().constLast(), u"Host: Welcome!"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    QCOMPARE(f.log().count(kHeld), 1);
}

void IrcNicksTest::aNickTakenDuringAnOutageIsTakenBack()
{
    NetworkFixture f;
    const QString opening = f.openThroughProxy();
    QVERIFY2(opening.isEmpty(), qPrintable(opening));
    LinkProxy &proxy = *f.proxy;
    IrcPlayer &ann = *f.ann;
    NgircdServer &server = *f.server;

    // The link breaks and stays down; the server lets the host's nick go, and a player takes it.
    proxy.setRefusing(true);
    proxy.breakLinks();
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Host!") && line.contains(" QUIT "); }));
    IrcPlayer mallory("Host", server.port());
    QVERIFY2(mallory.join(kChannel), qPrintable(mallory.error()));
    proxy.setRefusing(false);

    QVERIFY2(f.waitForLogLineStarting(u"<system>: Back in #room on 127.0.0.1:%1 as Host_"_s.arg(proxy.port())),
             qPrintable(f.log().join(u'\n')));
    QVERIFY(f.log().contains(kHeld));
    QCOMPARE(f.room.hostName(), QByteArray("Host_"));

    QVERIFY(mallory.quit("caught"));
    QVERIFY2(f.waitForLogLine(kBack), qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.room.hostName(), QByteArray("Host"));
    ann.message("Host", "$");
    QVERIFY(f.waitForLogLine(u"ESP from Ann: $"_s));
}

QTEST_GUILESS_MAIN(IrcNicksTest)
#include "irc_nicks.moc"
