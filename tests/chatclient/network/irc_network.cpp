// The chat client's network room against a real IRC server on the loopback address (ngircd,
// started and stopped here), with scripted players: what the channel says comes into the log
// in the log's forms, the host's lines reach the players, and each status tells the truth,
// also through a flood, a nick in use, an absent nick, a server that dies, TLS and a server
// password.

#include "network/NetworkRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "support/WaitLimits.h"
#include "text/BusInterface.h"
#include "text/Codepage.h"

#include "IrcPlayer.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"
#include "TestAuthority.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kApp = NetworkFixture::kApp;
const QByteArray kChannel = NetworkFixture::kChannel;
constexpr int kWaitMs = NetworkFixture::kWaitMs;

} // namespace

// The answers of say and esp recur in all these tests: "0" means the line was taken, "10" that the
// room is not up, kBusy that the queue is full, and "-1" that the nick is known to be absent.
// Taken does not mean delivered; that is why the tests also ask the scripted players what arrived.
class IrcNetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void theChannelComesIntoTheLog();
    void textsCrossAsUtf8();
    void downIsRegisterAgainAndLeavingIsThePracticeRoom();
    void closingTheChatClientQuits();
    void fullQueueIsBusy();
    void privateMessageToAnAbsentNick();
    void aLateRefusalNamesTheLineThatFailed();
    void aNickTheServerRefuses();
    void floodArrivesInOrderUnderThePace();
    void longLinesAreSplit_data();
    void longLinesAreSplit();
    void nickInUseIsTriedWithASuffix();
    void serverKilledAndStartedAgain();
    void kickedOutAndBackIn();
    void tlsWithTheTestsOwnAuthority();
    void tlsCertificateRefused_data();
    void tlsCertificateRefused();
    void serverPassword();
};

void IrcNetworkTest::theChannelComesIntoTheLog()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    QVERIFY(f.log().contains(u"<system>: Joined #room on 127.0.0.1:%1 as Host"_s.arg(server.port())));
    QCOMPARE(f.network.stateText(), u"In #room on 127.0.0.1:%1 as Host"_s.arg(server.port()));

    IrcPlayer ann("Ann", server.port());
    IrcPlayer bob("Bob", server.port());
    // Ann joins before Bob, and the host's log is then awaited for Bob, so all three are in the
    // channel before anybody speaks.
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    QVERIFY2(bob.join(kChannel), qPrintable(bob.error()));
    QVERIFY(f.waitForLogLine(u"<system>: Bob has joined #room"_s));

    ann.say(kChannel, "hello all");
    ann.message("Host", "$");
    // Ann sent both lines over one connection, the public one first. Once the private one is in
    // the log, "hello all" is there too, and the order checked below is settled.
    QVERIFY(f.waitForLogLine(u"ESP from Ann: $"_s));
    QCOMPARE(f.say("Welcome!"), u"0"_s);
    QCOMPARE(f.esp("Ann", "Gotcha!"), u"0"_s);
    // The host's lines travel through the server, so each is awaited before the texts are
    // compared.
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    QVERIFY(ann.waitForTexts("Host", "Ann", 1));
    QVERIFY(bob.waitForTexts("Host", kChannel, 1));
    QCOMPARE(ann.texts("Host", kChannel), QByteArrayList{"Welcome!"});
    QCOMPARE(ann.texts("Host", "Ann"), QByteArrayList{"Gotcha!"});
    QVERIFY2(bob.texts("Host", "Ann").isEmpty(), "a private message reaches only its player");

    bob.part(kChannel, "off to bed");
    QVERIFY(f.waitForLogLine(u"<system>: Bob has left #room (off to bed)"_s));
    QVERIFY(ann.quit("gone"));
    // Only the start is compared; how the quit reason is shown is left open here.
    QVERIFY(f.waitForLogLineStarting(u"<system>: Ann has quit"_s));

    // The server does not echo the host's lines: the log has them once, in the log's forms.
    const QStringList log = f.log();
    // More than zero, not just found: the line about joining must already stand before it. A
    // missing line would give -1.
    const qsizetype from = log.indexOf(u"Ann: hello all"_s);
    QVERIFY2(from > 0, qPrintable(log.join(u'\n')));
    // The four lines must follow each other directly, so a doubled or foreign line between them
    // fails the test too. Bob's leaving comes after them.
    QCOMPARE(log.mid(from, 4), (QStringList{u"Ann: hello all"_s, u"ESP from Ann: $"_s, u"Host: Welcome!"_s,
                                            u"ESP to Ann: Gotcha!"_s}));
    QCOMPARE(log.count(u"Host: Welcome!"_s), 1);
}

void IrcNetworkTest::textsCrossAsUtf8()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));

    // The client's side speaks Windows-1252, one byte a character: E9 is "é" and becomes C3 A9 on
    // the network, 80 is the euro sign and becomes E2 82 AC.
    QCOMPARE(f.say("caf\xE9 \x80 5"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    QCOMPARE(ann.texts("Host", kChannel).constFirst(), QByteArray("caf\xC3\xA9 \xE2\x82\xAC 5"));

    // A snowman has no Windows-1252 byte: it reaches the log as "?".
    ann.say(kChannel, "na\xC3\xAFve \xE2\x98\x83 \x03" "4red");
    QVERIFY(f.waitForLogLineStarting(u"Ann: "_s));
    // Compared as raw bytes: "ï" came as C3 AF and is EF here, the snowman's three bytes became a
    // single "?", and the colour code, \x03 with its digit 4, is gone. The literal sent is split
    // after \x03 because the 4 would otherwise be read as part of the escape.
    QCOMPARE(f.room.lines().constLast(), QByteArray("Ann: na\xEFve ? red"));
}

void IrcNetworkTest::downIsRegisterAgainAndLeavingIsThePracticeRoom()
{
    NetworkFixture f;
    // Nobody listens on this port: the room stays down and is tried again.
    const quint16 closed = freeLoopbackPort();
    f.network.join(NetworkFixture::settings(closed));
    // Asked right after join, before the failure is known: a room that is still connecting takes
    // no lines either.
    QCOMPARE(f.say("Anyone?"), u"10"_s);
    QCOMPARE(f.esp("Ann", "Gotcha!"), u"10"_s);
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QCOMPARE(f.say("Anyone?"), u"10"_s);
    // These are the ordinary settings and not the fast ones, so the pause is 2 s, which leaves
    // time to look at the text before the next try.
    QVERIFY2(f.network.stateText().startsWith(u"Reconnecting in 2 s (lost: "_s), qPrintable(f.network.stateText()));
    QVERIFY(f.waitForLogLineStarting(u"<system>: Could not join #room on 127.0.0.1:%1: "_s.arg(closed)));
    QVERIFY2(!f.log().contains(u"Host: Anyone?"_s), "a line that was not taken is not in the log");

    // Leaving ends the retries. With the network off, a line is taken again and goes straight into
    // the log, with no server behind it.
    f.network.leave();
    QCOMPARE(f.network.state(), IrcConnection::State::Off);
    QCOMPARE(f.say("Practice"), u"0"_s);
    QCOMPARE(f.log().constLast(), u"Host: Practice"_s);
}

void IrcNetworkTest::closingTheChatClientQuits()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // Ann has to be in the channel before the host goes, as a server tells of a QUIT only to those
    // who share a channel with the one leaving.
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    {
        // The scope ends the fixture's life while the server and Ann live on: its destruction
        // stands for closing the chat client.
        NetworkFixture f;
        QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    }
    // The word "Leaving" tells a proper QUIT from a connection that simply broke off, for which
    // the server would give a reason of its own.
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Host!") && line.contains(" QUIT ") && line.contains("Leaving"); }));
}

void IrcNetworkTest::fullQueueIsBusy()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    // One line now, the next only after a minute: the rest wait in the queue.
    QVERIFY2(f.joinOn(server.port(), {1, 60000}), qPrintable(f.network.stateText()));
    // This line uses up the one that may go at once, so it takes no place in the queue and the
    // loop below fills the queue exactly.
    QCOMPARE(f.say("goes at once"), u"0"_s);
    for (int i = 0; i < SendQueue::kDefaultCapacity; ++i)
        QCOMPARE(f.say("waits " + QByteArray::number(i)), u"0"_s);
    QCOMPARE(f.say("one too many"), BusInterface::kBusy);
    // Private lines wait in the same queue as public ones, so they are refused with the same
    // answer.
    QCOMPARE(f.esp("Ann", "one too many"), BusInterface::kBusy);
    QVERIFY(!f.log().contains(u"Host: one too many"_s));
}

void IrcNetworkTest::privateMessageToAnAbsentNick()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));

    // Taken at first: only the server knows that nobody of that name is there, and says so
    // later; the log then tells the host what did not arrive.
    QCOMPARE(f.esp("Zed", "Come on down!"), u"0"_s);
    // The refusal that comes back names only the nick; the text at the end of this log line is the
    // host's own, remembered since it was sent.
    QVERIFY2(f.waitForLogLine(u"<system>: Not delivered to Zed (No such nick or channel name): Come on down!"_s),
             qPrintable(f.log().join(u'\n')));
    // After the server's refusal the nick is known to be absent, and the next line to it is turned
    // down at once. The lower-case spelling shows that nicks are compared without regard to case.
    QCOMPARE(f.esp("zed", "Come on down!"), u"-1"_s);
    // Only the refused nick is remembered; another one that is just as absent is still taken until
    // the server speaks.
    QCOMPARE(f.esp("Ann", "hi"), u"0"_s);

    IrcPlayer zed("Zed", server.port());
    QVERIFY2(zed.join(kChannel), qPrintable(zed.error()));
    QVERIFY(f.waitForLogLine(u"<system>: Zed has joined #room"_s));
    // Zed's joining lifted the mark, so lines to that nick are taken again.
    QCOMPARE(f.esp("Zed", "Come on down!"), u"0"_s);
    QVERIFY(zed.waitForTexts("Host", "Zed", 1));
    QCOMPARE(zed.texts("Host", "Zed"), QByteArrayList{"Come on down!"});
    // Ann was not there either; the line that reached Zed is never reported as lost.
    QVERIFY(f.waitForLogLine(u"<system>: Not delivered to Ann (No such nick or channel name): hi"_s));
    // Gives a wrong late report time to turn up before the count. Two are right: the first line to
    // Zed and the one to Ann; the line answered with "-1" was never sent and adds none.
    QTest::qWait(200);
    QCOMPARE(f.log().filter(u"Not delivered"_s).size(), 2);
}

void IrcNetworkTest::aLateRefusalNamesTheLineThatFailed()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    IrcPlayer bob("Bob", server.port());
    QVERIFY2(bob.join(kChannel), qPrintable(bob.error()));

    QCOMPARE(f.esp("Bob", "Gotcha!"), u"0"_s);
    // The first line must have arrived before Bob quits, or it would fail too and the count of one
    // at the end would not hold.
    QVERIFY(bob.waitForTexts("Host", "Bob", 1));
    QVERIFY(bob.quit("gone"));
    // Waiting for the quit ensures that the next line finds nobody. A quit alone does not mark the
    // nick as absent: the next esp is still answered with "0".
    QVERIFY(f.waitForLogLineStarting(u"<system>: Bob has quit"_s));
    // Both lines went to Bob: only the second did not arrive, and the log names that one.
    QCOMPARE(f.esp("Bob", "Come on down!"), u"0"_s);
    QVERIFY2(f.waitForLogLine(u"<system>: Not delivered to Bob (No such nick or channel name): Come on down!"_s),
             qPrintable(f.log().join(u'\n')));
    QCOMPARE(f.log().filter(u"Not delivered"_s).size(), 1);
}

void IrcNetworkTest::aNickTheServerRefuses()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::settings(server.port());
    // A nick may not start with a digit: no suffix mends that.
    settings.nick = "9Lives";
    f.network.join(settings);
    // The try ends as a failure with the reason told, where a nick in use would have been mended
    // by a suffix within the same try.
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QVERIFY2(f.network.connection().reason().startsWith(u"the server does not take the nickname 9Lives"_s),
             qPrintable(f.network.connection().reason()));
}

void IrcNetworkTest::floodArrivesInOrderUnderThePace()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    // Five lines may go at once and then one every 20 ms, so fifty lines need roughly 45 times 20
    // ms, or 900 ms.
    QVERIFY2(f.joinOn(server.port(), {5, 20}), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));

    QByteArrayList expected;
    for (int i = 1; i <= 50; ++i) {
        expected << "line " + QByteArray::number(i);
        // The loop is much faster than the pace and can fill the queue, so a plain say could be
        // answered with busy.
        QCOMPARE(f.sayUntilTaken(expected.constLast()), u"0"_s);
    }
    QVERIFY2(ann.waitForTexts("Host", kChannel, 50, kPatientMs), qPrintable(QString::number(ann.texts("Host", kChannel).size())));
    // Comparing the whole list catches a lost line, a doubled one and a changed order alike.
    QCOMPARE(ann.texts("Host", kChannel), expected);
    // A line that had to be offered several times before it was taken must still be logged only
    // once.
    for (const QByteArray &line : expected)
        QCOMPARE(f.log().count(u"Host: "_s + QString::fromLatin1(line)), 1);
    QCOMPARE(f.network.state(), IrcConnection::State::InChannel);
}

void IrcNetworkTest::longLinesAreSplit_data()
{
    QTest::addColumn<QByteArray>("text"); // Windows-1252
    QTest::addColumn<QByteArray>("joiner");
    QByteArray words;
    // Builds "word0 word1 word2" and so on to at least 1500 bytes, far more than one IRC message
    // holds; the first word gets no blank before it.
    for (int i = 0; words.size() < 1500; ++i)
        words += (i ? " " : "") + QByteArray("word") + QByteArray::number(i);
    // The blank at a cut is not sent, so the pieces must be put together with a blank to give the
    // text again.
    QTest::newRow("words: cut at blanks") << words << QByteArray(" ");
    // "é" is two bytes on the network: no piece may end inside one.
    QTest::newRow("one long word of two-byte characters") << QByteArray(700, '\xE9') << QByteArray();
}

void IrcNetworkTest::longLinesAreSplit()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, joiner);
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));

    QCOMPARE(f.say(text), u"0"_s);
    QCOMPARE(f.esp("Ann", text), u"0"_s);
    // The comparison is made in UTF-8, the form the pieces have on the network: 700 bytes of "é"
    // become 1400.
    const QByteArray utf8 = Codepage::toText(text).toUtf8();
    // The public and the private way are both checked, since the length of the target's name
    // changes the room left for text.
    for (const QByteArray &target : {kChannel, QByteArray("Ann")}) {
        // How many pieces there will be is not fixed, so the wait goes by the length of the joined
        // text and not by a count.
        QVERIFY(QTest::qWaitFor([&] { return ann.texts("Host", target).join(joiner).size() >= utf8.size(); }, kWaitMs));
        QCOMPARE(ann.texts("Host", target).join(joiner), utf8);
        QVERIFY(ann.texts("Host", target).size() >= 2);
    }
    for (const IrcPlayer::Message &message : ann.received()) {
        // IRC allows 512 bytes for a message with its closing CR LF, which the 2 accounts for. The
        // line is measured as Ann received it, with the sender's prefix that the server puts in
        // front, so the client has to leave room for that prefix when it cuts.
        QVERIFY2(message.raw.size() + 2 <= 512, qPrintable(QString::number(message.raw.size())));
        // A character cut in half decodes to the replacement character, which does not encode back
        // to the same bytes.
        QVERIFY2(QString::fromUtf8(message.text).toUtf8() == message.text, "a piece ends inside a character");
    }
    // The log shows the line whole, however many pieces went out. The private copy stands under
    // "ESP to Ann:" and is not counted here.
    QCOMPARE(f.log().count(u"Host: "_s + Codepage::toText(text)), 1);
}

void IrcNetworkTest::nickInUseIsTriedWithASuffix()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // A player takes the host's nick first, so the host meets it already in use when it registers.
    IrcPlayer other("Host", server.port());
    QVERIFY2(other.join(kChannel), qPrintable(other.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));
    QVERIFY(f.log().contains(u"<system>: The nickname Host is in use; trying Host_"_s));
    // The room has to follow the nick the server accepted, or the host's own lines would be logged
    // under a name that belongs to someone else.
    QCOMPARE(f.room.hostName(), QByteArray("Host_"));

    QCOMPARE(f.say("Hi"), u"0"_s);
    QVERIFY(other.waitForTexts("Host_", kChannel, 1));
    QCOMPARE(f.log().constLast(), u"Host_: Hi"_s);
}

void IrcNetworkTest::serverKilledAndStartedAgain()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    // One line a second, so that lines still wait in the queue when the server dies; tries
    // again within a fraction of a second, so the return does not wait out a real pause.
    NetworkSettings settings = NetworkFixture::fastSettings(server.port());
    settings.pace = {1, 1000};
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));

    QByteArrayList lines;
    for (int i = 1; i <= 5; ++i) {
        lines << "line " + QByteArray::number(i);
        QCOMPARE(f.say(lines.constLast()), u"0"_s);
    }
    // Once the first line has arrived it counts as sent; at one line a second the others are still
    // waiting when the server is killed.
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    server.kill();
    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QVERIFY2(f.waitForLogLineStarting(u"<system>: Lost the connection to 127.0.0.1:%1: "_s.arg(server.port())),
             qPrintable(f.log().join(u'\n')));
    // A line offered while the room is down is refused and not queued, which is why it is missing
    // from the expected lines.
    QCOMPARE(f.say("while down"), u"10"_s);

    QVERIFY2(server.start(), qPrintable(server.error()));
    // Ann's connection died with the server as well, so she joins anew, and from then on hears
    // what the host sends.
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    QVERIFY(f.waitForState(IrcConnection::State::InChannel, kPatientMs));
    QVERIFY(f.log().contains(u"<system>: Back in #room on 127.0.0.1:%1 as Host"_s.arg(server.port())));
    // Taken behind the lines that still wait, so it must arrive last.
    QCOMPARE(f.say("after"), u"0"_s);
    lines << "after";

    // The lines that waited go out after the return, in order; the one already sent is not
    // sent again.
    QVERIFY2(ann.waitForTexts("Host", kChannel, lines.size(), kPatientMs), ann.texts("Host", kChannel).join(" | ").constData());
    // Time for a line sent twice to show up, as the wait above is over as soon as the number is
    // reached.
    QTest::qWait(300);
    QCOMPARE(ann.texts("Host", kChannel), lines);
    // Each line was logged when it was taken; sending it after the return must not log it again.
    for (const QByteArray &line : lines)
        QCOMPARE(f.log().count(u"Host: "_s + QString::fromLatin1(line)), 1);
}

void IrcNetworkTest::kickedOutAndBackIn()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // The first to join is the channel's operator.
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    NetworkFixture f;
    QVERIFY2(f.joinOn(server.port()), qPrintable(f.network.stateText()));

    ann.kick(kChannel, "Host", "out you go");
    QVERIFY(f.waitForLogLine(u"<system>: Host was kicked from #room by Ann (out you go)"_s));
    // A kick leads straight to Connecting, without the Reconnecting state that follows a failed
    // try or a lost connection.
    QCOMPARE(f.network.state(), IrcConnection::State::Connecting);
    QCOMPARE(f.say("still here?"), u"10"_s);
    QVERIFY(f.waitForState(IrcConnection::State::InChannel));
    QVERIFY(f.log().contains(u"<system>: Back in #room on 127.0.0.1:%1 as Host"_s.arg(server.port())));
    QCOMPARE(f.say("back"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
    // Only "back" arrives: the line refused while the host was out was not kept for later.
    QCOMPARE(ann.texts("Host", kChannel), QByteArrayList{"back"});
}

void IrcNetworkTest::tlsWithTheTestsOwnAuthority()
{
    TestAuthority authority;
    QVERIFY2(authority.make(u"IP:127.0.0.1,DNS:localhost"_s), qPrintable(authority.error()));
    // The braces hold the certificate, its key and the server password, which stays empty here.
    NgircdServer server({authority.certificateFile(), authority.keyFile(), {}});
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::settings(server.tlsPort());
    settings.tls = true;
    settings.extraAuthorityFile = authority.authorityFile();
    f.network.join(settings);
    QVERIFY2(f.waitForState(IrcConnection::State::InChannel), qPrintable(f.network.stateText()));

    // Ann comes in on the plain port of the same server: both ports lead to the same channel, so
    // she can hear what the host sends over TLS.
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join(kChannel), qPrintable(ann.error()));
    QCOMPARE(f.say("over TLS"), u"0"_s);
    QVERIFY(ann.waitForTexts("Host", kChannel, 1));
}

// Each row breaks one condition and keeps the other, so either check has to be enough to refuse
// the certificate.
void IrcNetworkTest::tlsCertificateRefused_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("trustAuthority");
    QTest::newRow("authority not trusted") << u"IP:127.0.0.1,DNS:localhost"_s << false;
    QTest::newRow("certificate for another name") << u"DNS:other.example"_s << true;
}

void IrcNetworkTest::tlsCertificateRefused()
{
    QFETCH(QString, names);
    QFETCH(bool, trustAuthority);
    TestAuthority authority;
    QVERIFY2(authority.make(names), qPrintable(authority.error()));
    NgircdServer server({authority.certificateFile(), authority.keyFile(), {}});
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::settings(server.tlsPort());
    settings.tls = true;
    if (trustAuthority)
        settings.extraAuthorityFile = authority.authorityFile();
    bool wasIn = false;
    QObject::connect(&f.network, &NetworkRoom::stateChanged, [&] {
        // Remembers any visit to the channel, which the final state would no longer show.
        wasIn = wasIn || f.network.state() == IrcConnection::State::InChannel;
    });
    f.network.join(settings);

    QVERIFY(f.waitForState(IrcConnection::State::Reconnecting));
    QVERIFY2(f.network.connection().reason().contains(u"certificate was refused"_s), qPrintable(f.network.connection().reason()));
    QVERIFY(f.waitForLogLineStarting(u"<system>: Could not join #room on 127.0.0.1:%1: the server's certificate was refused"_s
                                         .arg(server.tlsPort())));
    QVERIFY(!wasIn);
    // After a refused certificate the room is down as after any other failure, and takes no lines.
    QCOMPARE(f.say("never"), u"10"_s);
}

void IrcNetworkTest::serverPassword()
{
    const QByteArray password = "op3n-Sesame";
    NgircdServer server({{}, {}, password});
    QVERIFY2(server.start(), qPrintable(server.error()));

    NetworkFixture wrong;
    NetworkSettings settings = NetworkFixture::settings(server.port());
    settings.password = "not-it";
    wrong.network.join(settings);
    QVERIFY(wrong.waitForState(IrcConnection::State::Reconnecting));
    QVERIFY(wrong.waitForLogLineStarting(u"<system>: Could not join #room on 127.0.0.1:%1: the server said: "_s.arg(server.port())));
    // This fixture lives to the end of the test, so its retries with the wrong password are
    // stopped here; the log is kept for the check below.
    wrong.network.leave();

    NetworkFixture right;
    // The same settings with only the password changed, so the password alone accounts for the
    // different outcome.
    settings.password = password;
    right.network.join(settings);
    QVERIFY2(right.waitForState(IrcConnection::State::InChannel), qPrintable(right.network.stateText()));
    // Both logs are searched for both passwords. "op3n" is only the beginning of the right one, so
    // a shortened form of it would be found too.
    for (const QStringList &log : {wrong.log(), right.log()}) {
        QVERIFY2(log.filter(u"op3n"_s).isEmpty() && log.filter(u"not-it"_s).isEmpty(), qPrintable(log.join(u'\n')));
    }
}

QTEST_GUILESS_MAIN(IrcNetworkTest)
#include "irc_network.moc"
