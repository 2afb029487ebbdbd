// The network room's box in the chat client's window: what it asks for, Connect and
// Disconnect, and the state it shows, against the test's own IRC server.

#include "chatwindow/ChatClientWindow.h"
#include "chatwindow/NetworkBox.h"
#include "network/NetworkRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"
#include "support/WaitLimits.h"
#include "text/BusInterface.h"

#include "InspircdServer.h"
#include "IrcPlayer.h"
#include "NgircdServer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Works the network box of a ChatClientWindow against IRC servers started by the tests, and
// compares its state text with the room's log and with what other players on the server receive.
// WindowFixture joins a NetworkRoom to the same room and service the window uses, so a line said
// by the program can be followed into the log and on to the channel. Connecting runs over sockets
// and ends after the click has returned, so tests wait for the state text before they go on. A
// test that uses a server starts it before it connects, because the port comes from the server,
// and declares it before the fixture so that the window is gone first at the end.
struct WindowFixture
{
    explicit WindowFixture(const NetworkSettings &defaults = {})
    {
        service.connectProgram(QStringLiteral("brimlow"));
        window = std::make_unique<ChatClientWindow>(room, service, faults);
        window->addNetworkRoom(network, defaults);
        window->show();
        // The pointer is taken from the window once the network room has been added, and the
        // fixture never deletes it.
        box = window->networkBox;
    }
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    bool waitForStateText(const QString &start)
    {
        // Only the start of the text is compared, so a test can wait for "In #room" without
        // spelling out the port and the nick. The event loop runs meanwhile; false means the time
        // ran out, and callers then print the text that was there.
        return QTest::qWaitFor([&] { return box->state->text().startsWith(start); }, kPatientMs);
    }
    // Fills the box for the test's server and clicks Connect.
    void connectTo(quint16 port)
    {
        typeInto(box->server, QStringLiteral("127.0.0.1"));
        box->port->setValue(port);
        typeInto(box->nick, QStringLiteral("Host"));
        typeInto(box->channel, QStringLiteral("#room"));
        // The click only starts the connection. Callers still have to wait for the state text
        // before relying on the room.
        QTest::mouseClick(box->connectButton, Qt::LeftButton);
    }
    QStringList log() const
    {
        QStringList lines;
        // Bytes are turned into text as Latin-1, one character for each byte, so no byte in a line
        // is lost or merged.
        for (const QByteArray &line : room.lines())
            lines << QString::fromLatin1(line);
        return lines;
    }
    QString say(const QByteArray &text)
    {
        // Speaks as the connected program and returns its statuses joined by commas: "0" when the
        // line was taken, "10" when the program is asked to register again.
        return service.communicate(QStringLiteral("brimlow"), BusInterface::kSayInRoom, "Orvick", text).statuses.join(u',');
    }

    // Each object is declared after those it is built from, so destruction in reverse takes the
    // window first, then the network, and the plain room last.
    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    NetworkRoom network{room, service};
    std::unique_ptr<ChatClientWindow> window;
    NetworkBox *box = nullptr;
};

} // namespace

// Tests that need a channel start a server of their own and get its port from it, so no fixed port
// is assumed and no state passes between them.
class IrcWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsComeFromTheCommandLine();
    void connectNeedsServerNickAndChannel_data();
    void connectNeedsServerNickAndChannel();
    void connectAndDisconnect();
    void theHostLogsInToTheAccount();
    void aRoomThatCannotBeReachedShowsWhy();
    void theHostsFieldFollowsTheNick_data();
    void theHostsFieldFollowsTheNick();
    void linesWaitingForThePaceAreShown();
    void reconnectNowDuringThePause();
};

void IrcWindowTest::fieldsComeFromTheCommandLine()
{
    NetworkSettings defaults;
    defaults.host = u"irc.example.net"_s;
    defaults.port = 6697;
    defaults.tls = true;
    defaults.nick = "Host";
    defaults.channel = "#room";
    defaults.password = "hidden";
    defaults.account = "HostAccount";
    defaults.accountPassword = "also hidden";
    defaults.goOnWithoutLogin = true;
    // The settings only fill in the fields. The checks below still find the practice room, since
    // nothing connects before the button is clicked.
    WindowFixture f(defaults);
    QCOMPARE(f.box->server->text(), u"irc.example.net"_s);
    QCOMPARE(f.box->port->value(), 6697);
    QVERIFY(f.box->tls->isChecked());
    QCOMPARE(f.box->nick->text(), u"Host"_s);
    QCOMPARE(f.box->channel->text(), u"#room"_s);
    // The password fields are checked for how they show their text: a password given at the start
    // must not be readable in the window.
    QCOMPARE(f.box->password->echoMode(), QLineEdit::Password);
    QCOMPARE(f.box->account->text(), u"HostAccount"_s);
    QCOMPARE(f.box->accountPassword->echoMode(), QLineEdit::Password);
    QVERIFY(f.box->loginOptional->isChecked());
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
    QVERIFY(f.window->playerBox->isEnabled());
    QVERIFY(!f.box->disconnectButton->isEnabled());

    // The usual port follows the TLS box, unless a port of one's own was chosen.
    f.box->tls->setChecked(false);
    // The port was 6697, the usual one with TLS, so taking the check away moves it to 6667. The
    // 7000 set next is neither of the two, so checking TLS again must leave it alone.
    QCOMPARE(f.box->port->value(), 6667);
    f.box->port->setValue(7000);
    f.box->tls->setChecked(true);
    QCOMPARE(f.box->port->value(), 7000);
}

void IrcWindowTest::connectNeedsServerNickAndChannel_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("accountPassword");
    QTest::addColumn<bool>("enabled");
    const QString host = u"irc.example.net"_s;
    QTest::newRow("all there") << host << u"Host"_s << u"#room"_s << u""_s << u""_s << true;
    QTest::newRow("no server") << u""_s << u"Host"_s << u"#room"_s << u""_s << u""_s << false;
    QTest::newRow("no nick") << host << u""_s << u"#room"_s << u""_s << u""_s << false;
    // IRC separates the parts of a command with blanks, so a nick or a channel containing one
    // could not be sent as a single name.
    QTest::newRow("nick with a blank") << host << u"The Host"_s << u"#room"_s << u""_s << u""_s << false;
    QTest::newRow("no channel") << host << u"Host"_s << u""_s << u""_s << u""_s << false;
    QTest::newRow("channel with a blank") << host << u"Host"_s << u"#the room"_s << u""_s << u""_s << false;
    // Account and password are both empty in the first row and both filled here, and either is
    // fine. It is the account without its password that blocks Connect.
    QTest::newRow("an account and its password") << host << u"Host"_s << u"#room"_s << u"Host"_s << u"pw"_s << true;
    // Without a client certificate an account cannot log in with no password.
    QTest::newRow("an account without a password") << host << u"Host"_s << u"#room"_s << u"Host"_s << u""_s << false;
    QTest::newRow("an account with a blank") << host << u"Host"_s << u"#room"_s << u"The Host"_s << u"pw"_s << false;
}

void IrcWindowTest::connectNeedsServerNickAndChannel()
{
    QFETCH(QString, server);
    QFETCH(QString, nick);
    QFETCH(QString, channel);
    WindowFixture f;
    // All five fields are typed into, empty ones included, so the button is judged after the last
    // change and has to follow each field.
    WindowFixture::typeInto(f.box->server, server);
    WindowFixture::typeInto(f.box->nick, nick);
    WindowFixture::typeInto(f.box->channel, channel);
    QFETCH(QString, account);
    QFETCH(QString, accountPassword);
    WindowFixture::typeInto(f.box->account, account);
    WindowFixture::typeInto(f.box->accountPassword, accountPassword);
    // QTEST compares with the row's "enabled" column directly, so that column needs no fetching.
    QTEST(f.box->connectButton->isEnabled(), "enabled");
}

void IrcWindowTest::theHostLogsInToTheAccount()
{
    const QByteArray password = "correct-horse";
    InspircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // The account has to exist before the host connects, or there would be nothing to log in to.
    QVERIFY2(server.registerAccount("Host", password), qPrintable(server.error()));
    WindowFixture f;
    WindowFixture::typeInto(f.box->account, u"Host"_s);
    WindowFixture::typeInto(f.box->accountPassword, QString::fromUtf8(password));
    f.connectTo(server.port());
    QVERIFY2(f.waitForStateText(u"In #room"_s), qPrintable(f.box->state->text()));
    // Being in the room is not enough, as the account could have been passed over. This line shows
    // that the login itself went through.
    QVERIFY2(f.log().contains(u"<system>: Logged in to the account Host"_s), qPrintable(f.log().join(u'\n')));
    // The filter keeps the log lines that contain the password, and there must be none.
    QVERIFY(f.log().filter(QString::fromUtf8(password)).isEmpty());
    // The account fields are locked while connected, as the login they describe has already been
    // made.
    QVERIFY(!f.box->account->isEnabled());
    QVERIFY(!f.box->accountPassword->isEnabled());
}

void IrcWindowTest::connectAndDisconnect()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    WindowFixture f;
    // The fields are filled one by one here, because connectTo would type the channel with its
    // "#".
    WindowFixture::typeInto(f.box->server, u"127.0.0.1"_s);
    f.box->port->setValue(server.port());
    WindowFixture::typeInto(f.box->nick, u"Hostess"_s);
    // A channel typed without its "#" gets one.
    WindowFixture::typeInto(f.box->channel, u"room"_s);
    QTest::mouseClick(f.box->connectButton, Qt::LeftButton);
    // The full text is awaited, port and nick included, which also shows that "room" was joined as
    // "#room".
    QVERIFY2(f.waitForStateText(u"In #room on 127.0.0.1:%1 as Hostess"_s.arg(server.port())), qPrintable(f.box->state->text()));
    QVERIFY(!f.window->playerBox->isEnabled());
    // The players are the channel's, and the faults are the practice room's.
    QVERIFY(!f.window->playerBox->isVisible());
    QVERIFY(!f.window->faultBox->isVisible());
    QVERIFY(!f.box->connectButton->isEnabled());
    QVERIFY(!f.box->server->isEnabled());
    // The nick taken on the network becomes the room's host name, so the log names the host as the
    // channel does.
    QCOMPARE(f.room.hostName(), QByteArray("Hostess"));

    // A second player in the channel is needed to see the host leave, because the server tells a
    // QUIT only to those who share a channel.
    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join("#room"), qPrintable(ann.error()));
    QTest::mouseClick(f.box->disconnectButton, Qt::LeftButton);
    // The box returns to the practice room at once, without waiting for the server.
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
    // The server puts the sender's nick and a "!" at the start of the line, so this is the host's
    // own QUIT. It proves that the server was told and that the window did not merely change its
    // text.
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Hostess!") && line.contains(" QUIT "); }));
    QVERIFY(f.window->playerBox->isEnabled());
    QVERIFY(f.window->playerBox->isVisible());
    QVERIFY(f.window->faultBox->isVisible());
    QVERIFY(f.box->connectButton->isEnabled());
    QVERIFY(f.box->server->isEnabled());
}

void IrcWindowTest::aRoomThatCannotBeReachedShowsWhy()
{
    WindowFixture f;
    // Nothing listens on this port, so the connection is refused at once and no time limit has to
    // run out.
    const quint16 closed = freeLoopbackPort();
    WindowFixture::typeInto(f.box->server, u"127.0.0.1"_s);
    f.box->port->setValue(closed);
    WindowFixture::typeInto(f.box->nick, u"Host"_s);
    WindowFixture::typeInto(f.box->channel, u"#room"_s);
    QTest::mouseClick(f.box->connectButton, Qt::LeftButton);
    QVERIFY2(f.waitForStateText(u"Reconnecting in 2 s (lost: Connection refused)"_s), qPrintable(f.box->state->text()));
    // The log gives the same reason as the box, and also the room and the port that were tried.
    QVERIFY(f.log().contains(u"<system>: Could not join #room on 127.0.0.1:%1: Connection refused; trying again in 2 s"_s
                                 .arg(closed)));
    // The pause counts down while the box waits.
    QVERIFY2(f.waitForStateText(u"Reconnecting in 1 s (lost: Connection refused)"_s), qPrintable(f.box->state->text()));
    // Disconnect stays enabled during the pause, as it is the way to give up trying.
    QVERIFY(f.box->disconnectButton->isEnabled());
    QTest::mouseClick(f.box->disconnectButton, Qt::LeftButton);
    // With the click the countdown ends and the box is back at the practice room.
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
}

void IrcWindowTest::theHostsFieldFollowsTheNick_data()
{
    QTest::addColumn<QByteArrayList>("holders"); // players in the room before the host comes
    QTest::addColumn<QString>("typed");          // typed into the host's field once in the room
    QTest::addColumn<QByteArray>("nick");        // the nick the host ends up with
    QTest::addColumn<QString>("told");           // a line the log has about it
    // The first nick tried after a clash is the wanted one with "_" added.
    QTest::newRow("one clash") << QByteArrayList{"Host"} << QString() << QByteArray("Host_")
                               << u"<system>: The nickname Host is in use; trying Host_"_s;
    // From the second clash on a number follows the underscore: "Host" and "Host_" are both held,
    // so "Host_2" is tried, and with that held too "Host_3" is next.
    QTest::newRow("two clashes") << QByteArrayList{"Host", "Host_"} << QString() << QByteArray("Host_2")
                                 << u"<system>: The nickname Host_ is in use; trying Host_2"_s;
    QTest::newRow("three clashes") << QByteArrayList{"Host", "Host_", "Host_2"} << QString() << QByteArray("Host_3")
                                   << u"<system>: The nickname Host_2 is in use; trying Host_3"_s;
    QTest::newRow("a name typed and taken") << QByteArrayList{} << u"Hostess"_s << QByteArray("Hostess")
                                            << u"<system>: Host is now known as Hostess"_s;
    // Here the host is already in the room, so a refused change must leave the old nick in force.
    // No other name is tried, unlike a clash while connecting.
    QTest::newRow("a name typed that is in use")
        << QByteArrayList{"Ann"} << u"Ann"_s << QByteArray("Host")
        << u"<system>: The server did not take the nickname Ann (Nickname already in use); the host stays Host"_s;
    // The blank makes this no nickname at all, and the log line differs from the one for a name in
    // use: it carries no answer from the server.
    QTest::newRow("a name typed that is no nickname")
        << QByteArrayList{} << u"The Host"_s << QByteArray("Host")
        << u"<system>: \"The Host\" is not a nickname the network takes; the host stays Host"_s;
}

void IrcWindowTest::theHostsFieldFollowsTheNick()
{
    QFETCH(QByteArrayList, holders);
    QFETCH(QString, typed);
    QFETCH(QByteArray, nick);
    QFETCH(QString, told);
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // The players stay in this list to the end of the test, since a nick is free again as soon as
    // its holder leaves.
    std::vector<std::unique_ptr<IrcPlayer>> players;
    for (const QByteArray &holder : holders) {
        players.push_back(std::make_unique<IrcPlayer>(holder, server.port()));
        QVERIFY2(players.back()->join("#room"), qPrintable(players.back()->error()));
    }
    // The watcher joins before the host, so it is there for whatever the host says later.
    IrcPlayer watcher("Wat", server.port());
    QVERIFY2(watcher.join("#room"), qPrintable(watcher.error()));

    WindowFixture f;
    f.connectTo(server.port());
    // The host's field has the keyboard, as it has when the window opens.
    f.window->hostName->setFocus();
    QVERIFY2(f.waitForStateText(u"In #room"_s), qPrintable(f.box->state->text()));
    // Rows with nothing typed are about clashes while connecting, and they go straight to the
    // checks.
    if (!typed.isEmpty()) {
        WindowFixture::typeInto(f.window->hostName, typed);
        QTest::keyClick(f.window->hostName, Qt::Key_Return);
    }
    QVERIFY2(QTest::qWaitFor([&] { return f.log().contains(told); }, kPatientMs), qPrintable(f.log().join(u'\n')));
    // The field may change later than the log, so it gets a wait of its own. In the row where
    // "Ann" is in use the field holds "Ann" after the typing and has to go back to "Host",
    // although the keyboard is still in it.
    QVERIFY(QTest::qWaitFor([&] { return f.window->hostName->text() == QString::fromLatin1(nick); }, kPatientMs));
    QCOMPARE(f.room.hostName(), nick);
    // The state text ends with the nick in use, so field, room and box must all agree on it.
    QVERIFY2(f.box->state->text().endsWith(u" as "_s + QString::fromLatin1(nick)), qPrintable(f.box->state->text()));

    // Return in the field as it stands asks for nothing: the log keeps naming the host as the
    // room does.
    QTest::keyClick(f.window->hostName, Qt::Key_Return);
    QCOMPARE(f.room.hostName(), nick);
    QCOMPARE(f.say("Welcome!"), u"0"_s);
    // The last line being "Welcome!" also shows that the Return above added no line after it.
    QCOMPARE(f.log().constLast(), QString::fromLatin1(nick) + u": Welcome!"_s);
    // The watcher's copy comes through the server, so the channel knows the host by the same nick
    // as the log does.
    QVERIFY(watcher.waitForTexts(nick, "#room", 1));
}

void IrcWindowTest::linesWaitingForThePaceAreShown()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkSettings defaults;
    defaults.pace = {1, 60000}; // one line now, the next a minute later
    WindowFixture f(defaults);
    f.connectTo(server.port());
    QVERIFY2(f.waitForStateText(u"In #room"_s), qPrintable(f.box->state->text()));
    // With nothing waiting, the label is hidden rather than shown empty.
    QVERIFY(!f.box->waiting->isVisible());

    // All three lines are answered 0 although only the first may go out now. The program is told
    // that the room took the line, not that the channel has it.
    QCOMPARE(f.say("first"), u"0"_s);
    QCOMPARE(f.say("second"), u"0"_s);
    QCOMPARE(f.say("third"), u"0"_s);
    // The log has all three; the box says what the room has yet to get.
    QCOMPARE(f.log().mid(f.log().size() - 3), (QStringList{u"Host: first"_s, u"Host: second"_s, u"Host: third"_s}));
    QVERIFY(f.box->waiting->isVisible());
    // Three lines were said and one was sent, so two wait, and "second" is the older of them.
    QCOMPARE(f.box->waiting->text(), u"2 lines wait for the room's pace; next: \"second\""_s);

    QTest::mouseClick(f.box->disconnectButton, Qt::LeftButton);
    QVERIFY(!f.box->waiting->isVisible());
    // The waiting lines will not be sent after the disconnect, so the last log line names them, in
    // the order they were said.
    QVERIFY2(f.log().constLast().endsWith(u"\"second\", \"third\""_s), qPrintable(f.log().constLast()));
}

void IrcWindowTest::reconnectNowDuringThePause()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    NetworkSettings defaults;
    defaults.timing.firstRetryMs = 60000; // a pause the test could not wait out
    WindowFixture f(defaults);
    f.connectTo(server.port());
    QVERIFY2(f.waitForStateText(u"In #room"_s), qPrintable(f.box->state->text()));
    // In the room there is no pause to cut short, so the button is off.
    QVERIFY(!f.box->reconnectButton->isEnabled());

    server.kill();
    // The pause of 60000 ms set above is shown as 60 s, which proves that the setting reached the
    // countdown.
    QVERIFY2(f.waitForStateText(u"Reconnecting in 60 s"_s), qPrintable(f.box->state->text()));
    QVERIFY(f.box->reconnectButton->isEnabled());
    // During the pause the box still counts as connected to this room, so Connect stays off and
    // only reconnecting or giving up is offered.
    QVERIFY(!f.box->connectButton->isEnabled());
    QVERIFY2(f.log().constLast().startsWith(u"<system>: Lost the connection to 127.0.0.1:%1: "_s.arg(server.port())),
             qPrintable(f.log().constLast()));
    // What Brimlow is told meanwhile, the status bar says in words.
    QCOMPARE(f.say("while down"), u"10"_s);
    QCOMPARE(f.window->linkState->text(),
             u"Brimlow is connected. The room cannot take lines now: Brimlow is asked to register again"_s);
    // The server has to listen again before the click, and on the port the box still holds, or the
    // attempt would fail and a new pause begin.
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTest::mouseClick(f.box->reconnectButton, Qt::LeftButton);
    // The pause is longer than the test can wait, so only the button can have brought the host
    // back by now.
    QVERIFY2(f.waitForStateText(u"In #room"_s), qPrintable(f.box->state->text()));
    // A return is logged as "Back in", which sets it apart from a first join, and the nick is
    // again "Host".
    QVERIFY(f.log().contains(u"<system>: Back in #room on 127.0.0.1:%1 as Host"_s.arg(server.port())));
    QVERIFY(!f.box->reconnectButton->isEnabled());
}

// The window needs a QApplication, which this main function creates before it runs the slots of
// the class.
QTEST_MAIN(IrcWindowTest)
#include "irc_window.moc"
