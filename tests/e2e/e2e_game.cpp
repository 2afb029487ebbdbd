// A short game hosted with the two programs side by side: New Game, two players register,
// Say Lists, Draw Name twice, Reset List. The chat client's log must show the room lines and
// private messages of the game, in order.

#include "support/E2eSession.h"

#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

// Plays a short game through Brimlow's buttons and checks the chat client's log of it. Steps are
// paced by click(), which presses a button and waits for a line that it should produce. Once the
// reset line is seen, the log from the first start marker on is compared in full with the expected
// text, into which the randomly drawn names are filled.
class EndToEndGame : public QObject
{
    Q_OBJECT

private:
    // The wait starts only if the button press succeeded. `times` matters when an earlier step has
    // already logged the same line.
    static bool click(E2eSession &session, const QString &button, const QString &thenInLog, int times = 1)
    {
        return session.clickButton(button) && session.chat().waitForLogLine(thenInLog, 15000, times);
    }

private slots:
    void aShortGame()
    {
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY2(session.start(), qPrintable(session.error()));

        // This is the last of the four opening lines, so the players register after the whole
        // announcement.
        QVERIFY2(click(session, u"Command2"_s, u"Host: Please ESP me a $ to get on the list!"_s), qPrintable(session.error()));
        QVERIFY(session.chat().espHost(u"Bob"_s, u"$"_s));
        QVERIFY(session.chat().espHost(u"Ann"_s, u"$"_s));
        // Bob's message was sent first, so seeing Ann's means that both registrations are there
        // before Command1 handles them.
        QVERIFY2(session.chat().waitForLogLine(u"ESP from Ann: $"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command1"_s, u"ESP to Ann: Gotcha!"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command4"_s, u"Host: *** End of List ***"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command5"_s, u"Host: The Next Player is..."_s), qPrintable(session.error()));
        // Both draws log this same line. Without the 2, the first draw's line would satisfy the
        // wait at once. The name and private message that follow it are checked in the final
        // comparison.
        QVERIFY2(click(session, u"Command5"_s, u"Host: The Next Player is..."_s, 2), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command6"_s, u"Host: *** Players List Reset ***"_s), qPrintable(session.error()));

        const QStringList log = session.chat().log();
        // The start marker is logged twice in a row; indexOf finds the first, so both stay in the
        // slice.
        const qsizetype opened = log.indexOf(u"Host: *** Starting Brimlow ***"_s);
        QVERIFY2(opened >= 0, qPrintable(log.join(u'\n')));
        const QStringList game = log.mid(opened);
        // The count guards the index below: 4 opening lines, 2 registrations, 2 replies and 5 list
        // lines fill 0 to 12, "The Next Player is..." is 13 and the name 14. Two draws of 3 lines
        // and the reset bring it to 20.
        QVERIFY2(game.size() == 20, qPrintable(game.join(u'\n')));

        // The draws are random: the first takes either player, the second the other one.
        const QString first = game[14].mid(QStringLiteral("Host: ").size());
        QVERIFY2(first == u"Ann"_s || first == u"Bob"_s, qPrintable(first));
        // With two players, the first name settles the second: Ann then Bob, or Bob then Ann.
        // Drawing the same player twice fails the comparison.
        const QString second = first == u"Ann"_s ? u"Bob"_s : u"Ann"_s;

        const QStringList expected{
            u"Host: *** Starting Brimlow ***"_s,
            u"Host: *** Starting Brimlow ***"_s,
            u"Host: Your Host is: Host"_s,
            u"Host: Please ESP me a $ to get on the list!"_s,
            u"ESP from Bob: $"_s,
            u"ESP from Ann: $"_s,
            u"ESP to Bob: Gotcha!"_s,
            u"ESP to Ann: Gotcha!"_s,
            u"Host: *** Players List ***"_s,
            u"Host: Ann"_s,
            u"Host: Bob"_s,
            u"Host: There are 2 Players on the list:"_s,
            u"Host: *** End of List ***"_s,
            u"Host: The Next Player is..."_s,
            u"Host: "_s + first,
            u"ESP to "_s + first + u": Come on down!"_s,
            u"Host: The Next Player is..."_s,
            u"Host: "_s + second,
            u"ESP to "_s + second + u": Come on down!"_s,
            u"Host: *** Players List Reset ***"_s,
        };
        QCOMPARE(game, expected);
    }
};

QTEST_GUILESS_MAIN(EndToEndGame)
#include "e2e_game.moc"
