// Who is in the room and what they do there, as the log shows it: the channel's members once
// on joining, nick changes, "/me" actions, and the client-to-client requests that are not
// the room's. Against the tests' IRC server with scripted players.

#include "network/NetworkRoom.h"

#include "IrcPlayer.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kChannel = NetworkFixture::kChannel;

} // namespace

class IrcChannelTest : public QObject
{
    Q_OBJECT

private slots:
    void membersOnJoiningAndNickChanges();
    void actionsAndOtherRequests_data();
    void actionsAndOtherRequests();
};

void IrcChannelTest::membersOnJoiningAndNickChanges()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer bob("bob", server.port());
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(bob.join(kChannel), qPrintable(bob.error()));
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));

    // Once, right after the join, without the operator's mark, in an order a person reads.
    const QString members = u"<system>: Members of #room: Ann, bob, Host"_s;
    QVERIFY2(f.waitForLogLine(members), qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.logFrom(u"<system>: Joined #room"_s).value(1), members);

    bob.changeNick("Rob");
    QVERIFY2(f.waitForLogLine(u"<system>: bob is now known as Rob"_s), qPrintable(f.log().join(u'\n')));
    // The new name is someone the host can message.
    QCOMPARE(f.esp("Rob", "Gotcha!"), u"0"_s);
    QVERIFY(bob.waitForTexts("Host", "Rob", 1));

    IrcPlayer cy("Cy", server.port());
    QVERIFY2(cy.join(kChannel), qPrintable(cy.error()));
    QVERIFY(f.waitForLogLine(u"<system>: Cy has joined #room"_s));
    QCOMPARE(f.log().count(members), 1);
    QCOMPARE(f.log().filter(u"Members of"_s).size(), 1);
}

void IrcChannelTest::actionsAndOtherRequests_data()
{
    QTest::addColumn<bool>("toTheHost");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("/me in the room") << false << QByteArray("\x01" "ACTION waves\x01") << QStringList{u"Ann: *waves*"_s};
    QTest::newRow("/me to the host") << true << QByteArray("\x01" "ACTION bows\x01")
                                     << QStringList{u"ESP from Ann: *bows*"_s};
    QTest::newRow("a version request to the host") << true << QByteArray("\x01VERSION\x01") << QStringList{};
    QTest::newRow("a ping request in the room") << false << QByteArray("\x01PING 12345\x01") << QStringList{};
    QTest::newRow("a request to the host that looks like $") << true << QByteArray("\x01$\x01") << QStringList{};
}

void IrcChannelTest::actionsAndOtherRequests()
{
    QFETCH(bool, toTheHost);
    QFETCH(QByteArray, text);
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    QVERIFY(f.waitForLogLine(u"<system>: Ann has joined #room"_s));

    if (toTheHost)
        ann.message("Host", text);
    else
        ann.say(kChannel, text);
    // The server relays in order: once this is in, whatever came before it is too.
    ann.say(kChannel, "that is all");
    QVERIFY(f.waitForLogLine(u"Ann: that is all"_s));
    QStringList logged = f.logFrom(u"<system>: Ann has joined #room"_s).mid(1);
    logged.removeLast();
    QTEST(logged, "logged");
    // The chat client never answers a request: a player learns nothing of it.
    QTest::qWait(100);
    QVERIFY2(std::none_of(ann.received().cbegin(), ann.received().cend(),
                          [](const IrcPlayer::Message &m) { return m.from == "Host"; }),
             "the host's side answered a request");
    const bool noticed = ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Host!") && line.contains(" NOTICE "); }, 100);
    QVERIFY2(!noticed, "the host's side answered a request with a notice");
}

QTEST_GUILESS_MAIN(IrcChannelTest)
#include "irc_channel.moc"
