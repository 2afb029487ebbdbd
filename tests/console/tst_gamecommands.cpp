// The game commands on the real window: the exact lines and pauses the room gets, the lists
// they change, the buttons they enable, where they save, and commands run inside the pauses
// of others.

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "console/GameLines.h"
#include "window/NameList.h"
#include "console/RegistrationWalkers.h"
#include "support/ConsoleFixture.h"
#include "support/DuringPause.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using Op = InProcessChatClient::Op;
using Transcript::esp;
using Transcript::pause;
using Transcript::say;

namespace {

// New Game says this line, and a log line "Ann: " followed by it is what makes Ann the host.
// Taking it from RegistrationWalkers keeps the scripted logs and the expected lines in step with
// the program.
const QString kStartMarker = RegistrationWalkers::kStartMarker;

// The Delay entry for a pause of this many seconds.
QAction *delayEntry(BrimlowControls &ui, double seconds)
{
    // Comparing doubles with == works here because 1.0, 1.5 and 2.0 have exact binary forms and
    // the tables write the same literals.
    if (seconds == 1.0)
        return ui.mnuDelay1;
    if (seconds == 1.5)
        return ui.mnuDelay15;
    if (seconds == 2.0)
        return ui.mnuDelay2;
    // Everything else ends here, not just 0.5: a new row with a delay of 3.0, say, would run at
    // this entry without any complaint, so a new delay needs its own case above.
    return ui.mnuDelay5;
}

// A window as New Game leaves it: every game button enabled but Draw Name.
void openGame(BrimlowControls &ui)
{
    // Draw Name (Command5) is left out on purpose of the state described, so a test that draws
    // enables it itself.
    for (QPushButton *button : {ui.Command1, ui.Command3, ui.Command4, ui.Command6, ui.Command7})
        button->setEnabled(true);
}

} // namespace

// Each test builds its own window, fills the boxes, clicks the real button and compares what the
// chat client was asked to say. transcript(true) lists the pauses between the lines, transcript()
// the lines alone. Where saving matters, the snapshot is deleted before the click, so finding it
// afterwards proves that this click wrote it. duringPause(fixture, n, ...) runs its action inside
// the n-th pause, which is how one command is started within another.
class GameCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void sayLists_data()
    {
        QTest::addColumn<bool>("players");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("winners");
        QTest::addColumn<QStringList>("playersList");
        QTest::addColumn<QStringList>("drawnList");
        QTest::addColumn<QStringList>("winnersList");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QStringList>("heard");

        // The blocks place their pauses differently. Players starts at once with its heading and
        // ends without a pause. Already Drawn and Winners start with a pause, and end with one
        // only if they had names to say.
        const QString p = pause(0.5);
        const QString heading = say(u"*** Players List ***"_s);
        const QString end = say(u"*** End of List ***"_s);
        const QString divider = say(u"----------"_s);
        const QString drawnHeading = say(u"The following players have been called already:"_s);
        const QString winnersHeading = say(u"These players have advanced to the Prize Round!"_s);
        const QStringList none;

        QTest::newRow("Players, empty") << true << false << false << none << none << none << 0.5
                                        << QStringList{heading, p, say(u"No one is on the list!!"_s), p, end};
        // The count comes after the names, not before them, and has its own wording for a single
        // player.
        QTest::newRow("Players, one") << true << false << false << QStringList{u"Bob"_s} << none << none << 0.5
                                      << QStringList{heading, p, say(u"Bob"_s), p,
                                                     say(u"There is 1 Player on the list:"_s), p, end};
        // The names go in as cy, Ann, Bob and must be said as Ann, Bob, cy.
        QTest::newRow("Players, three in sorted order")
            << true << false << false << QStringList{u"cy"_s, u"Ann"_s, u"Bob"_s} << none << none << 0.5
            << QStringList{heading, p, say(u"Ann"_s), p, say(u"Bob"_s), p, say(u"cy"_s), p,
                           say(u"There are 3 Players on the list:"_s), p, end};
        // An empty block stops at its message, with no pause after it, unlike the two rows below,
        // where each name is followed by one.
        QTest::newRow("Already Drawn, empty") << false << true << false << none << none << none << 0.5
                                              << QStringList{p, divider, p, say(u"No one has been drawn yet!"_s)};
        QTest::newRow("Already Drawn, one") << false << true << false << none << QStringList{u"Cy"_s} << none << 0.5
                                            << QStringList{p, divider, p, drawnHeading, p, say(u"Cy"_s), p};
        QTest::newRow("Already Drawn, two")
            << false << true << false << none << QStringList{u"Dee"_s, u"Cy"_s} << none << 0.5
            << QStringList{p, divider, p, drawnHeading, p, say(u"Cy"_s), p, say(u"Dee"_s), p};
        QTest::newRow("Winners, empty") << false << false << true << none << none << none << 0.5
                                        << QStringList{p, divider, p, say(u"There are No Winners yet!"_s)};
        QTest::newRow("Winners, one") << false << false << true << none << none << QStringList{u"Eve"_s} << 0.5
                                      << QStringList{p, divider, p, winnersHeading, p, say(u"Eve"_s), p};
        QTest::newRow("Winners, two")
            << false << false << true << none << none << QStringList{u"Eve"_s, u"Fay"_s} << 0.5
            << QStringList{p, divider, p, winnersHeading, p, say(u"Eve"_s), p, say(u"Fay"_s), p};
        // Every box has a name here, so the silence comes from the check boxes and not from empty
        // lists.
        QTest::newRow("nothing checked: nothing said") << false << false << false << QStringList{u"Bob"_s}
                                                       << QStringList{u"Cy"_s} << QStringList{u"Eve"_s} << 0.5
                                                       << QStringList{};
        // The blocks join with one pause between them: Players ends without one and so does the
        // empty Already Drawn, and the block that follows each brings its own.
        QTest::newRow("all three, one, none and two")
            << true << true << true << QStringList{u"Bob"_s} << none << QStringList{u"Eve"_s, u"Fay"_s} << 0.5
            << QStringList{heading, p, say(u"Bob"_s), p, say(u"There is 1 Player on the list:"_s), p, end,
                           p, divider, p, say(u"No one has been drawn yet!"_s),
                           p, divider, p, winnersHeading, p, say(u"Eve"_s), p, say(u"Fay"_s), p};
        // Cy is on Already Drawn, but that box is not checked, so neither the name nor the block's
        // divider may turn up; the one divider belongs to Winners.
        QTest::newRow("Players and Winners, two and none")
            << true << false << true << QStringList{u"Ann"_s, u"Bob"_s} << QStringList{u"Cy"_s} << none << 0.5
            << QStringList{heading, p, say(u"Ann"_s), p, say(u"Bob"_s), p, say(u"There are 2 Players on the list:"_s),
                           p, end, p, divider, p, say(u"There are No Winners yet!"_s)};
        // The same pattern as at 0.5 with every pause replaced, those around the divider and after
        // the last name included.
        QTest::newRow("Delay 2.0 paces every line")
            << true << true << false << QStringList{u"Bob"_s} << QStringList{u"Cy"_s} << none << 2.0
            << QStringList{heading, pause(2), say(u"Bob"_s), pause(2), say(u"There is 1 Player on the list:"_s),
                           pause(2), end, pause(2), divider, pause(2), drawnHeading, pause(2), say(u"Cy"_s),
                           pause(2)};
        QTest::newRow("Delay 1.5") << false << false << true << none << none << QStringList{u"Eve"_s} << 1.5
                                   << QStringList{pause(1.5), divider, pause(1.5), winnersHeading, pause(1.5),
                                                  say(u"Eve"_s), pause(1.5)};
    }
    void sayLists()
    {
        QFETCH(bool, players);
        QFETCH(bool, drawn);
        QFETCH(bool, winners);
        QFETCH(QStringList, playersList);
        QFETCH(QStringList, drawnList);
        QFETCH(QStringList, winnersList);
        QFETCH(double, delay);
        QFETCH(QStringList, heard);

        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        ui.Check1->setChecked(players);
        ui.Check2->setChecked(drawn);
        ui.Check3->setChecked(winners);
        putNames(ui.lstAvatars, playersList);
        putNames(ui.lstDrawn, drawnList);
        putNames(ui.lstWinners, winnersList);
        // The Delay entry is chosen through the menu before the click, so the row also covers the
        // way from the menu entry to the pacing.
        ConsoleFixture::trigger(delayEntry(ui, delay));
        // A snapshot left by an earlier row would satisfy the check below even if this click saved
        // nothing.
        QFile::remove(recoveryPath());

        ConsoleFixture::click(ui.Command4);

        QCOMPARE(fixture.transcript(true), heard);
        QVERIFY2(QFile::exists(recoveryPath()), "Say Lists saves, also when nothing was checked");
        QVERIFY(ui.Command4->isEnabled());
    }

    // The fixed waits of Countdown do not follow the Delay setting.
    void countdown_data()
    {
        QTest::addColumn<bool>("thirty");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QStringList>("heard");

        // The last part is shared by both lengths and holds five pauses of one second, so it takes
        // 5 seconds.
        const QStringList closing{say(u"5"_s), pause(1), say(u"4"_s), pause(1), say(u"3"_s), pause(1),
                                  say(u"2"_s), pause(1), say(u"1"_s), pause(1), say(u"Time's up!!"_s)};
        // One pause of 5 seconds and the closing 5 make the 10 announced.
        const QStringList ten = QStringList{say(u"Counting Down - 10 Seconds Left!"_s), pause(5)} + closing;
        // Five pauses of 5 seconds lead down through 25, 20, 15 and 10, which is 25 seconds, and
        // the closing 5 make 30.
        const QStringList thirty =
            QStringList{say(u"Counting Down - 30 Seconds Left!"_s), pause(5), say(u"25"_s), pause(5), say(u"20"_s),
                        pause(5), say(u"15"_s), pause(5), say(u"10 Seconds..."_s), pause(5)} + closing;
        QTest::newRow("10 seconds") << false << 0.5 << ten;
        QTest::newRow("30 seconds") << true << 0.5 << thirty;
        // Expects the very list of the 0.5 row: a countdown paced by the Delay setting would show
        // pause(2) in it.
        QTest::newRow("10 seconds with Delay 2.0") << false << 2.0 << ten;
        QTest::newRow("30 seconds with Delay 1.0") << true << 1.0 << thirty;
    }
    void countdown()
    {
        QFETCH(bool, thirty);
        QFETCH(double, delay);
        QFETCH(QStringList, heard);

        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        // Only the longer run touches the menu; a new window counts down from 10.
        if (thirty)
            ConsoleFixture::trigger(ui.mnu30);
        ConsoleFixture::trigger(delayEntry(ui, delay));
        QFile::remove(recoveryPath());

        const qint64 started = modUtil::ClockMs();
        ConsoleFixture::click(ui.Command7);

        QCOMPARE(fixture.transcript(true), heard);
        // A lower bound only: the waits named in the transcript must really pass on the program's
        // clock, while any time spent between them may come on top.
        QVERIFY(modUtil::ClockMs() - started >= (thirty ? 30000 : 10000));
        QVERIFY2(!QFile::exists(recoveryPath()), "Countdown does not save");
        QVERIFY(ui.Command7->isEnabled());
    }

    // The setting is read when the countdown starts: changed during it, it counts next time.
    void countdownSettingChangedDuringItCountsNextTime()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        // The first pause comes right after the opening line, when the length of this run is
        // already settled.
        duringPause(fixture, 1, [&] { ConsoleFixture::trigger(ui.mnu30); });
        ConsoleFixture::click(ui.Command7);
        QCOMPARE(fixture.transcript().constFirst(), say(u"Counting Down - 10 Seconds Left!"_s));
        // Seven lines are the 10-second run: the opening, 5 to 1, and the closing line. The longer
        // run has four more, for 25, 20, 15 and 10, which gives the 11 below.
        QCOMPARE(fixture.transcript().size(), 7);

        // The transcript is built from the recorded requests, so without this the first line would
        // still be that of the first countdown.
        fixture.chat.clearRequests();
        ConsoleFixture::click(ui.Command7);
        QCOMPARE(fixture.transcript().constFirst(), say(u"Counting Down - 30 Seconds Left!"_s));
        QCOMPARE(fixture.transcript().size(), 11);
    }

    void newGame_data()
    {
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("logDelivered");
        QTest::addColumn<QString>("hostBefore");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("fetches");

        // A log line in which Ann says the marker. The rows hold it twice because New Game says
        // the marker twice.
        const QString ann = u"Ann: "_s + kStartMarker;
        // One fetch for where the log reached before the markers, then each round: New Game's
        // own fetch and FindHostName's.
        QTest::newRow("host name found")
            << QStringList{u"Old: hi"_s, u"ESP from Old: $"_s, ann, ann} << true << QString() << u"Ann"_s << 5;
        // The marker is nowhere in this log, so the name stays empty and the room hears "Your Host
        // is: " with nothing after it.
        QTest::newRow("no host name found") << QStringList{u"Cy: hello"_s} << true << QString() << QString() << 5;
        // With no marker in the log, the name known before is kept and announced; it is not
        // cleared at the start.
        QTest::newRow("a host name learned before stays") << QStringList{u"Cy: hello"_s} << true << u"Zed"_s
                                                          << u"Zed"_s << 5;
        // The counterpart of the row above: a marker found in the log wins over the name known
        // before.
        QTest::newRow("a new host name replaces the old") << QStringList{ann, ann} << true << u"Zed"_s << u"Ann"_s
                                                          << 5;
        // The chat client never sends its log: New Game gives up on the host name after one
        // bounded wait, tells the host, and still opens the game.
        QTest::newRow("chat log never comes") << QStringList{} << false << u"Zed"_s << u"Zed"_s << 2;
    }
    void newGame()
    {
        QFETCH(QStringList, log);
        QFETCH(bool, logDelivered);
        QFETCH(QString, hostBefore);
        QFETCH(QString, host);
        QFETCH(int, fetches);

        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        // The log holds the host's markers once New Game has said the first of them.
        const qsizetype firstMarker = log.indexOf(u"Ann: "_s + kStartMarker);
        // The log starts without the markers, since New Game first notes how far it reaches. In
        // the first row the marker is at index 2, so only the two old lines are there at first. A
        // log without a marker gives -1, which first() cannot take, so it is used whole.
        fixture.setChatLog(firstMarker < 0 ? log : log.first(firstMarker));
        // From the first line New Game says, the whole log is there, as if its marker had just
        // arrived. Later lines set the same log again, which changes nothing.
        fixture.chat.setDuringRequest([&](const InProcessChatClient::Request &request) {
            if (request.op == Op::Communicate)
                fixture.setChatLog(log);
        });
        fixture.chat.setDeliversLog(logDelivered);
        // Written straight into the window, standing for a name learned in an earlier game.
        fixture.window->hostName = hostBefore;
        // All five lists start with names, or finding them empty at the end would prove nothing.
        for (QListWidget *list : {ui.lstAvatars, ui.lstDrawn, ui.lstWinners, ui.lstDraw, ui.lstDPWin})
            putNames(list, {u"Someone"_s, u"Other"_s});
        // Turned on so that the check for it being off shows New Game's own doing. openGame is not
        // called here for the like reason: New Game has to enable the other buttons itself.
        ui.Command5->setEnabled(true);
        QFile::remove(recoveryPath());

        ConsoleFixture::click(ui.Command2);

        // The two markers follow each other without a pause; the pauses come only around the host
        // line.
        const QStringList heard{say(kStartMarker), say(kStartMarker), pause(0.5), say(u"Your Host is: "_s + host),
                                pause(0.5), say(u"Please ESP me a $ to get on the list!"_s)};
        QCOMPARE(fixture.transcript(true), heard);
        QCOMPARE(fixture.window->hostName, host);
        // Five fetches are the first look at the log and two rounds of two, 1 + 2 x 2. More would
        // mean that New Game asked for the log again without need.
        QCOMPARE(fixture.chat.count(Op::GetAllText), fetches);
        for (QListWidget *list : {ui.lstAvatars, ui.lstDrawn, ui.lstWinners, ui.lstDraw, ui.lstDPWin})
            QVERIFY2(list->count() == 0, qPrintable(list->objectName()));
        // Command2 is New Game's own button, off while it runs, so it has to be usable again as
        // well.
        for (QPushButton *button : {ui.Command2, ui.Command1, ui.Command3, ui.Command4, ui.Command6, ui.Command7})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QVERIFY2(!ui.Command5->isEnabled(), "New Game disables Draw Name");
        QVERIFY2(!QFile::exists(recoveryPath()), "New Game does not save");
        // Only the row whose log never comes raises a notice, and it raises just one. Not finding
        // a name in a log that did come is no trouble to report.
        QCOMPARE(fixture.boxes.count(RecordingMessageBoxes::Kind::Notice), logDelivered ? 0 : 1);
    }

    void askForRegs_data()
    {
        QTest::addColumn<double>("delay");
        QTest::newRow("Delay 0.5") << 0.5;
        QTest::newRow("Delay 2.0 does not change its waits") << 2.0;
    }
    void askForRegs()
    {
        QFETCH(double, delay);
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        // Set directly, so the host line can be checked without running New Game first.
        fixture.window->hostName = u"Ann"_s;
        ConsoleFixture::trigger(delayEntry(ui, delay));
        QFile::remove(recoveryPath());

        ConsoleFixture::click(ui.Command3);

        // Both waits stay at half a second in the row with Delay 2.0 too, as the one expected list
        // serves both rows.
        const QStringList heard{say(u"Registrations are now open!"_s), pause(0.5), say(u"Your Host is: Ann"_s),
                                pause(0.5), say(u"Please ESP me a $ to get on the list!"_s)};
        QCOMPARE(fixture.transcript(true), heard);
        QVERIFY2(QFile::exists(recoveryPath()), "Ask for Regs saves");
        QVERIFY(ui.Command3->isEnabled());
    }

    void drawNameFromEmptyList()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        ui.Command5->setEnabled(true);
        QFile::remove(recoveryPath());
        ConsoleFixture::click(ui.Command5);
        // Only this line is said: no "The Next Player is...", no private message and no pause.
        QCOMPARE(fixture.transcript(true), QStringList{say(u"No one is left on the list!"_s)});
        QVERIFY2(ui.Command5->isEnabled(), "Draw Name stays enabled on an empty list");
        QVERIFY2(QFile::exists(recoveryPath()), "Draw Name saves also when nobody was drawn");
    }

    void drawNameWithOnePlayer()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        putNames(ui.lstAvatars, {u"Bob"_s});
        // Ann and Cy are there already, so Bob has to be placed between them; a name merely put at
        // the end would fail the comparison below.
        putNames(ui.lstDrawn, {u"Ann"_s, u"Cy"_s});
        ui.Command5->setEnabled(true);

        ConsoleFixture::click(ui.Command5);
        // Compared with the pauses included, so this also shows that a draw has none.
        const QStringList heard{say(u"The Next Player is..."_s), say(u"Bob"_s), esp(u"Bob"_s, u"Come on down!"_s)};
        QCOMPARE(fixture.transcript(true), heard);
        QCOMPARE(NameList::Names(ui.lstAvatars), QStringList{});
        QCOMPARE(NameList::Names(ui.lstDrawn), (QStringList{u"Ann"_s, u"Bob"_s, u"Cy"_s}));
        QVERIFY(ui.Command5->isEnabled());

        fixture.chat.clearRequests();
        // The first draw emptied the list and left the button on, so the second click is possible
        // and gives the empty-list line.
        ConsoleFixture::click(ui.Command5);
        QCOMPARE(fixture.transcript(true), QStringList{say(u"No one is left on the list!"_s)});
    }

    // Three players drawn one after the other: each draw takes one of those still listed,
    // says its name and moves exactly that name; after three every one has been drawn once.
    void drawNameWithSeveralPlayers()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        const QStringList everyone{u"Ann"_s, u"Bob"_s, u"Cy"_s};
        putNames(ui.lstAvatars, everyone);
        ui.Command5->setEnabled(true);

        QStringList drawnInOrder;
        for (int draw = 0; draw < 3; ++draw) {
            // The draw is random, so the expected result is worked out from the list as it stood
            // just before each click.
            const QStringList before = NameList::Names(ui.lstAvatars);
            fixture.chat.clearRequests();
            ConsoleFixture::click(ui.Command5);
            const QStringList heard = fixture.transcript(true);
            QCOMPARE(heard.size(), 3);
            QCOMPARE(heard[0], say(u"The Next Player is..."_s));
            // An entry's fields are separated by "|", and its text begins at the third, index 2.
            // Taking all from there to the end keeps a text whole that has a "|" of its own.
            const QString name = heard[1].section(u'|', 2);
            QVERIFY2(before.contains(name), qPrintable(name));
            QCOMPARE(heard[2], esp(name, u"Come on down!"_s));
            QStringList after = before;
            // removeOne keeps the order of the rest, so the comparison also shows that the names
            // not drawn stayed where they were.
            after.removeOne(name);
            QCOMPARE(NameList::Names(ui.lstAvatars), after);
            drawnInOrder << name;
        }
        // The order of the draws is chance; sorted, they must be exactly the three names, so none
        // was drawn twice and none left out.
        drawnInOrder.sort(Qt::CaseInsensitive);
        QCOMPARE(drawnInOrder, everyone);
        QCOMPARE(NameList::Names(ui.lstDrawn), everyone);
    }

    // Over many games of three players the first draw is spread evenly over the three.
    void drawNameIsFair()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        ui.Command5->setEnabled(true);
        QMap<QString, int> firstDrawn;
        // With 900 games each name is expected first 300 times, with a standard deviation of the
        // square root of 900 x 1/3 x 2/3, about 14. Fewer games would widen the relative spread,
        // and the limit used below would have to be worked out again.
        constexpr int kGames = 900;
        for (int game = 0; game < kGames; ++game) {
            // The previous game's draw took a name away, so the list is refilled to put the same
            // three in front of every draw. The drawn names pile up in the other box, which this
            // test does not look at.
            ui.lstAvatars->clear();
            putNames(ui.lstAvatars, {u"Ann"_s, u"Bob"_s, u"Cy"_s});
            fixture.chat.clearRequests();
            ConsoleFixture::click(ui.Command5);
            // Entry 1 of a draw is the line that says the name. A name met for the first time
            // starts from zero in the map.
            ++firstDrawn[fixture.transcript().at(1).section(u'|', 2)];
        }
        // A fair draw stays well inside 300 +- 75 (about five standard deviations); the
        // rounding that favours the middle name gives it about 450 and the others 225.
        for (const QString &name : {u"Ann"_s, u"Bob"_s, u"Cy"_s})
            QVERIFY2(std::abs(firstDrawn.value(name) - kGames / 3) < 75,
                     qPrintable(name + u" drawn first "_s + QString::number(firstDrawn.value(name))));
    }

    void resetList_data()
    {
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QStringList>("players");
        QTest::newRow("nobody drawn") << QStringList{} << QStringList{u"Ann"_s};
        // Three drawn names join Ann, who was never drawn, and the whole list must come out in
        // order, not just the names put back.
        QTest::newRow("drawn players come back sorted")
            << QStringList{u"Cy"_s, u"Bob"_s, u"Eve"_s} << QStringList{u"Ann"_s, u"Bob"_s, u"Cy"_s, u"Eve"_s};
    }
    void resetList()
    {
        QFETCH(QStringList, drawn);
        QFETCH(QStringList, players);
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        putNames(ui.lstAvatars, {u"Ann"_s});
        putNames(ui.lstDrawn, drawn);
        // Reset List returns drawn players only: Dee has to stay on Winners and not turn up among
        // the players.
        putNames(ui.lstWinners, {u"Dee"_s});
        QFile::remove(recoveryPath());

        ConsoleFixture::click(ui.Command6);

        QCOMPARE(fixture.transcript(true), QStringList{say(u"*** Players List Reset ***"_s)});
        QCOMPARE(NameList::Names(ui.lstAvatars), players);
        QCOMPARE(NameList::Names(ui.lstDrawn), QStringList{});
        QCOMPARE(NameList::Names(ui.lstWinners), QStringList{u"Dee"_s});
        // openGame left the button off, and it stays off although the Players list has names on
        // it.
        QVERIFY2(!ui.Command5->isEnabled(), "Reset List leaves Draw Name as it was");
        QVERIFY2(QFile::exists(recoveryPath()), "Reset List saves");
        QVERIFY(ui.Command6->isEnabled());
    }

    // While a command pauses, its own button is disabled, so it cannot be started twice.
    void ownButtonDisabledWhileRunning_data()
    {
        // The table holds object names, since the buttons exist only once the test has built its
        // window. Draw Name and Reset List are not in it: they do not pause, so there is no moment
        // in which to look.
        QTest::addColumn<QString>("button");
        QTest::newRow("New Game") << u"Command2"_s;
        QTest::newRow("Ask for Regs") << u"Command3"_s;
        QTest::newRow("Say Lists") << u"Command4"_s;
        QTest::newRow("Countdown") << u"Command7"_s;
    }
    void ownButtonDisabledWhileRunning()
    {
        QFETCH(QString, button);
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        // Gives New Game, the first row, a host marker to find.
        fixture.setChatLog({u"Ann: "_s + kStartMarker});
        auto *pushButton = fixture.window->findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        // Empty until the pause has come, so a command that never pauses fails the comparison
        // below; a plain bool starting at false would let it pass.
        std::optional<bool> enabledInPause;
        duringPause(fixture, 1, [&] { enabledInPause = pushButton->isEnabled(); });
        ConsoleFixture::click(pushButton);
        QCOMPARE(enabledInPause, std::optional(false));
        QVERIFY(pushButton->isEnabled());
    }

    // Draw Name clicked while the countdown waits runs to its end inside that wait; the
    // countdown then goes on where it was.
    void commandStartedInsideAnothersPause()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        putNames(ui.lstAvatars, {u"Bob"_s});
        ui.Command5->setEnabled(true);
        // The draw runs in the first wait, the one of 5 seconds after the opening line.
        duringPause(fixture, 1, [&] { ConsoleFixture::click(ui.Command5); });

        ConsoleFixture::click(ui.Command7);

        // The three lines of the draw stand together between that wait and "5", so the draw ended
        // before the countdown went on, and no number was skipped or said again.
        const QStringList heard{say(u"Counting Down - 10 Seconds Left!"_s),
                                pause(5),
                                say(u"The Next Player is..."_s),
                                say(u"Bob"_s),
                                esp(u"Bob"_s, u"Come on down!"_s),
                                say(u"5"_s),
                                pause(1),
                                say(u"4"_s),
                                pause(1),
                                say(u"3"_s),
                                pause(1),
                                say(u"2"_s),
                                pause(1),
                                say(u"1"_s),
                                pause(1),
                                say(u"Time's up!!"_s)};
        QCOMPARE(fixture.transcript(true), heard);
        QCOMPARE(NameList::Names(ui.lstDrawn), QStringList{u"Bob"_s});
    }

    // A registration collected during Say Lists' pauses does not disturb the announcement:
    // the room hears the list as it stood when the block began, count included, and the new
    // name is in the next Say Lists.
    void sayListsGoesOnWhenItsListChanges()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        putNames(ui.lstAvatars, {u"Ann"_s, u"Cy"_s});
        // Bob's registration comes after the start marker, where Get Regs will find it.
        fixture.setChatLog({u"Host: "_s + kStartMarker, u"ESP from Bob: $"_s});
        duringPause(fixture, 1, [&] { ConsoleFixture::click(ui.Command1); });

        ConsoleFixture::click(ui.Command4);

        // Bob is answered at once, in the middle of the announcement, yet he is not read out and
        // the count stays at 2, though the box by then holds three names.
        const QStringList heard{say(u"*** Players List ***"_s), pause(0.5), esp(u"Bob"_s, u"Gotcha!"_s),
                                say(u"Ann"_s), pause(0.5), say(u"Cy"_s), pause(0.5),
                                say(u"There are 2 Players on the list:"_s), pause(0.5), say(u"*** End of List ***"_s)};
        QCOMPARE(fixture.transcript(true), heard);
        QCOMPARE(NameList::Names(ui.lstAvatars), (QStringList{u"Ann"_s, u"Bob"_s, u"Cy"_s}));

        // Clears the first announcement away, so the line with 3 players can only come from the
        // second.
        fixture.chat.clearRequests();
        ConsoleFixture::click(ui.Command4);
        QVERIFY(fixture.transcript().contains(say(u"There are 3 Players on the list:"_s)));
    }

    // A name drawn during Say Lists' pause is taken off the list under the announcement:
    // the announcement still says the list it began with and does not fail.
    void sayListsGoesOnWhenANameIsDrawnUnderIt()
    {
        ConsoleFixture fixture;
        BrimlowControls &ui = fixture.ui();
        openGame(ui);
        putNames(ui.lstAvatars, {u"Ann"_s, u"Bob"_s});
        ui.Command5->setEnabled(true);
        // The second pause follows Ann's name, so Bob is still to be said when one of the two is
        // drawn.
        duringPause(fixture, 2, [&] { ConsoleFixture::click(ui.Command5); });

        ConsoleFixture::click(ui.Command4);

        const QStringList heard = fixture.transcript();
        // Five lines of the announcement (heading, two names, count, end) and three of the draw.
        QCOMPARE(heard.size(), 8);
        QCOMPARE(heard[0], say(u"*** Players List ***"_s));
        QCOMPARE(heard[1], say(u"Ann"_s));
        QCOMPARE(heard[2], say(u"The Next Player is..."_s));
        // Entries 3 and 4 name the player drawn, who may be Ann or Bob, so they are passed over.
        // From entry 5 the announcement goes on, and Bob is said even if it was he who was just
        // taken off the list.
        QCOMPARE(heard.mid(5), (QStringList{say(u"Bob"_s), say(u"There are 2 Players on the list:"_s),
                                            say(u"*** End of List ***"_s)}));
        QCOMPARE(ui.lstAvatars->count(), 1);
    }
};

QTEST_MAIN(GameCommandsTest)
#include "tst_gamecommands.moc"
