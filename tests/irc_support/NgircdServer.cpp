/*
 * Runs a real ngircd on loopback as a child process. The first start() picks the ports and writes
 * the configuration into a temporary folder; each start() then launches the program and tries its
 * ports until they take connections. Ports and configuration outlive kill(), so a later start()
 * brings the server back at the same address. freeLoopbackPort() also serves other test servers.
 */
#include "NgircdServer.h"
#include "support/WaitLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

constexpr int kStartTimeoutMs = kPatientMs;
constexpr int kLookEveryMs = 50;
const QString kServerName = QStringLiteral("irc.brimlow.test");

bool listening(quint16 port)
{
    // A real connection is the test, closed again at once. It blocks for up to 500 ms without
    // running the event loop.
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    const bool up = probe.waitForConnected(500);
    probe.abort();
    return up;
}

} // namespace

quint16 freeLoopbackPort()
{
    QTcpServer server;
    // The system picks the port. The listener closes on return, which leaves the port free for the
    // daemon to bind.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

NgircdServer::NgircdServer() : NgircdServer(Options{})
{
}

NgircdServer::NgircdServer(Options options) : options_(std::move(options))
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

NgircdServer::~NgircdServer()
{
    kill();
}

bool NgircdServer::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ngircd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (program.isEmpty())
        return fail(QStringLiteral("ngircd is missing: install the Debian package ngircd (scripts/install-deps.sh does)"));
    // A port already chosen means a restart: clients that know the old address must find the
    // server there again.
    if (port_ == 0) {
        port_ = freeLoopbackPort();
        if (!options_.certFile.isEmpty())
            tlsPort_ = freeLoopbackPort();
        if (port_ == 0 || (!options_.certFile.isEmpty() && (tlsPort_ == 0 || tlsPort_ == port_)))
            return fail(QStringLiteral("no free port on 127.0.0.1"));
        if (!writeConfig())
            return false;
    }
    // Without --nodaemon the server would detach, and process_ could neither watch nor kill it.
    process_.start(program, {QStringLiteral("--nodaemon"), QStringLiteral("--config"), config_});
    if (!process_.waitForStarted(kStartTimeoutMs))
        return fail(QStringLiteral("ngircd did not start: ") + process_.errorString());
    QElapsedTimer waited;
    waited.start();
    // A started process may not be listening yet, so its ports are tried, with a pause of 50 ms
    // between looks. An exit ends the loop early; tlsPort_ is 0 when no certificate was given.
    while (!listening(port_) || (tlsPort_ != 0 && !listening(tlsPort_))) {
        if (process_.state() != QProcess::Running || waited.elapsed() > kStartTimeoutMs)
            return fail(QStringLiteral("ngircd did not take connections on port %1: %2")
                            .arg(port_)
                            .arg(QString::fromLocal8Bit(process_.readAll())));
        QTest::qWait(kLookEveryMs);
    }
    return true;
}

void NgircdServer::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Waits for the process to be gone, so its ports are released before a following start().
    process_.waitForFinished(5000);
}

bool NgircdServer::writeConfig()
{
    if (!folder_.isValid())
        return fail(QStringLiteral("no folder for the server's configuration"));
    // ngircd started as root goes on as "nobody", which must still read its files.
    QFile::setPermissions(folder_.path(), QFile::permissions(folder_.path()) | QFile::ReadOther | QFile::ExeOther);
    config_ = folder_.filePath(QStringLiteral("ngircd.conf"));
    QByteArray text;
    text += "[Global]\n";
    text += "Name = " + kServerName.toUtf8() + "\n";
    text += "Info = Brimlow tests\n";
    text += "AdminInfo1 = Brimlow tests\nAdminInfo2 = Loopback only\nAdminEMail = nobody@brimlow.test\n";
    text += "Listen = 127.0.0.1\n";
    text += "Ports = " + QByteArray::number(port_) + "\n";
    text += "MotdPhrase = \"Brimlow tests\"\n";
    text += "PidFile = " + folder_.filePath(QStringLiteral("ngircd.pid")).toUtf8() + "\n";
    if (!options_.password.isEmpty())
        text += "Password = " + options_.password + "\n";
    text += "[Limits]\n";
    // Tests send lines as fast as the chat client is told to: no penalty time for it.
    if (!options_.floodPenalties)
        text += "MaxPenaltyTime = 0\n";
    // Left out when not set, so that ngircd's own limit applies.
    if (options_.connectionsPerAddress)
        text += "MaxConnectionsIP = " + QByteArray::number(*options_.connectionsPerAddress) + "\n";
    text += "MaxNickLength = 30\n";
    text += "[Options]\n";
    text += "DNS = no\nIdent = no\nPAM = no\n";
    if (!options_.certFile.isEmpty()) {
        text += "[SSL]\n";
        text += "CertFile = " + options_.certFile.toUtf8() + "\n";
        text += "KeyFile = " + options_.keyFile.toUtf8() + "\n";
        // Ports named in this section speak TLS, while the one under [Global] stays plain.
        text += "Ports = " + QByteArray::number(tlsPort_) + "\n";
    }
    QFile file(config_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return fail(QStringLiteral("cannot write ") + config_);
    // Closing writes out what is still buffered, so the file is complete before start() launches
    // the server.
    file.close();
    file.setPermissions(file.permissions() | QFile::ReadOther);
    return true;
}

bool NgircdServer::fail(const QString &why)
{
    error_ = why;
    return false;
}
