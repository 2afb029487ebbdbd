// The host logs in to an account as the chat client connects: the capabilities it asks for
// (only those it uses, and none of a server that knows no CAP), SASL PLAIN with the right
// password, a wrong one and an unknown account, EXTERNAL with a client certificate, a server
// without SASL, and a password that would cross the network in clear. Against a fake server
// of the tests' own, ngircd, and InspIRCd with Atheme services.

#include "network/IrcRegistration.h"
#include "network/NetworkRoom.h"

#include "FakeIrcServer.h"
#include "InspircdServer.h"
#include "NetworkFixture.h"
#include "NgircdServer.h"
#include "TestAuthority.h"

#include <QNetworkInterface>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

// The data tables below carry this enum as a column, and QTest stores and fetches column values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(FakeIrcServer::Capabilities)

namespace {

// The wrong-password row uses the first part of this, "horse-battery", so a check that compared
// only the beginning would let that row in and fail the test.
const QByteArray kPassword = "horse-battery-staple";

// Only the account and its password are added to the fixture's fast settings. The "50 ms" expected
// by couldNotJoin is the retry pause of those settings, so the two have to change together.
NetworkSettings loginSettings(quint16 port, const QByteArray &account, const QByteArray &password)
{
    NetworkSettings settings = NetworkFixture::fastSettings(port);
    settings.account = account;
    settings.accountPassword = password;
    return settings;
}

// Tries until the first failure is told, and says whether the host ever got into the channel.
bool failsWithoutJoining(NetworkFixture &f, const NetworkSettings &settings)
{
    // Sticky: once the channel was reached this stays true, even if the connection has moved on to
    // Reconnecting by the time the wait returns. Looking at the final state alone would miss a
    // short stay.
    bool joined = false;
    // Connected before join, so that no change of state goes unseen.
    const auto watch = QObject::connect(&f.network.connection(), &IrcConnection::stateChanged,
                                        [&](IrcConnection::State state) { joined = joined || state == IrcConnection::State::InChannel; });
    f.network.join(settings);
    const bool failed = f.waitForState(IrcConnection::State::Reconnecting);
    // The lambda holds a reference to the local flag, and the fixture outlives this call, so the
    // connection must be cut before returning.
    QObject::disconnect(watch);
    return failed && !joined;
}

QString couldNotJoin(quint16 port, const QString &reason)
{
    return u"<system>: Could not join #room on 127.0.0.1:%1: could not log in: %2; trying again in 50 ms"_s.arg(port).arg(reason);
}

} // namespace

// QTest runs each private slot as a test, and one with a _data partner once for each row. No state
// is kept in the class: every test builds the servers and the fixture it needs, so tests can run
// alone or in another order.
class IrcLoginTest : public QObject
{
    Q_OBJECT

private slots:
    void theCapabilitiesAskedFor_data();
    void theCapabilitiesAskedFor();
    void aLoginWithAPassword_data();
    void aLoginWithAPassword();
    void aLoginWithACertificate();
    void aServerWithoutSasl_data();
    void aServerWithoutSasl();
    void aPasswordStaysOffAPlainLink_data();
    void aPasswordStaysOffAPlainLink();
    void aPasswordIsNotSentInClearOffThisMachine();
};

void IrcLoginTest::theCapabilitiesAskedFor_data()
{
    QTest::addColumn<FakeIrcServer::Capabilities>("how");
    QTest::addColumn<QByteArray>("offer");
    QTest::addColumn<QByteArray>("request"); // the CAP REQ written, or none

    using Caps = FakeIrcServer::Capabilities;
    // Neither of these two servers offers anything, so no request may follow, and the host must
    // still get into the channel.
    QTest::newRow("a server that ignores CAP") << Caps::Ignored << QByteArray() << QByteArray();
    QTest::newRow("a server that knows no CAP") << Caps::Unknown << QByteArray() << QByteArray();
    QTest::newRow("CAP, nothing the client uses") << Caps::Offered << QByteArray("multi-prefix away-notify") << QByteArray();
    // multi-prefix and away-notify are dropped and the other four stay in the order of the offer.
    // The request is compared as a whole line, so the order counts as well as the names.
    QTest::newRow("CAP without SASL")
        << Caps::Offered << QByteArray("multi-prefix echo-message away-notify server-time message-tags cap-notify")
        << QByteArray("CAP REQ :echo-message server-time message-tags cap-notify");
    // The test joins without giving an account, so sasl is left out of the request although the
    // server has it.
    QTest::newRow("SASL offered to a host without an account")
        << Caps::Offered << QByteArray("sasl=PLAIN,EXTERNAL echo-message") << QByteArray("CAP REQ :echo-message");
}

void IrcLoginTest::theCapabilitiesAskedFor()
{
    QFETCH(FakeIrcServer::Capabilities, how);
    QFETCH(QByteArray, offer);
    QFETCH(QByteArray, request);
    FakeIrcServer fake;
    fake.setCapabilities(how, offer);
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    // Being in the channel means that registration is over, so the lines read below hold the whole
    // negotiation.
    QVERIFY2(f.joinOn(fake.port()), qPrintable(f.network.stateText()));

    const QByteArrayList sent = fake.received();
    // The question is put to every kind of server, also to the one that will not answer it: the
    // client cannot know beforehand.
    QVERIFY2(sent.contains("CAP LS :302"), sent.join('\n').constData());
    QByteArrayList requests;
    std::copy_if(sent.cbegin(), sent.cend(), std::back_inserter(requests),
                 [](const QByteArray &line) { return line.startsWith("CAP REQ"); });
    // The whole list is compared, so a second request fails the test just as a wrong one does. An
    // empty request column stands for no CAP REQ at all.
    QCOMPARE(requests, request.isEmpty() ? QByteArrayList() : QByteArrayList{request});
    // Only a server that took part in the negotiation is told it is over.
    QCOMPARE(sent.contains("CAP :END"), how == FakeIrcServer::Capabilities::Offered);
    // A server's "unknown command" for CAP is the answer to a question, not news for the room.
    QVERIFY2(f.log().filter(u"Unknown command"_s).isEmpty(), qPrintable(f.log().join(u'\n')));
    // What the client believes it has must match what it asked for: in the row with SASL on offer,
    // echo-message is there and server-time is not.
    for (const QByteArray name : {"echo-message", "server-time"})
        QCOMPARE(f.network.connection().hasCapability(name), request.contains(name));
}

void IrcLoginTest::aLoginWithAPassword_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("failure"); // empty: the host gets in

    QTest::newRow("the right password") << QByteArray("Host") << kPassword << QString();
    // Both refusals share this text and differ only in the account name, so the message leaves
    // open whether the password or the account was at fault.
    const QString refused = u"the network did not take the account %1 with that password: the password is wrong or the "
                            "account is unknown (SASL authentication failed)"_s;
    QTest::newRow("a wrong password") << QByteArray("Host") << QByteArray("horse-battery") << refused.arg(u"Host"_s);
    QTest::newRow("an unknown account") << QByteArray("Nobody") << kPassword << refused.arg(u"Nobody"_s);
}

void IrcLoginTest::aLoginWithAPassword()
{
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, password);
    QFETCH(QString, failure);
    InspircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // The account is "Host" in every row; the row with "Nobody" therefore logs in to a name the
    // services have never seen, with a password that is right for another account.
    QVERIFY2(server.registerAccount("Host", kPassword), qPrintable(server.error()));

    // Declared after the server and so destroyed before it: the host's connection is gone before
    // the server goes.
    NetworkFixture f;
    const NetworkSettings settings = loginSettings(server.port(), account, password);
    if (failure.isEmpty()) {
        QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
        QVERIFY2(f.log().contains(u"<system>: Logged in to the account Host"_s), qPrintable(f.log().join(u'\n')));
        QVERIFY(f.network.connection().hasCapability("sasl"));
    } else {
        // The host is never let in as someone the network does not know.
        QVERIFY2(failsWithoutJoining(f, settings), qPrintable(f.network.stateText()));
        // The connection's reason holds only the cause; the log line checked next wraps the same
        // words in the room, the address and the pause before the next try.
        QCOMPARE(f.network.connection().reason(), u"could not log in: "_s + failure);
        QVERIFY2(f.log().contains(couldNotJoin(server.port(), failure)), qPrintable(f.log().join(u'\n')));
    }
    // The search is for the password of this row, so a refused one must stay out of the log as
    // well as an accepted one.
    QVERIFY(f.log().filter(QString::fromUtf8(password)).isEmpty());
}

// The test sets neither account nor password. The name "Host" in the log can only come from the
// server, which finds the account by the fingerprint of the client's certificate.
void IrcLoginTest::aLoginWithACertificate()
{
    TestAuthority authority;
    QVERIFY2(authority.make(u"IP:127.0.0.1,DNS:localhost"_s), qPrintable(authority.error()));
    QVERIFY2(authority.makeClient(), qPrintable(authority.error()));
    InspircdServer server(authority.certificateFile(), authority.keyFile());
    QVERIFY2(server.start(), qPrintable(server.error()));
    // The fingerprint ties the client certificate to the account, so makeClient has to come first.
    QVERIFY2(server.registerAccount("Host", kPassword, authority.clientFingerprint()), qPrintable(server.error()));

    NetworkFixture f;
    NetworkSettings settings = NetworkFixture::fastSettings(server.tlsPort());
    settings.tls = true;
    // The authority was made for this test and no system store knows it; without this file the
    // server's certificate would not be accepted.
    settings.extraAuthorityFile = authority.authorityFile();
    settings.certFile = authority.clientCertificateFile();
    settings.keyFile = authority.clientKeyFile();
    QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
    QVERIFY2(f.log().contains(u"<system>: Logged in to the account Host"_s), qPrintable(f.log().join(u'\n')));
}

void IrcLoginTest::aServerWithoutSasl_data()
{
    // When this is true the `how` column is not used, as ngircd answers CAP in its own way.
    QTest::addColumn<bool>("ngircd"); // CAP without SASL; otherwise the fake, taking CAP as `how`
    QTest::addColumn<FakeIrcServer::Capabilities>("how");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QString>("reason");

    const QString noSasl = u"the server offers no login (SASL)"_s;
    const QString noCap = u"the server offers no login (it knows no capabilities)"_s;
    const QString silent = u"the server let the host in without logging in to the account"_s;
    using Caps = FakeIrcServer::Capabilities;
    // Three kinds of server, each with goOnWithoutLogin off and on, give six rows; the reason is
    // the same in both cases and only the outcome differs.
    for (const bool goOn : {false, true}) {
        const char *then = goOn ? "goes on without the account" : "the try ends";
        QTest::addRow("CAP without SASL: %s", then) << true << Caps::Offered << goOn << noSasl;
        QTest::addRow("no CAP at all: %s", then) << false << Caps::Unknown << goOn << noCap;
        // Silence gives the client nothing to judge by until the server lets it in, hence a reason
        // that speaks of being let in and not of a missing offer.
        QTest::addRow("CAP passed over in silence: %s", then) << false << Caps::Ignored << goOn << silent;
    }
}

void IrcLoginTest::aServerWithoutSasl()
{
    QFETCH(bool, ngircd);
    QFETCH(FakeIrcServer::Capabilities, how);
    QFETCH(bool, goOn);
    QFETCH(QString, reason);
    // Both servers are constructed, but only the one the row asks for is started.
    NgircdServer real;
    FakeIrcServer fake;
    quint16 port = 0;
    if (ngircd) {
        QVERIFY2(real.start(), qPrintable(real.error()));
        port = real.port();
    } else {
        fake.setCapabilities(how);
        QVERIFY2(fake.start(), qPrintable(fake.error()));
        port = fake.port();
    }
    NetworkFixture f;
    NetworkSettings settings = loginSettings(port, "Host", kPassword);
    // This switch decides the outcome: on, the host joins and the log tells why there was no
    // login; off, the try ends before the channel and is repeated later.
    settings.goOnWithoutLogin = goOn;
    if (goOn) {
        QVERIFY2(f.joinWith(settings), qPrintable(f.network.stateText()));
        QVERIFY2(f.log().contains(u"<system>: Could not log in to the account, going on without it: "_s + reason),
                 qPrintable(f.log().join(u'\n')));
    } else {
        QVERIFY2(failsWithoutJoining(f, settings), qPrintable(f.network.stateText()));
        QVERIFY2(f.log().contains(couldNotJoin(port, reason)), qPrintable(f.log().join(u'\n')));
    }
    // No password went to a server that offered no login.
    if (!ngircd)
        QVERIFY(std::none_of(fake.received().cbegin(), fake.received().cend(),
                             [](const QByteArray &line) { return line.startsWith("AUTHENTICATE"); }));
}

void IrcLoginTest::aPasswordStaysOffAPlainLink_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<bool>("refused");
    // Of the four rows only this one is refused: the password would have to leave the machine, the
    // link is not encrypted, and no certificate takes the password's place.
    QTest::newRow("plain, to another machine") << false << false << false << true;
    QTest::newRow("plain, to this machine") << false << true << false << false;
    QTest::newRow("TLS, to another machine") << true << false << false << false;
    QTest::newRow("a certificate sends no password") << true << false << true << false;
}

// Asks the rule directly, with no server and no connection; the port is only there to fill the
// settings.
void IrcLoginTest::aPasswordStaysOffAPlainLink()
{
    QFETCH(bool, encrypted);
    QFETCH(bool, loopback);
    QFETCH(bool, certificate);
    QFETCH(bool, refused);
    NetworkSettings settings = loginSettings(6667, "Host", kPassword);
    if (certificate)
        settings.certFile = u"host.pem"_s;
    QCOMPARE(IrcRegistration::refusal(settings, encrypted, loopback).has_value(), refused);
    // Without an account there is nothing to keep off the link.
    settings.account.clear();
    // Cleared too, so that in the certificate row the missing account is what makes the answer "no
    // refusal", and not the certificate.
    settings.certFile.clear();
    QVERIFY(!IrcRegistration::refusal(settings, encrypted, loopback));
}

void IrcLoginTest::aPasswordIsNotSentInClearOffThisMachine()
{
    // The link to this machine's own address on its network, not loopback: as far as the
    // chat client can tell, another machine.
    QString address;
    // There is no break, so with several fitting addresses the last one is used; any of them will
    // do.
    for (const QHostAddress &candidate : QNetworkInterface::allAddresses()) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol && !candidate.isLoopback())
            address = candidate.toString();
    }
    if (address.isEmpty())
        QSKIP("this machine has no address but loopback");
    FakeIrcServer fake;
    // The link comes in on the address found above, so a server listening on loopback alone would
    // never see it, and the empty list at the end would prove nothing.
    fake.setEverywhere(true);
    QVERIFY2(fake.start(), qPrintable(fake.error()));
    NetworkFixture f;
    NetworkSettings settings = loginSettings(fake.port(), "Host", kPassword);
    settings.host = address;
    QVERIFY2(failsWithoutJoining(f, settings), qPrintable(f.network.stateText()));
    QCOMPARE(f.network.connection().reason(),
             u"could not log in: the account's password would cross the network unencrypted: use TLS"_s);
    // Not a word was written: no password, no nick.
    QVERIFY2(fake.received().isEmpty(), fake.received().join('\n').constData());
}

// Runs the tests under a QCoreApplication: sockets and timers need its event loop, but no display
// is needed. Because the class is declared in this source file, its moc output is included right
// after.
QTEST_GUILESS_MAIN(IrcLoginTest)
#include "irc_login.moc"
