// The chatclient program started with the network options joins the channel at start: plain,
// over TLS with the tests' own authority, and with the server's password from a file.

#include "IrcPlayer.h"
#include "NgircdServer.h"
#include "TestAuthority.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

// Runs the built program as a separate process and judges it from outside, by what another player
// in the channel sees. Each row sets up a server, puts Ann in the channel, builds the matching
// arguments and starts the program. Ann has to be there first, because the server tells a JOIN
// only to those already in the channel.
class IrcProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void joinsAtStart_data();
    void joinsAtStart();
};

void IrcProgramTest::joinsAtStart_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("plain") << false << QByteArray();
    QTest::newRow("tls with an authority of its own") << true << QByteArray();
    QTest::newRow("server password from a file") << false << QByteArray("op3n-Sesame");
}

void IrcProgramTest::joinsAtStart()
{
    QFETCH(bool, tls);
    QFETCH(QByteArray, password);
    TestAuthority authority;
    NgircdServer::Options options;
    if (tls) {
        QVERIFY2(authority.make(u"IP:127.0.0.1,DNS:localhost"_s), qPrintable(authority.error()));
        options.certFile = authority.certificateFile();
        options.keyFile = authority.keyFile();
    }
    options.password = password;
    NgircdServer server(options);
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer ann("Ann", server.port());
    if (!password.isEmpty())
        ann.setPassword(password);
    QVERIFY2(ann.join("#room"), qPrintable(ann.error()));

    // The server has separate ports for plain and TLS connections. Ann uses the plain one in every
    // row; only the program changes.
    QStringList arguments{u"--irc"_s, u"127.0.0.1:%1"_s.arg(tls ? server.tlsPort() : server.port()),
                          u"--nick"_s, u"Host"_s, u"--channel"_s, u"#room"_s};
    if (tls)
        arguments << u"--tls"_s << u"--tls-ca"_s << authority.authorityFile();
    // Declared outside the if, so the folder and the password file last until the program has
    // ended.
    QTemporaryDir folder;
    if (!password.isEmpty()) {
        const QString path = folder.filePath(u"password"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(password + '\n');
        file.close();
        arguments << u"--password-file"_s << path;
    }
    QProcess chatClient;
    chatClient.setProcessChannelMode(QProcess::ForwardedChannels);
    chatClient.start(QStringLiteral(CHATCLIENT_BINARY), arguments);
    QVERIFY(chatClient.waitForStarted(10000));
    // The result is kept and checked last: a failing QVERIFY returns at once, which would skip the
    // orderly end of the program below.
    const bool joined = ann.waitForLine(
        [](const QByteArray &line) { return line.startsWith(":Host!") && line.contains(" JOIN "); }, 15000);
    chatClient.terminate();
    QVERIFY(chatClient.waitForFinished(10000));
    QVERIFY2(joined, "the chat client did not join the channel at start");
}

// The program has its own process, so the test itself needs no GUI application.
QTEST_GUILESS_MAIN(IrcProgramTest)
#include "irc_program.moc"
