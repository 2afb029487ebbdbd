// A door-prize drawing hosted with the two programs side by side: the column shown, In Order
// mode, Start Draw, two players register for the door prizes, Say Lists, Draw Name twice, Reset
// List. The chat client's log must show the room lines and private messages, in order.

#include "support/E2eSession.h"

#include <QTest>

#ifndef CHATCLIENT_BINARY
#error "the chat client program is needed for these tests"
#endif

using namespace Qt::StringLiterals;

// Hosts a door-prize drawing by pressing Brimlow's buttons and reading the chat client's log. Each
// button press made through click() waits for a log line it should cause, so the next step does
// not overtake it. At the end the log is cut at the drawing's opening line and compared whole,
// which checks order and catches extra lines as well as missing ones. The winners are random, so
// the expected text is built from the first name found in the log.
class EndToEndDoorPrize : public QObject
{
    Q_OBJECT

private:
    // A failed button press returns false without spending the 15 second wait. `times` is for a
    // line that occurs more than once, where a single sighting would not show that the step is
    // complete.
    static bool click(E2eSession &session, const QString &button, const QString &thenInLog, int times = 1)
    {
        return session.clickButton(button) && session.chat().waitForLogLine(thenInLog, 15000, times);
    }

private slots:
    void aDrawing()
    {
        E2eSession session(QStringLiteral(BRIMLOW_BINARY), QStringLiteral(CHATCLIENT_BINARY));
        QVERIFY2(session.start(), qPrintable(session.error()));

        QVERIFY2(session.chooseMenu(u"DP Draw"_s), qPrintable(session.error()));
        QVERIFY2(session.chooseMenu(u"Settings"_s, u"DP Mode"_s, u"In Order"_s), qPrintable(session.error()));
        // The announcement has this separator as its second and its fifth, last line. Waiting for
        // two keeps the players' messages from landing in the middle of it.
        QVERIFY2(click(session, u"Command14"_s, u"Host: ----------"_s, 2),
                 qPrintable(session.error()));
        QVERIFY(session.chat().espHost(u"Bob"_s, u"$"_s));
        QVERIFY(session.chat().espHost(u"Ann"_s, u"$"_s));
        QVERIFY2(session.chat().waitForLogLine(u"ESP from Ann: $"_s), qPrintable(session.error()));
        // Ann registered after Bob and is answered after him, so her reply marks the end of this
        // step.
        QVERIFY2(click(session, u"Command13"_s, u"ESP to Ann: Gotcha!"_s), qPrintable(session.error()));
        QVERIFY2(click(session, u"Command11"_s, u"Host: If you did not see your name, ESP me a $"_s),
                 qPrintable(session.error()));
        // This is the last line of a draw, and the prize number makes it differ from the next
        // draw's, so no count is needed.
        QVERIFY2(click(session, u"Command9"_s, u"Host: Congrats! You've won Door Prize 1! \u00b4"_s),
                 qPrintable(session.error()));
        QVERIFY2(click(session, u"Command9"_s, u"Host: Congrats! You've won Door Prize 2! \u00b4"_s),
                 qPrintable(session.error()));
        QVERIFY2(click(session, u"Command12"_s, u"Host: *** DP Draw List Reset ***"_s), qPrintable(session.error()));

        const QStringList log = session.chat().log();
        const qsizetype opened = log.indexOf(u"Host: It's time to give away some Door Prizes!"_s);
        QVERIFY2(opened >= 0, qPrintable(log.join(u'\n')));
        const QStringList drawing = log.mid(opened);
        QVERIFY2(drawing.size() == 24, qPrintable(drawing.join(u'\n')));

        // The draws are random: the first takes either player, the second the other one.
        const QString first = drawing[16].mid(QStringLiteral("Host: ").size());
        QVERIFY2(first == u"Ann"_s || first == u"Bob"_s, qPrintable(first));
        const QString second = first == u"Ann"_s ? u"Bob"_s : u"Ann"_s;

        // Registrations and replies run Bob, Ann, as sent, while the list names Ann first. Prize 1
        // goes with `first` and prize 2 with `second`, whoever they are.
        const QStringList expected{
            u"Host: It's time to give away some Door Prizes!"_s,
            u"Host: ----------"_s,
            u"Host: If you were Reg'd for Scorvane..."_s,
            u"Host: You are already Reg'd for the DP Draw!"_s,
            u"Host: ----------"_s,
            u"ESP from Bob: $"_s,
            u"ESP from Ann: $"_s,
            u"ESP to Bob: Gotcha!"_s,
            u"ESP to Ann: Gotcha!"_s,
            u"Host: *** Door Prize Draw List ***"_s,
            u"Host: Ann"_s,
            u"Host: Bob"_s,
            u"Host: There are 2 Players on the list:"_s,
            u"Host: *** End of List ***"_s,
            u"Host: If you did not see your name, ESP me a $"_s,
            u"Host: The Winner is..."_s,
            u"Host: "_s + first,
            u"ESP to "_s + first + u": Congratulations!"_s,
            u"Host: Congrats! You've won Door Prize 1! \u00b4"_s,
            u"Host: The Winner is..."_s,
            u"Host: "_s + second,
            u"ESP to "_s + second + u": Congratulations!"_s,
            u"Host: Congrats! You've won Door Prize 2! \u00b4"_s,
            u"Host: *** DP Draw List Reset ***"_s,
        };
        QCOMPARE(drawing, expected);
    }
};

// The test process needs only an event loop, not a GUI application; the windows belong to the
// programs that the session starts.
QTEST_GUILESS_MAIN(EndToEndDoorPrize)
#include "e2e_doorprize.moc"
