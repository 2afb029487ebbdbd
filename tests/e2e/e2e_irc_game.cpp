// A game hosted in a real IRC channel: Brimlow as always, beside the chat client joined to a
// channel of the test's own IRC server, and three scripted players there. The server dies in
// the middle of the game and comes back; the game goes on with nothing lost or said twice.

#include "InspircdServer.h"
#include "IrcPlayer.h"
#include "NgircdServer.h"
#include "support/E2eSession.h"
#include "support/WaitLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

namespace {

const QByteArray kChannel = "#room";
constexpr int kWaitMs = kPatientMs;

// The chat client joined to the channel on the test's server as Host, with `more` options.
QStringList hostInChannel(quint16 port, const QStringList &more = {})
{
    return QStringList{u"--irc"_s, u"127.0.0.1:%1"_s.arg(port), u"--nick"_s, u"Host"_s, u"--channel"_s,
                       QString::fromUtf8(kChannel)} +
           more;
}

// No pace: every line goes out at once.
const QStringList kUnpaced{u"--burst"_s, u"0"_s, u"--interval"_s, u"0"_s};

QString players(const QList<IrcPlayer *> &list)
{
    QStringList texts;
    for (const IrcPlayer *player : list)
        texts << QString::fromUtf8(player->nick()) + u": "_s + QString::fromUtf8(player->texts("Host", kChannel).join(" | "));
    return texts.join(u'\n');
}

} // namespace

class EndToEndIrcGame : public QObject
{
    Q_OBJECT

private slots:
    void aGameInAChannel();
    void aWholeGameOnEachServer_data();
    void aWholeGameOnEachServer();
    void theHostsNameOnTheBusFollowsTheNick();
    void aPlayerCannotTakeTheHostsPlace();
};

void EndToEndIrcGame::aGameInAChannel()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer ann("Ann", server.port());
    IrcPlayer bob("Bob", server.port());
    IrcPlayer cy("Cy", server.port());
    const QList<IrcPlayer *> all{&ann, &bob, &cy};
    for (IrcPlayer *player : all)
        QVERIFY2(player->join(kChannel), qPrintable(player->error()));

    E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    session.setChatClientArguments(hostInChannel(server.port(), kUnpaced));
    QVERIFY2(session.start(), qPrintable(session.error()));
    const QString where = u"#room on 127.0.0.1:%1 as Host"_s.arg(server.port());
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Joined "_s + where, kWaitMs), qPrintable(session.error()));

    // New Game: the channel hears the call for registrations.
    QVERIFY2(session.clickButton(u"Command2"_s), qPrintable(session.error()));
    for (IrcPlayer *player : all)
        QVERIFY2(player->waitForTexts("Host", kChannel, 4, kWaitMs), qPrintable(players(all)));
    QCOMPARE(ann.texts("Host", kChannel),
             (QByteArrayList{"*** Starting Brimlow ***", "*** Starting Brimlow ***", "Your Host is: Host",
                             "Please ESP me a $ to get on the list!"}));

    // Three players send the host "$" by private message; Get Regs answers each.
    for (IrcPlayer *player : all)
        player->message("Host", "$");
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Cy: $"_s, kWaitMs), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command1"_s), qPrintable(session.error()));
    for (IrcPlayer *player : all) {
        QVERIFY2(player->waitForTexts("Host", player->nick(), 1, kWaitMs), player->nick().constData());
        QCOMPARE(player->texts("Host", player->nick()), QByteArrayList{"Gotcha!"});
    }

    // The server dies and comes back; the players return at once, the chat client after its
    // pause, while Brimlow already announces the lists: its lines wait ("10") until the room
    // is back.
    server.kill();
    QVERIFY(QTest::qWaitFor(
        [&] { return !session.chat().log().filter(u"<system>: Lost the connection to 127.0.0.1:"_s).isEmpty(); }, kWaitMs));
    QVERIFY2(server.start(), qPrintable(server.error()));
    for (IrcPlayer *player : all)
        QVERIFY2(player->join(kChannel), qPrintable(player->error()));
    QVERIFY2(session.clickButton(u"Command4"_s), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Back in "_s + where, kWaitMs), qPrintable(session.error()));

    const QByteArrayList lists{"*** Players List ***", "Ann", "Bob", "Cy", "There are 3 Players on the list:",
                               "*** End of List ***"};
    for (IrcPlayer *player : all)
        QVERIFY2(player->waitForTexts("Host", kChannel, 4 + lists.size(), kWaitMs), qPrintable(players(all)));
    for (IrcPlayer *player : all)
        QCOMPARE(player->texts("Host", kChannel).mid(4), lists);

    // Draw Name: the channel hears the winner, who alone receives "Come on down!".
    QVERIFY2(session.clickButton(u"Command5"_s), qPrintable(session.error()));
    QVERIFY2(ann.waitForTexts("Host", kChannel, 4 + lists.size() + 2, kWaitMs), qPrintable(players(all)));
    const QByteArrayList draw = ann.texts("Host", kChannel).mid(4 + lists.size());
    QCOMPARE(draw.constFirst(), QByteArray("The Next Player is..."));
    const QByteArray winner = draw.at(1);
    QVERIFY2(winner == "Ann" || winner == "Bob" || winner == "Cy", winner.constData());
    for (IrcPlayer *player : all) {
        const QByteArrayList expected = player->nick() == winner ? QByteArrayList{"Gotcha!", "Come on down!"}
                                                                 : QByteArrayList{"Gotcha!"};
        if (player->nick() == winner)
            QVERIFY(player->waitForTexts("Host", winner, 2, kWaitMs));
        QCOMPARE(player->texts("Host", player->nick()), expected);
    }

    // Nothing was said twice: the channel heard each line once, as the log shows it.
    QTest::qWait(300);
    QCOMPARE(ann.texts("Host", kChannel).size(), 4 + lists.size() + 2);
    const QStringList log = session.chat().log();
    for (const QString &line : {u"Host: *** Players List ***"_s, u"Host: There are 3 Players on the list:"_s,
                                u"ESP to Bob: Gotcha!"_s})
        QCOMPARE(log.count(line), 1);
}

void EndToEndIrcGame::theHostsNameOnTheBusFollowsTheNick()
{
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer holder("Host", server.port());
    IrcPlayer ann("Ann", server.port());
    for (IrcPlayer *player : {&holder, &ann})
        QVERIFY2(player->join(kChannel), qPrintable(player->error()));

    E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    session.setChatClientArguments(hostInChannel(server.port()));
    QVERIFY2(session.start(), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Joined #room on 127.0.0.1:%1 as Host_"_s.arg(server.port()),
                                           kWaitMs),
             qPrintable(session.error()));
    QCOMPARE(session.chat().hostName(), u"Host_"_s);

    // Asked through the control surface, a name is the server's to give.
    QVERIFY2(session.chat().setHostName(u"Ann"_s), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: The server did not take the nickname Ann (Nickname already in "
                                           "use); the host stays Host_"_s,
                                           kWaitMs),
             qPrintable(session.chat().log().join(u'\n')));
    QCOMPARE(session.chat().hostName(), u"Host_"_s);
    QVERIFY2(session.chat().setHostName(u"Hostess"_s), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Host_ is now known as Hostess"_s, kWaitMs),
             qPrintable(session.chat().log().join(u'\n')));
    QCOMPARE(session.chat().hostName(), u"Hostess"_s);
    QVERIFY(ann.waitForLine([](const QByteArray &line) { return line.startsWith(":Host_!") && line.contains(" NICK "); }));
}

// A player in the channel repeats the host's start marker the moment it appears, and again later
// in the game; Brimlow is killed and started again between them. The host stays the host: the
// room never hears a player named as the host, and a registration sent after the player's
// marker is answered.
void EndToEndIrcGame::aPlayerCannotTakeTheHostsPlace()
{
    const QByteArray marker = "*** Starting Brimlow ***";
    NgircdServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    IrcPlayer mallory("Mallory", server.port());
    IrcPlayer bob("Bob", server.port());
    IrcPlayer zed("Zed", server.port());
    const QList<IrcPlayer *> all{&mallory, &bob, &zed};
    for (IrcPlayer *player : all)
        QVERIFY2(player->join(kChannel), qPrintable(player->error()));

    E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    session.setChatClientArguments(hostInChannel(server.port(), kUnpaced));
    QVERIFY2(session.start(), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Joined #room on 127.0.0.1:%1 as Host"_s.arg(server.port()),
                                           kWaitMs),
             qPrintable(session.error()));

    QVERIFY2(session.clickButton(u"Command2"_s), qPrintable(session.error()));
    QVERIFY2(mallory.waitForTexts("Host", kChannel, 1, kWaitMs), qPrintable(players(all)));
    mallory.say(kChannel, marker);
    QVERIFY2(bob.waitForTexts("Host", kChannel, 4, kWaitMs), qPrintable(players(all)));
    QCOMPARE(bob.texts("Host", kChannel).at(2), QByteArray("Your Host is: Host"));

    bob.message("Host", "$");
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Bob: $"_s, kWaitMs), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command1"_s), qPrintable(session.error()));
    QVERIFY2(bob.waitForTexts("Host", "Bob", 1, kWaitMs), qPrintable(players(all)));

    // The player's marker, then a registration after it; Brimlow crashes before it reads them.
    mallory.say(kChannel, marker);
    QVERIFY2(session.chat().waitForLogLine(u"Mallory: "_s + QString::fromLatin1(marker), kWaitMs, 2),
             qPrintable(session.chat().log().join(u'\n')));
    zed.message("Host", "$");
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Zed: $"_s, kWaitMs), qPrintable(session.error()));
    QVERIFY2(session.crashAndRestartBrimlow(), qPrintable(session.error()));

    QVERIFY2(session.chooseMenu(u"File"_s, u"Recover Game"_s), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command1"_s), qPrintable(session.error()));
    QVERIFY2(zed.waitForTexts("Host", "Zed", 1, kWaitMs), qPrintable(players(all)));
    QCOMPARE(zed.texts("Host", "Zed"), QByteArrayList{"Gotcha!"});
    // New Game's four lines, then Recover Game's two.
    QVERIFY2(bob.waitForTexts("Host", kChannel, 6, kWaitMs), qPrintable(players(all)));
    QCOMPARE(bob.texts("Host", kChannel).mid(4),
             (QByteArrayList{"*** Recovery In Progress ***", "*** Recovery Complete ***"}));
    const qsizetype heard = 6;
    QVERIFY2(session.clickButton(u"Command3"_s), qPrintable(session.error()));
    QVERIFY2(bob.waitForTexts("Host", kChannel, heard + 3, kWaitMs), qPrintable(players(all)));
    QCOMPARE(bob.texts("Host", kChannel).mid(heard),
             (QByteArrayList{"Registrations are now open!", "Your Host is: Host", "Please ESP me a $ to get on the list!"}));
    for (const QByteArray &text : bob.texts("Host", kChannel))
        QVERIFY2(!text.contains("Mallory"), text.constData());
    QCOMPARE(bob.texts("Host", "Bob"), QByteArrayList{"Gotcha!"});
}

void EndToEndIrcGame::aWholeGameOnEachServer_data()
{
    QTest::addColumn<bool>("modern");
    QTest::newRow("ngircd, without capabilities") << false;
    QTest::newRow("InspIRCd with services, logged in to an account") << true;
}

// New Game, registrations, a draw and a door prize, with real IRC clients as players, on a
// server of 1993's protocol and on a modern network where the host logs in to an account
// and the server's echoes show each line arrived.
void EndToEndIrcGame::aWholeGameOnEachServer()
{
    QFETCH(bool, modern);
    std::unique_ptr<NgircdServer> old;
    std::unique_ptr<InspircdServer> network;
    QTemporaryDir secrets;
    QStringList login;
    quint16 port = 0;
    if (modern) {
        network = std::make_unique<InspircdServer>();
        QVERIFY2(network->start(), qPrintable(network->error()));
        QVERIFY2(network->registerAccount("Host", "game-night-secret"), qPrintable(network->error()));
        QFile file(secrets.filePath(u"account"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("game-night-secret\n") > 0);
        file.close();
        login = QStringList{u"--account"_s, u"Host"_s, u"--account-password-file"_s, file.fileName()};
        port = network->port();
    } else {
        old = std::make_unique<NgircdServer>();
        QVERIFY2(old->start(), qPrintable(old->error()));
        port = old->port();
    }
    IrcPlayer ann("Ann", port);
    IrcPlayer bob("Bob", port);
    const QList<IrcPlayer *> all{&ann, &bob};
    for (IrcPlayer *player : all)
        QVERIFY2(player->join(kChannel), qPrintable(player->error()));

    E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
    session.setChatClientArguments(hostInChannel(port, kUnpaced + login));
    QVERIFY2(session.start(), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"<system>: Joined #room on 127.0.0.1:%1 as Host"_s.arg(port), kWaitMs),
             qPrintable(session.chat().log().join(u'\n')));
    QCOMPARE(session.chat().log().contains(u"<system>: Logged in to the account Host"_s), modern);

    // New Game and its registrations.
    QVERIFY2(session.clickButton(u"Command2"_s), qPrintable(session.error()));
    for (IrcPlayer *player : all)
        QVERIFY2(player->waitForTexts("Host", kChannel, 4, kWaitMs), qPrintable(players(all)));
    for (IrcPlayer *player : all)
        player->message("Host", "$");
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Bob: $"_s, kWaitMs), qPrintable(session.error()));
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Ann: $"_s, kWaitMs), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command1"_s), qPrintable(session.error()));
    for (IrcPlayer *player : all)
        QVERIFY2(player->waitForTexts("Host", player->nick(), 1, kWaitMs), qPrintable(players(all)));

    // A draw: the channel hears the winner.
    QVERIFY2(session.clickButton(u"Command5"_s), qPrintable(session.error()));
    QVERIFY2(ann.waitForLine([](const QByteArray &line) { return line.endsWith(":The Next Player is..."); }, kWaitMs),
             qPrintable(players(all)));
    QVERIFY2(QTest::qWaitFor([&] { return ann.texts("Host", "Ann").size() + bob.texts("Host", "Bob").size() == 3; }, kWaitMs),
             qPrintable(players(all)));

    // A door prize: its own list, its own registrations, one prize drawn.
    QVERIFY2(session.chooseMenu(u"DP Draw"_s), qPrintable(session.error()));
    QVERIFY2(session.chooseMenu(u"Settings"_s, u"DP Mode"_s, u"In Order"_s), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command14"_s), qPrintable(session.error()));
    QVERIFY2(ann.waitForLine([](const QByteArray &line) { return line.contains("time to give away some Door Prizes"); }, kWaitMs),
             qPrintable(players(all)));
    bob.message("Host", "$");
    QVERIFY2(session.chat().waitForLogLine(u"ESP from Bob: $"_s, kWaitMs, 2), qPrintable(session.error()));
    QVERIFY2(session.clickButton(u"Command13"_s), qPrintable(session.error()));
    // The game's registration stands for the door prizes too.
    QVERIFY2(session.chat().waitForLogLine(u"Host: You are already Reg'd for the DP Draw!"_s, kWaitMs),
             qPrintable(session.chat().log().join(u'\n')));
    QVERIFY2(session.clickButton(u"Command9"_s), qPrintable(session.error()));
    QVERIFY2(ann.waitForLine([](const QByteArray &line) { return line.contains("Congrats! You've won Door Prize 1!"); },
                             kWaitMs),
             qPrintable(players(all)));

    // Every line reached the room: none named as lost, and the players heard each line once.
    const QStringList log = session.chat().log();
    QVERIFY2(log.filter(u"may not have reached the room"_s).isEmpty(), qPrintable(log.join(u'\n')));
    const QByteArrayList heard = ann.texts("Host", kChannel);
    QCOMPARE(heard.count("Please ESP me a $ to get on the list!"), qsizetype(1));
    QCOMPARE(log.count(u"Host: Please ESP me a $ to get on the list!"_s), 1);
}

QTEST_GUILESS_MAIN(EndToEndIrcGame)
#include "e2e_irc_game.moc"
