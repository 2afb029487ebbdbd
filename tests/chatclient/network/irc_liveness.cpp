// A server that seems alive and is not: it goes on sending, but never a whole line, or never
// the answer to a PING. And a line longer than the chat client reads, whose rest must never
// count as a line of its own. Against a fake server of the tests' own, with short times.

#include "network/NetworkRoom.h"

#include "FakeIrcServer.h"
#include "IrcPlayer.h"
#include "LinkProxy.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"
#include "TestAuthority.h"

#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class IrcLivenessTest : public QObject
{
    Q_OBJECT

private slots:
    void aServerThatTalksButNeverAnswersIsLost_data();
    void aServerThatTalksButNeverAnswersIsLost();
    void aLineTooLongIsNotReadAsTwo_data();
    void aLineTooLongIsNotReadAsTwo();
    void aHeldLinkIsGivenUpAndTriedAgain_data();
    void aHeldLinkIsGivenUpAndTriedAgain();
};

namespace {

NetworkSettings quickSettings(quint16 port)
{
    NetworkSettings settings = NetworkFixture::fastSettings(port);
    settings.timing.quietMs = 100;
    settings.timing.answerMs = 300;
    return settings;
}

QString lostLine(quint16 port, const QString &reason)
{
    return u"<system>: Lost the connection to 127.0.0.1:%1: %2; trying again in 50 ms"_s.arg(port).arg(reason);
}

// The same for a try that never got into the channel.
QString failedLine(quint16 port, const QString &reason)
{
    return u"<system>: Could not join #room on 127.0.0.1:%1: %2; trying again in 50 ms"_s.arg(port).arg(reason);
}

} // namespace

void IrcLivenessTest::aServerThatTalksButNeverAnswersIsLost_data()
{
    QTest::addColumn<QByteArray>("noise"); // what the server sends, again and again
    QTest::newRow("bytes that never make a line") << QByteArray(" ");
    QTest::newRow("lines, and no answer to a PING") << QByteArray(":irc.fake 372 Host :- still here\r\n");
}

void IrcLivenessTest::aServerThatTalksButNeverAnswersIsLost()
{
    QFETCH(QByteArray, noise);
    FakeIrcServer fake;
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    QVERIFY2(f.joinWith(quickSettings(fake.port())), qPrintable(f.network.stateText()));
    fake.setAnswersPings(false);
    QTimer chatter;
    QObject::connect(&chatter, &QTimer::timeout, [&] { fake.send(noise); });
    chatter.start(20);

    QCOMPARE(f.say("Is anyone there?"), u"0"_s);
    QVERIFY(fake.waitForReceived([](const QByteArray &line) { return line == "PRIVMSG #room :Is anyone there?"; }));
    QVERIFY2(f.waitForState(IrcConnection::State::Reconnecting), qPrintable(f.network.stateText()));
    const QString reason = u"no answer from the server for 300 ms after a PING"_s;
    QCOMPARE(f.network.connection().reason(), reason);
    QVERIFY2(f.log().contains(lostLine(fake.port(), reason)), qPrintable(f.log().join(u'\n')));
    // Never answered for, the line is named, and not sent again.
    QVERIFY2(f.log().contains(u"<system>: The connection was lost before the server showed that these lines "
                              "arrived; they may not have reached the room and are not sent again: "
                              "\"Is anyone there?\""_s),
             qPrintable(f.log().join(u'\n')));
    // And the server is tried again, on the usual pause; this time it answers.
    chatter.stop();
    fake.setAnswersPings(true);
    QVERIFY(fake.waitForConnections(2));
    QVERIFY(f.waitForState(IrcConnection::State::InChannel));
    QCOMPARE(fake.received().count("PRIVMSG #room :Is anyone there?"), 1);
}

void IrcLivenessTest::aLineTooLongIsNotReadAsTwo_data()
{
    // The chat client reads lines of up to 16384 bytes, CR LF included.
    constexpr qsizetype kLimit = 16 * 1024;
    const QByteArray start(":Bob!b@fake PRIVMSG #room :");
    const QByteArray tail(":Mallory!m@fake PRIVMSG Host :$\r\n");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qsizetype>("text"); // bytes of the text Bob says, when the line is taken
    QTest::newRow("the longest line read")
        << start + QByteArray(kLimit - start.size() - 2, 'x') + "\r\n" << true << kLimit - start.size() - 2;
    // Cut where the limit falls, its rest would be a private message of its own.
    QTest::newRow("a line one byte too long, a message hidden in its rest")
        << start + QByteArray(kLimit - 1 - start.size(), 'x') + tail << false << qsizetype(0);
    QTest::newRow("far too long, its end in a later read")
        << start + QByteArray(3 * kLimit, 'x') + tail << false << qsizetype(0);
}

void IrcLivenessTest::aLineTooLongIsNotReadAsTwo()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(qsizetype, text);
    FakeIrcServer fake;
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    QVERIFY2(f.joinWith(quickSettings(fake.port())), qPrintable(f.network.stateText()));

    fake.send(line);
    fake.send(":Ann!a@fake PRIVMSG #room :that is all\r\n");
    if (taken) {
        QVERIFY(f.waitForLogLine(u"Ann: that is all"_s));
        QVERIFY(f.log().contains(u"Bob: "_s + QString(text, u'x')));
        QCOMPARE(f.network.state(), IrcConnection::State::InChannel);
        return;
    }
    QVERIFY2(f.waitForState(IrcConnection::State::Reconnecting), qPrintable(f.network.stateText()));
    const QString reason = u"the server sent a line longer than 16384 bytes"_s;
    QCOMPARE(f.network.connection().reason(), reason);
    QVERIFY2(f.log().contains(lostLine(fake.port(), reason)), qPrintable(f.log().join(u'\n')));
    QVERIFY(f.waitForState(IrcConnection::State::InChannel));
    // Neither a piece of the long line nor anything after it in the same read became a line.
    QVERIFY2(f.log().filter(u"Mallory"_s).isEmpty() && f.log().filter(u"Bob"_s).isEmpty() &&
                 !f.log().contains(u"Ann: that is all"_s),
             qPrintable(f.log().join(u'\n').left(2000)));
}

void IrcLivenessTest::aHeldLinkIsGivenUpAndTriedAgain_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("stage");
    QTest::newRow("plain") << false << u"registering"_s;
    QTest::newRow("TLS") << true << u"the TLS handshake"_s;
}

void IrcLivenessTest::aHeldLinkIsGivenUpAndTriedAgain()
{
    // The real server behind a link that takes the connection and lets nothing through, until
    // the test lets it.
    QFETCH(bool, tls);
    QFETCH(QString, stage);
    TestAuthority authority;
    QVERIFY2(authority.make(u"IP:127.0.0.1,DNS:localhost"_s), qPrintable(authority.error()));
    NgircdServer server({authority.certificateFile(), authority.keyFile(), {}});
    QVERIFY2(server.start(), qPrintable(server.error()));
    LinkProxy proxy(tls ? server.tlsPort() : server.port());
    QVERIFY(proxy.start());
    proxy.hold(true);

    NetworkFixture f;
    NetworkSettings settings = quickSettings(proxy.port());
    // Long enough for the real server's TLS and registration on a busy machine, once let through.
    settings.timing.giveUpMs = 1500;
    settings.tls = tls;
    settings.extraAuthorityFile = authority.authorityFile();
    f.network.join(settings);
    QVERIFY2(f.waitForState(IrcConnection::State::Reconnecting), qPrintable(f.network.stateText()));
    const QString reason = u"the server gave no answer within 1500 ms (%1)"_s.arg(stage);
    QCOMPARE(f.network.connection().reason(), reason);
    QVERIFY2(f.log().contains(failedLine(proxy.port(), reason)), qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.say("anyone?"), u"10"_s);

    proxy.hold(false);
    QVERIFY2(f.waitForState(IrcConnection::State::InChannel), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(NetworkFixture::kChannel), qPrintable(ann.error()));
    QCOMPARE(f.say("here at last"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", NetworkFixture::kChannel, 1));
}

QTEST_GUILESS_MAIN(IrcLivenessTest)
#include "irc_liveness.moc"
