// The parts of the IRC connection on their own, fed the server's lines and watched for what
// they write: the registration's negotiation and login (the SASL answer in pieces of 400),
// the keeping of the nick, and the keeping of the link alive. No server, no socket.

#include "network/DeliveryProof.h"
#include "network/IrcRegistration.h"
#include "network/LinkKeeper.h"
#include "network/NickKeeper.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

IrcMessage line(const QByteArray &text)
{
    return IrcMessage::parse(text);
}

QByteArrayList written(const QSignalSpy &spy)
{
    QByteArrayList lines;
    for (const QList<QVariant> &call : spy)
        lines << call.constFirst().toByteArray().chopped(2);
    return lines;
}

NetworkSettings withAccount(const QByteArray &password)
{
    NetworkSettings settings;
    settings.nick = "Host";
    settings.account = "Host";
    settings.accountPassword = password;
    return settings;
}

} // namespace

class IrcPartsTest : public QObject
{
    Q_OBJECT

private slots:
    void theLoginAnswerGoesInPieces_data();
    void theLoginAnswerGoesInPieces();
    void aFailedLoginEndsTheTryOrGoesOn_data();
    void aFailedLoginEndsTheTryOrGoesOn();
    void theNickIsKeptAndTakenBack();
    void aQuietLinkIsAskedAndAnUnansweredOneIsDead();
    void eachMessageIsAnsweredOnce();
};

void IrcPartsTest::theLoginAnswerGoesInPieces_data()
{
    QTest::addColumn<int>("passwordLength");
    QTest::addColumn<QList<int>>("pieces"); // the lengths of the AUTHENTICATE answers
    // "Host\0Host\0" is 10 bytes; base64 makes 4 of every 3.
    QTest::newRow("short") << 5 << QList<int>{20};
    QTest::newRow("just short of a whole piece") << 287 << QList<int>{396};
    QTest::newRow("a whole piece, then the empty one") << 290 << QList<int>{400, 1};
    QTest::newRow("a piece and a little") << 300 << QList<int>{400, 16};
}

void IrcPartsTest::theLoginAnswerGoesInPieces()
{
    QFETCH(int, passwordLength);
    QFETCH(QList<int>, pieces);
    IrcRegistration registration;
    QSignalSpy sent(&registration, &IrcRegistration::send);
    const QByteArray password(passwordLength, 'p');
    registration.begin(withAccount(password), "Host");
    QCOMPARE(written(sent), (QByteArrayList{"CAP LS :302", "NICK :Host", "USER Host 0 * :Brimlow chat client"}));
    sent.clear();
    QVERIFY(registration.take(line(":irc CAP * LS :multi-prefix sasl=PLAIN echo-message")));
    QCOMPARE(written(sent), QByteArrayList{"CAP REQ :sasl echo-message"});
    sent.clear();
    QVERIFY(registration.take(line(":irc CAP Host ACK :sasl echo-message")));
    QCOMPARE(written(sent), QByteArrayList{"AUTHENTICATE :PLAIN"});
    sent.clear();
    QVERIFY(registration.take(line("AUTHENTICATE +")));
    QByteArray answer;
    QList<int> lengths;
    for (const QByteArray &piece : written(sent)) {
        QVERIFY2(piece.startsWith("AUTHENTICATE :"), piece.constData());
        const QByteArray body = piece.mid(14);
        lengths << int(body.size());
        if (body != "+")
            answer += body;
    }
    QCOMPARE(lengths, pieces);
    QCOMPARE(QByteArray::fromBase64(answer), QByteArray("Host\0Host\0", 10) + password);
    sent.clear();
    QVERIFY(registration.take(line(":irc 903 Host :SASL authentication successful")));
    QCOMPARE(written(sent), QByteArrayList{"CAP :END"});
    QVERIFY(!registration.welcomed());
}

void IrcPartsTest::aFailedLoginEndsTheTryOrGoesOn_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("ends the try") << false;
    QTest::newRow("goes on without the account") << true;
}

void IrcPartsTest::aFailedLoginEndsTheTryOrGoesOn()
{
    QFETCH(bool, goOn);
    IrcRegistration registration;
    NetworkSettings settings = withAccount("wrong");
    settings.goOnWithoutLogin = goOn;
    registration.begin(settings, "Host");
    QSignalSpy sent(&registration, &IrcRegistration::send);
    QSignalSpy failed(&registration, &IrcRegistration::failed);
    registration.take(line(":irc CAP * LS :sasl"));
    registration.take(line(":irc CAP Host ACK :sasl"));
    registration.take(line("AUTHENTICATE +"));
    sent.clear();
    registration.take(line(":irc 904 Host :SASL authentication failed"));
    QCOMPARE(failed.size(), goOn ? 0 : 1);
    // Ending the try, the registration is never finished: the server must not let the nick in.
    QCOMPARE(written(sent), goOn ? QByteArrayList{"CAP :END"} : QByteArrayList{});
    // And a server that lets the host in anyway without the login is caught at its welcome.
    QCOMPARE(registration.welcomed().has_value(), !goOn);
}

void IrcPartsTest::theNickIsKeptAndTakenBack()
{
    NickKeeper nicks;
    QSignalSpy sent(&nicks, &NickKeeper::send);
    QSignalSpy inUse(&nicks, &NickKeeper::nickInUse);
    nicks.reset("Host", 40);
    nicks.beginTry();
    QVERIFY(nicks.takeNumeric(433, line(":irc 433 * Host :Nickname is already in use")));
    QVERIFY(nicks.takeNumeric(433, line(":irc 433 * Host_ :Nickname is already in use")));
    QCOMPARE(written(sent), (QByteArrayList{"NICK :Host_", "NICK :Host_2"}));
    QCOMPARE(inUse.size(), 2);
    nicks.welcomed("Host_2");
    sent.clear();
    // Someone else holds the host's nick: it is asked for again, and at once when its holder
    // leaves.
    QVERIFY(QTest::qWaitFor([&] { return !sent.isEmpty(); }, 10000));
    QCOMPARE(written(sent).constFirst(), QByteArray("NICK :Host"));
    sent.clear();
    nicks.takeQuit("Ann");
    QCOMPARE(written(sent), QByteArrayList{});
    nicks.takeQuit("HOST");
    QCOMPARE(written(sent), QByteArrayList{"NICK :Host"});
    nicks.takeNick(line(":Host_2!u@h NICK :Host"));
    QCOMPARE(nicks.nick(), QByteArray("Host"));
    sent.clear();
    QTest::qWait(200);
    QCOMPARE(written(sent), QByteArrayList{});
    // A new nick the host asks for is the server's to give.
    QSignalSpy refused(&nicks, &NickKeeper::nickRefused);
    nicks.ask("Ann");
    QCOMPARE(written(sent), QByteArrayList{"NICK :Ann"});
    QVERIFY(nicks.takeNumeric(433, line(":irc 433 Host Ann :Nickname is already in use")));
    QCOMPARE(refused.size(), 1);
    QCOMPARE(nicks.wanted(), QByteArray("Host"));
}

void IrcPartsTest::aQuietLinkIsAskedAndAnUnansweredOneIsDead()
{
    LinkKeeper link;
    QSignalSpy sent(&link, &LinkKeeper::send);
    QSignalSpy dead(&link, &LinkKeeper::dead);
    link.setTiming(30, 200);
    link.opened();
    // Before the welcome a quiet server is not asked: it need not answer yet.
    QTest::qWait(150);
    QCOMPARE(sent.size(), 0);
    link.welcomed();
    QVERIFY(QTest::qWaitFor([&] { return !sent.isEmpty(); }, 10000));
    QCOMPARE(written(sent).constFirst(), QByteArray("PING :keepalive"));
    link.answered();
    QCOMPARE(dead.size(), 0);
    // Lines heard do not answer a PING: only its answer does.
    link.ping("settle-1");
    for (int i = 0; i < 10 && dead.isEmpty(); ++i) {
        link.heard();
        QTest::qWait(30);
    }
    QVERIFY(dead.wait(10000) || !dead.isEmpty());
    QCOMPARE(dead.constFirst().constFirst().toString(), u"no answer from the server for 200 ms after a PING"_s);
}

void IrcPartsTest::eachMessageIsAnsweredOnce()
{
    // With echoes a refused message is never echoed: the next echo is the next message's.
    DeliveryProof proof;
    QSignalSpy pings(&proof, &DeliveryProof::ping);
    proof.begin(true, 60000);
    for (const QByteArray target : {"Zed", "#room", "#room"}) {
        proof.messageWritten();
        proof.lineWritten(target, "to " + target, true);
    }
    QCOMPARE(proof.unsettled(), std::size_t(3));
    const auto refused = proof.refused("zed");
    QVERIFY(refused);
    QCOMPARE(refused->text, QByteArray("to Zed"));
    QCOMPARE(proof.unsettled(), std::size_t(2));
    proof.echoed("m1");
    QCOMPARE(proof.unsettled(), std::size_t(1));
    // The same echo again, by its id, is not the next message's.
    proof.echoed("m1");
    QCOMPARE(proof.unsettled(), std::size_t(1));
    proof.echoed("m2");
    QCOMPARE(proof.unsettled(), std::size_t(0));
    // An echo more than was written answers nothing.
    proof.echoed();
    QCOMPARE(proof.unsettled(), std::size_t(0));
    QCOMPARE(pings.size(), 0);
}

QTEST_GUILESS_MAIN(IrcPartsTest)
#include "tst_ircparts.moc"
