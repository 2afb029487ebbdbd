// The network room's box in the chat client's window: what it asks for, Connect and
// Disconnect, and the state it shows, against the test's own IRC server.

#include "chatwindow/ChatClientWindow.h"
#include "chatwindow/NetworkBox.h"
#include "network/NetworkRoom.h"
#include "room/ChatRoom.h"
#include "room/ChatService.h"
#include "room/FaultPlan.h"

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

struct WindowFixture
{
    explicit WindowFixture(const NetworkSettings &defaults = {})
    {
        window = std::make_unique<ChatClientWindow>(room, service, faults);
        window->addNetworkRoom(network, defaults);
        window->show();
        box = window->networkBox;
    }
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    bool waitForStateText(const QString &start)
    {
        return QTest::qWaitFor([&] { return box->state->text().startsWith(start); }, 15000);
    }

    ChatRoom room;
    FaultPlan faults;
    ChatService service{room, faults};
    NetworkRoom network{room, service};
    std::unique_ptr<ChatClientWindow> window;
    NetworkBox *box = nullptr;
};

} // namespace

class IrcWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsComeFromTheCommandLine();
    void connectNeedsServerNickAndChannel_data();
    void connectNeedsServerNickAndChannel();
    void connectAndDisconnect();
    void aRoomThatCannotBeReachedShowsWhy();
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
    WindowFixture f(defaults);
    QCOMPARE(f.box->server->text(), u"irc.example.net"_s);
    QCOMPARE(f.box->port->value(), 6697);
    QVERIFY(f.box->tls->isChecked());
    QCOMPARE(f.box->nick->text(), u"Host"_s);
    QCOMPARE(f.box->channel->text(), u"#room"_s);
    QCOMPARE(f.box->password->echoMode(), QLineEdit::Password);
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
    QVERIFY(f.window->playerBox->isEnabled());
    QVERIFY(!f.box->disconnectButton->isEnabled());

    // The usual port follows the TLS box, unless a port of one's own was chosen.
    f.box->tls->setChecked(false);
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
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all there") << u"irc.example.net"_s << u"Host"_s << u"#room"_s << true;
    QTest::newRow("no server") << u""_s << u"Host"_s << u"#room"_s << false;
    QTest::newRow("no nick") << u"irc.example.net"_s << u""_s << u"#room"_s << false;
    QTest::newRow("nick with a blank") << u"irc.example.net"_s << u"The Host"_s << u"#room"_s << false;
    QTest::newRow("no channel") << u"irc.example.net"_s << u"Host"_s << u""_s << false;
    QTest::newRow("channel with a blank") << u"irc.example.net"_s << u"Host"_s << u"#the room"_s << false;
}

void IrcWindowTest::connectNeedsServerNickAndChannel()
{
    QFETCH(QString, server);
    QFETCH(QString, nick);
    QFETCH(QString, channel);
    WindowFixture f;
    WindowFixture::typeInto(f.box->server, server);
    WindowFixture::typeInto(f.box->nick, nick);
    WindowFixture::typeInto(f.box->channel, channel);
    QTEST(f.box->connectButton->isEnabled(), "enabled");
}

void IrcWindowTest::connectAndDisconnect()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    WindowFixture f;
    WindowFixture::typeInto(f.box->server, u"127.0.0.1"_s);
    f.box->port->setValue(server.port());
    WindowFixture::typeInto(f.box->nick, u"Hostess"_s);
    // A channel typed without its "#" gets one.
    WindowFixture::typeInto(f.box->channel, u"room"_s);
    QTest::mouseClick(f.box->connectButton, Qt::LeftButton);
    QVERIFY2(f.waitForStateText(u"In #room on 127.0.0.1:%1 as Hostess"_s.arg(server.port())), qPrintable(f.box->state->text()));
    QVERIFY(!f.window->playerBox->isEnabled());
    QVERIFY(!f.box->connectButton->isEnabled());
    QVERIFY(!f.box->server->isEnabled());
    QCOMPARE(f.room.hostName(), QByteArray("Hostess"));

    IrcPlayer ann("Ann", server.port());
    QVERIFY2(ann.join("#room"), qPrintable(ann.error()));
    QTest::mouseClick(f.box->disconnectButton, Qt::LeftButton);
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Hostess!") && line.contains(" QUIT "); }));
    QVERIFY(f.window->playerBox->isEnabled());
    QVERIFY(f.box->connectButton->isEnabled());
    QVERIFY(f.box->server->isEnabled());
}

void IrcWindowTest::aRoomThatCannotBeReachedShowsWhy()
{
    WindowFixture f;
    const quint16 closed = freeLoopbackPort();
    WindowFixture::typeInto(f.box->server, u"127.0.0.1"_s);
    f.box->port->setValue(closed);
    WindowFixture::typeInto(f.box->nick, u"Host"_s);
    WindowFixture::typeInto(f.box->channel, u"#room"_s);
    QTest::mouseClick(f.box->connectButton, Qt::LeftButton);
    QVERIFY2(f.waitForStateText(u"Reconnecting in 2 s (lost: Connection refused)"_s), qPrintable(f.box->state->text()));
    QVERIFY(f.box->disconnectButton->isEnabled());
    QTest::mouseClick(f.box->disconnectButton, Qt::LeftButton);
    QCOMPARE(f.box->state->text(), u"Practice room (not on a network)"_s);
}

QTEST_MAIN(IrcWindowTest)
#include "irc_window.moc"
