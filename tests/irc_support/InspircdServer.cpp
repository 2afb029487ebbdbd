/*
 * Runs two real daemons, inspircd and atheme-services, as child processes on loopback. start()
 * finds both programs, picks the ports, writes the configurations into a temporary folder, brings
 * up the ircd and then the services, and succeeds only once the services report their link. Both
 * configurations are built from the same names, port and link password, because the link needs the
 * two sides to agree. registerAccount() talks to NickServ as an ordinary user through an
 * IrcPlayer, so it needs a successful start() before it. Failures pass through fail(), which keeps
 * the reason for error().
 */
#include "InspircdServer.h"

#include "IrcPlayer.h"
#include "NgircdServer.h"
#include "support/WaitLimits.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace {

const QByteArray kServerName = QByteArrayLiteral("irc.brimlow.test");
// The ircd's link, uline and sasl entries and the services' own serverinfo all use this name, so
// it has to stay one constant.
const QByteArray kServicesName = QByteArrayLiteral("services.brimlow.test");
// Between the two of them only, on loopback.
const QByteArray kLinkPassword = QByteArrayLiteral("brimlow-test-link");
// start() takes this text in the services' output as the sign that the link is up, so it must
// match what Atheme prints.
const QByteArray kLinked = QByteArrayLiteral("finished synching with uplink");

QString program(const QString &name)
{
    // Given a list of folders, findExecutable() searches those and not PATH, which for an ordinary
    // user often lacks /usr/sbin.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed on return, so its text is out before a
    // daemon is started to read it.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

InspircdServer::InspircdServer(QString certFile, QString keyFile)
    : certFile_(std::move(certFile)), keyFile_(std::move(keyFile))
{
    // Errors and progress arrive in one stream, so a single readAll() serves both the start-up
    // checks and the failure messages.
    ircd_.setProcessChannelMode(QProcess::MergedChannels);
    services_.setProcessChannelMode(QProcess::MergedChannels);
}

InspircdServer::~InspircdServer()
{
    kill();
}

bool InspircdServer::start()
{
    // Both programs are looked up before anything is started, so a missing one leaves no process
    // behind.
    const QString ircd = program(QStringLiteral("inspircd"));
    const QString services = program(QStringLiteral("atheme-services"));
    if (ircd.isEmpty())
        return fail(QStringLiteral("inspircd is missing: install the Debian package inspircd (scripts/install-deps.sh does)"));
    if (services.isEmpty())
        return fail(QStringLiteral("atheme-services is missing: install the Debian package atheme-services "
                                   "(scripts/install-deps.sh does)"));
    port_ = freeLoopbackPort();
    linkPort_ = freeLoopbackPort();
    if (!certFile_.isEmpty())
        tlsPort_ = freeLoopbackPort();
    // freeLoopbackPort() closes its probe before it returns, so two calls may give the same
    // number, and two listeners cannot share one. 0 means that no port was found; without a
    // certificate tlsPort_ stays 0 and is not checked.
    if (port_ == 0 || linkPort_ == 0 || linkPort_ == port_ || (!certFile_.isEmpty() && (tlsPort_ == 0 || tlsPort_ == port_ || tlsPort_ == linkPort_)))
        return fail(QStringLiteral("no free ports on 127.0.0.1"));
    // The ports are written into both files, so they have to be chosen first.
    if (!writeConfigs())
        return false;

    // Without --nofork the daemon would detach, and the state, output and kill() of ircd_ would no
    // longer concern the running server.
    QStringList ircdArguments{QStringLiteral("--config"), folder_.filePath(QStringLiteral("inspircd.conf")),
                              QStringLiteral("--nofork"), QStringLiteral("--nopid")};
    // It refuses root unless told; as another user it needs nothing more.
    if (::geteuid() == 0)
        ircdArguments << QStringLiteral("--runasroot");
    ircd_.start(ircd, ircdArguments);
    if (!ircd_.waitForStarted(kPatientMs))
        return fail(QStringLiteral("inspircd did not start: ") + ircd_.errorString());
    // An exit ends the wait as well, so a bad configuration is reported at once instead of after
    // the full time. That is why the state is checked again behind it.
    if (!QTest::qWaitFor([&] { return ircd_.state() != QProcess::Running || ircd_.readAll().contains("is now running"); },
                         kPatientMs)
        || ircd_.state() != QProcess::Running)
        return fail(QStringLiteral("inspircd did not come up: ") + QString::fromLocal8Bit(ircd_.readAll()));

    // -n keeps Atheme in the foreground as our child. Its data folder, log and pid file are
    // pointed into folder_, where writeConfigs() has already made the services subfolder.
    services_.start(services, {QStringLiteral("-n"), QStringLiteral("-c"), folder_.filePath(QStringLiteral("atheme.conf")),
                               QStringLiteral("-D"), folder_.filePath(QStringLiteral("services")), QStringLiteral("-l"),
                               folder_.filePath(QStringLiteral("atheme.log")), QStringLiteral("-p"),
                               folder_.filePath(QStringLiteral("atheme.pid"))});
    if (!services_.waitForStarted(kPatientMs))
        return fail(QStringLiteral("atheme-services did not start: ") + services_.errorString());
    QByteArray said;
    if (!QTest::qWaitFor(
            [&] {
                // readAll() hands out each byte once, so the output is gathered: the text looked
                // for may arrive in pieces, and a failure message shows everything said.
                said += services_.readAll();
                return services_.state() != QProcess::Running || said.contains(kLinked);
            },
            kPatientMs)
        || !said.contains(kLinked))
        return fail(QStringLiteral("the services did not link to inspircd: ") + QString::fromLocal8Bit(said));
    return true;
}

void InspircdServer::kill()
{
    // The reverse of the starting order, so the services do not see their uplink vanish and try to
    // link again.
    for (QProcess *process : {&services_, &ircd_}) {
        // Makes kill() harmless before start() and when called twice, as happens when a test kills
        // the server and the destructor follows.
        if (process->state() == QProcess::NotRunning)
            continue;
        process->kill();
        process->waitForFinished(5000);
    }
}

bool InspircdServer::registerAccount(const QByteArray &name, const QByteArray &password, const QByteArray &fingerprint)
{
    // REGISTER carries no account name: NickServ registers the nick that sends it, so the player
    // has to bear the account's name.
    IrcPlayer owner(name, port_);
    // The channel itself does not matter; join() is used because it returns only when the server
    // has fully let the player in.
    if (!owner.join(QByteArrayLiteral("#accounts")))
        return fail(owner.error());
    owner.message("NickServ", "REGISTER " + password + ' ' + name.toLower() + "@brimlow.test");
    if (!owner.waitForLine([&](const QByteArray &line) { return line.contains(" is now registered to "); }))
        return fail(QStringLiteral("the services did not register %1").arg(QString::fromUtf8(name)));
    if (!fingerprint.isEmpty()) {
        owner.message("NickServ", "CERT ADD " + fingerprint);
        // The confirmation is recognised by the fingerprint it repeats, whatever its wording.
        if (!owner.waitForLine([&](const QByteArray &line) { return line.contains("NOTICE") && line.contains(fingerprint); }))
            return fail(QStringLiteral("the services did not take the certificate for %1").arg(QString::fromUtf8(name)));
    }
    // Waiting for the link to close frees the nick for the client under test, which may want to
    // take it next.
    if (!owner.quit("registered"))
        return fail(QStringLiteral("the server did not let %1 go").arg(QString::fromUtf8(name)));
    return true;
}

bool InspircdServer::writeConfigs()
{
    if (!folder_.isValid())
        return fail(QStringLiteral("no folder for the server's configuration"));
    const QByteArray folder = folder_.path().toUtf8();
    if (!QDir().mkpath(folder_.filePath(QStringLiteral("services"))))
        return fail(QStringLiteral("cannot make the services' folder in ") + folder_.path());
    QByteArray ircd;
    ircd += "<server name=\"" + kServerName + "\" description=\"Brimlow tests\" network=\"BrimlowTest\" id=\"0AA\">\n";
    ircd += "<admin name=\"tests\" nick=\"tests\" email=\"nobody@brimlow.test\">\n";
    ircd += "<bind address=\"127.0.0.1\" port=\"" + QByteArray::number(port_) + "\" type=\"clients\">\n";
    // A bind serves either clients or servers, so the services need a port of their own.
    ircd += "<bind address=\"127.0.0.1\" port=\"" + QByteArray::number(linkPort_) + "\" type=\"servers\">\n";
    if (!certFile_.isEmpty()) {
        ircd += "<module name=\"ssl_gnutls\">\n";
        // Certificates are hashed with SHA-256, so a fingerprint given to registerAccount() must
        // be of that kind for a certificate login to match.
        ircd += "<sslprofile name=\"Clients\" provider=\"gnutls\" certfile=\"" + certFile_.toUtf8() + "\" keyfile=\"" +
                keyFile_.toUtf8() + "\" requestclientcert=\"yes\" hash=\"sha256\" dhfile=\"\">\n";
        ircd += "<bind address=\"127.0.0.1\" port=\"" + QByteArray::number(tlsPort_) +
                "\" type=\"clients\" sslprofile=\"Clients\">\n";
        ircd += "<module name=\"sslinfo\">\n";
    }
    // No penalty for a test's fast lines, no look-ups of names or users.
    ircd += "<connect allow=\"*\" timeout=\"60\" pingfreq=\"120\" sendq=\"262144\" recvq=\"8192\" threshold=\"1000\" "
            "commandrate=\"100000\" fakelag=\"off\" localmax=\"1000\" globalmax=\"1000\" resolvehostnames=\"no\" "
            "useident=\"no\" limit=\"5000\">\n";
    ircd += "<dns server=\"127.0.0.1\" timeout=\"1\">\n";
    ircd += "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" target=\"" + folder + "/inspircd.log\">\n";
    ircd += "<security hidesplits=\"no\">\n<options>\n";
    // This module implements links between servers; the servers port and the link entry below
    // depend on it.
    ircd += "<module name=\"spanningtree\">\n";
    // Both directions use one password because the uplink block for Atheme names just one.
    ircd += "<link name=\"" + kServicesName + "\" ipaddr=\"127.0.0.1\" port=\"" + QByteArray::number(linkPort_) +
            "\" allowmask=\"127.0.0.0/8\" sendpass=\"" + kLinkPassword + "\" recvpass=\"" + kLinkPassword + "\">\n";
    // A U-lined server is exempt from the usual permission checks, which the services need in
    // order to act on users.
    ircd += "<uline server=\"" + kServicesName + "\" silent=\"yes\">\n";
    // sasl passes logins on to the services and services_account records the resulting account;
    // the ircv3 modules supply capabilities that are negotiated through cap.
    for (const char *module : {"services_account", "svshold", "sasl", "cap", "ircv3", "ircv3_capnotify", "ircv3_echomessage",
                               "ircv3_servertime", "ircv3_msgid", "ircv3_ctctags", "chanhistory"})
        ircd += QByteArray("<module name=\"") + module + "\">\n";
    // A password over plain text is the chat client's to refuse, for a server off this machine.
    ircd += "<sasl target=\"" + kServicesName + "\" requiressl=\"no\">\n";
    // A channel keeps history only after its H mode is set, and 50 is the most lines it may ask
    // for, as in "+H 50:1d".
    ircd += "<chanhistory maxlines=\"50\" notice=\"no\" bots=\"yes\">\n";

    QByteArray services;
    // protocol/inspircd has to suit the ircd above. nickserv/cert provides the CERT ADD that
    // registerAccount() sends, and the two last modules are the login methods offered: password
    // and certificate.
    for (const char *module : {"protocol/inspircd", "backend/opensex", "crypto/pbkdf2v2", "nickserv/main", "nickserv/register",
                               "nickserv/identify", "nickserv/cert", "saslserv/main", "saslserv/plain", "saslserv/external"})
        services += QByteArray("loadmodule \"modules/") + module + "\";\n";
    // The numeric must differ from the ircd's id, "0AA". With auth = none an account is usable as
    // soon as it is registered, so no mail has to be sent.
    services += "serverinfo {\n name = \"" + kServicesName + "\";\n desc = \"Brimlow tests' services\";\n numeric = \"00B\";\n"
                " recontime = 1;\n netname = \"BrimlowTest\";\n hidehostsuffix = \"users.brimlow.test\";\n"
                " adminname = \"tests\";\n adminemail = \"nobody@brimlow.test\";\n registeremail = \"nobody@brimlow.test\";\n"
                " mta = \"/bin/false\";\n loglevel = { error; info; admin; network; };\n maxlogins = 5;\n maxusers = 50;\n"
                " mdlimit = 30;\n emaillimit = 10;\n emailtime = 300;\n auth = none;\n casemapping = rfc1459;\n};\n";
    // The block's name must be the ircd's server name, and the port its servers port, not the
    // clients' one.
    services += "uplink \"" + kServerName + "\" {\n host = \"127.0.0.1\";\n password = \"" + kLinkPassword +
                "\";\n port = " + QByteArray::number(linkPort_) + ";\n};\n";
    services += "nickserv {\n nick = \"NickServ\";\n user = \"NickServ\";\n host = \"" + kServicesName +
                "\";\n real = \"Nickname Services\";\n maxnicks = 5;\n expire = 30;\n};\n";
    services += "saslserv {\n nick = \"SaslServ\";\n user = \"SaslServ\";\n host = \"" + kServicesName +
                "\";\n real = \"SASL Authentication Agent\";\n};\n";
    // Tests register accounts and log in as fast as they run.
    services += "general {\n flood_msgs = 0;\n flood_time = 10;\n ratelimit_uses = 0;\n ratelimit_period = 60;\n"
                " commit_interval = 5;\n};\n";
    if (!write(folder_.filePath(QStringLiteral("inspircd.conf")), ircd) ||
        !write(folder_.filePath(QStringLiteral("atheme.conf")), services))
        return fail(QStringLiteral("cannot write the servers' configurations in ") + folder_.path());
    return true;
}

bool InspircdServer::fail(const QString &why)
{
    // Returns false in every case, so a caller can record the reason and give up in one statement.
    error_ = why;
    return false;
}
