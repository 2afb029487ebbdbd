// The door-prize drawing on the window's controls: Say Lists, Draw Name in both DP modes with
// the prize lines, Reset List, Clear List with its question, the view switch, and the
// door-prize column shown and hidden. Every command ends by rewriting the snapshot.

#include "support/DoorPrizesFixture.h"
#include "support/DuringPause.h"
#include "support/ListSetup.h"
#include "support/TestFiles.h"
#include "support/Transcript.h"
#include "window/NameList.h"
#include "window/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using Transcript::esp;
using Transcript::pause;
using Transcript::say;
using Kind = RecordingMessageBoxes::Kind;

// The tests click the real buttons and then look at three results: the transcript of what was
// said, the names left in the lists, and whether the recovery file exists. transcript(true)
// includes the pauses between lines and transcript() leaves them out, which changes the indexes
// used in a test. Each test run builds its own fixture, but the recovery file lies outside it and
// is therefore deleted before the step under test.
class TestDoorPrizeDraw : public QObject
{
    Q_OBJECT

private slots:
    void sayLists_data()
    {
        QTest::addColumn<bool>("drawChecked");
        QTest::addColumn<bool>("winnersChecked");
        QTest::addColumn<QStringList>("drawList");
        QTest::addColumn<QStringList>("winnersList");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QStringList>("heard");

        // The expected lines are built once and put together per row, so a row shows only the
        // order of lines and pauses. The texts are what players read and are compared character by
        // character.
        const QString p = pause(0.5);
        const QString heading = say(u"*** Door Prize Draw List ***"_s);
        const QString end = say(u"*** End of List ***"_s);
        const QString espMe = say(u"If you did not see your name, ESP me a $"_s);
        const QString divider = say(u"-----------"_s);
        const QString winners = say(u"These players have won a Door Prize:"_s);
        const QString noWinner = say(u"No one has won a DP!"_s);
        const QStringList none;

        // The question about missing names comes last and is not followed by a pause. The number
        // line comes after the names and is replaced by one fixed line when the list is empty.
        QTest::newRow("Draw List, empty") << true << false << none << none << 0.5
                                          << QStringList{heading, p, say(u"No one is on the list!!"_s), p, end, p, espMe};
        QTest::newRow("Draw List, one") << true << false << QStringList{u"Bob"_s} << none << 0.5
                                        << QStringList{heading, p, say(u"Bob"_s), p,
                                                       say(u"There is 1 Player on the list:"_s), p, end, p, espMe};
        QTest::newRow("Draw List, three in sorted order")
            << true << false << QStringList{u"cy"_s, u"Ann"_s, u"Bob"_s} << none << 0.5
            << QStringList{heading, p, say(u"Ann"_s), p, say(u"Bob"_s), p, say(u"cy"_s), p,
                           say(u"There are 3 Players on the list:"_s), p, end, p, espMe};
        // The winners' part opens with a pause of its own, even when the draw list was not said.
        // That is why the rows with both lists have exactly one pause between the two parts.
        QTest::newRow("DP Winners, empty") << false << true << none << none << 0.5
                                           << QStringList{p, divider, p, noWinner};
        QTest::newRow("DP Winners, one") << false << true << none << QStringList{u"Eve"_s} << 0.5
                                         << QStringList{p, divider, p, winners, p, say(u"Eve"_s), p};
        // Each winner is followed by a pause, so this part ends on one, while "No one has won a
        // DP!" ends without.
        QTest::newRow("DP Winners, two") << false << true << none << QStringList{u"Fay"_s, u"Eve"_s} << 0.5
                                         << QStringList{p, divider, p, winners, p, say(u"Eve"_s), p, say(u"Fay"_s), p};
        QTest::newRow("both, one and none")
            << true << true << QStringList{u"Bob"_s} << none << 0.5
            << QStringList{heading, p, say(u"Bob"_s), p, say(u"There is 1 Player on the list:"_s), p, end, p, espMe,
                           p, divider, p, noWinner};
        QTest::newRow("both, none and two")
            << true << true << none << QStringList{u"Eve"_s, u"Fay"_s} << 0.5
            << QStringList{heading, p, say(u"No one is on the list!!"_s), p, end, p, espMe,
                           p, divider, p, winners, p, say(u"Eve"_s), p, say(u"Fay"_s), p};
        // Both lists hold a name here, so the silence comes from the check boxes and not from
        // empty lists.
        QTest::newRow("nothing checked: nothing said")
            << false << false << QStringList{u"Bob"_s} << QStringList{u"Eve"_s} << 0.5 << QStringList{};
        QTest::newRow("Delay 1.5 paces every line")
            << true << true << QStringList{u"Bob"_s} << QStringList{u"Eve"_s} << 1.5
            << QStringList{heading, pause(1.5), say(u"Bob"_s), pause(1.5), say(u"There is 1 Player on the list:"_s),
                           pause(1.5), end, pause(1.5), espMe, pause(1.5), divider, pause(1.5), winners, pause(1.5),
                           say(u"Eve"_s), pause(1.5)};
    }
    void sayLists()
    {
        QFETCH(bool, drawChecked);
        QFETCH(bool, winnersChecked);
        QFETCH(QStringList, drawList);
        QFETCH(QStringList, winnersList);
        QFETCH(double, delay);
        QFETCH(QStringList, heard);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        ui.Check4->setChecked(drawChecked);
        ui.Check5->setChecked(winnersChecked);
        putNames(ui.lstDraw, drawList);
        putNames(ui.lstDPWin, winnersList);
        // A name in the players' list must not turn up in what is said. It would show if the wrong
        // list were read.
        putNames(ui.lstAvatars, {u"Zed"_s});
        // Comparing a double for equality works here because 1.5 is exact in binary and comes from
        // the same literal. Any other delay in a row would choose the 0.5 entry, so a new value
        // needs its own branch.
        DoorPrizesFixture::trigger(delay == 1.5 ? ui.mnuDelay15 : ui.mnuDelay5);
        // The file is removed after the setup and just before the click, so finding it afterwards
        // proves that this command wrote it.
        QFile::remove(recoveryPath());

        DoorPrizesFixture::click(ui.Command11);

        QCOMPARE(f.transcript(true), heard);
        QVERIFY2(QFile::exists(recoveryPath()), "Say Lists saves, also when nothing was checked");
        QVERIFY(ui.Command11->isEnabled());
    }

    // An announcement says its list as it stood when it began, whatever changes under it.
    void sayListsGoesOnWhenANameIsDrawnUnderIt()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        ui.Check5->setChecked(true);
        putNames(ui.lstDraw, {u"Ann"_s, u"Bob"_s});
        // Draw Name runs inside the first pause of Say Lists, right after the heading. It has no
        // pauses itself, so its four lines arrive together at indexes 1 to 4 and the announcement
        // goes on at index 5.
        duringPause(f, 1, [&] { DoorPrizesFixture::click(ui.Command9); });

        DoorPrizesFixture::click(ui.Command11);

        const QStringList heard = f.transcript();
        QCOMPARE(heard.mid(0, 1), QStringList{say(u"*** Door Prize Draw List ***"_s)});
        // Both names are still said and counted as 2, although one of them has already left the
        // draw list.
        QCOMPARE(heard.mid(5, 5), (QStringList{say(u"Ann"_s), say(u"Bob"_s), say(u"There are 2 Players on the list:"_s),
                                               say(u"*** End of List ***"_s),
                                               say(u"If you did not see your name, ESP me a $"_s)}));
        QCOMPARE(heard.at(1), say(u"The Winner is..."_s));
        // Either name may be drawn, so the winner is taken from the transcript. An entry has the
        // form kind|speaker|text, and section 2 is everything after the second bar.
        const QString winner = heard.at(2).section(u'|', 2);
        // The winners' part begins after the draw and so includes the new winner. Each part takes
        // its list when it starts, not when the button is clicked.
        QCOMPARE(heard.mid(10), (QStringList{say(u"-----------"_s), say(u"These players have won a Door Prize:"_s),
                                             say(winner)}));
        QCOMPARE(NameList::Names(ui.lstDPWin), QStringList{winner});
    }

    void drawName_data()
    {
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<QStringList>("winnersBefore"); // moved there by hand, or drawn earlier
        QTest::addColumn<QList<int>>("givenSlots");
        QTest::addColumn<QString>("slotOneName");
        QTest::addColumn<QString>("prizeLine");

        const QString choice = u"You've won your choice of Door Prizes!"_s;
        QStringList thirteen;
        // Thirteen earlier winners, W101 to W113, make the next one the 14th, the last for whom a
        // slot exists. The longer list makes the next one the 15th.
        for (int i = 1; i <= 13; ++i)
            thirteen.append(u"W"_s + QString::number(100 + i));
        QStringList fourteen = thirteen;
        fourteen.append(u"W200"_s);

        QTest::newRow("Player's Choice") << false << QStringList{} << QList<int>{} << u"Door Prize 1"_s << choice;
        QTest::newRow("In Order: the first winner gets slot 1")
            << true << QStringList{} << QList<int>{} << u"Hat"_s << u"Congrats! You've won Hat! \u00b4"_s;
        // Slot 1 is marked as given beforehand and is still announced, so the slot depends on the
        // number of winners alone.
        QTest::newRow("In Order: slot 1 although marked given")
            << true << QStringList{} << QList<int>{0} << u"Hat"_s << u"Congrats! You've won Hat! \u00b4"_s;
        QTest::newRow("In Order: an empty slot name")
            << true << QStringList{} << QList<int>{} << QString() << u"Congrats! You've won ! \u00b4"_s;
        // Bob sorts before Moved and stands first in the winners' list, yet he is told slot 2. The
        // number comes from how many winners there are, not from the row a name ends up in.
        QTest::newRow("In Order: a winner moved by hand first: slot 2")
            << true << QStringList{u"Moved"_s} << QList<int>{} << u"Hat"_s << u"Congrats! You've won Door Prize 2! \u00b4"_s;
        QTest::newRow("In Order: the 14th winner gets slot 14")
            << true << thirteen << QList<int>{} << u"Hat"_s << u"Congrats! You've won Door Prize 14! \u00b4"_s;
        // With 14 winners already listed there is no slot 15 to name, so In Order falls back to
        // the sentence used for Player's Choice.
        QTest::newRow("In Order: a 15th winner is offered a choice")
            << true << fourteen << QList<int>{} << u"Hat"_s << choice;
        QTest::newRow("Player's Choice past 14 as well") << false << fourteen << QList<int>{} << u"Hat"_s << choice;
    }
    void drawName()
    {
        QFETCH(bool, inOrder);
        QFETCH(QStringList, winnersBefore);
        QFETCH(QList<int>, givenSlots);
        QFETCH(QString, slotOneName);
        QFETCH(QString, prizeLine);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        DoorPrizesFixture::trigger(inOrder ? ui.mnuOrder : ui.mnuChoice);
        // DPSelect counts from 0, so the value 0 in a row clicks the button captioned "1".
        for (int slot : givenSlots)
            DoorPrizesFixture::click(ui.DPSelect.at(static_cast<size_t>(slot)));
        ui.DPText[0]->setText(slotOneName);
        putNames(ui.lstDPWin, winnersBefore);
        // With a single name on the list the winner is certain, and the whole transcript can be
        // compared despite the random draw.
        putNames(ui.lstDraw, {u"Bob"_s});
        QFile::remove(recoveryPath());

        DoorPrizesFixture::click(ui.Command9);

        // The congratulation goes to the winner alone by ESP and the other three lines go to the
        // room. Asking for the pauses as well shows that there are none between them.
        QCOMPARE(f.transcript(true), (QStringList{say(u"The Winner is..."_s), say(u"Bob"_s),
                                                  esp(u"Bob"_s, u"Congratulations!"_s), say(prizeLine)}));
        QCOMPARE(NameList::Names(ui.lstDraw), QStringList{});
        QStringList winners = winnersBefore;
        winners.append(u"Bob"_s);
        // The expected list is sorted without regard to case because the winner is put in its
        // sorted place and not at the end.
        winners.sort(Qt::CaseInsensitive);
        QCOMPARE(NameList::Names(ui.lstDPWin), winners);
        QVERIFY2(QFile::exists(recoveryPath()), "Draw Name saves");
        QVERIFY(ui.Command9->isEnabled());
    }

    // Drawing the whole list in In Order mode names slots 1, 2, 3 in turn, whoever wins.
    void kthWinnerIsToldSlotK()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        DoorPrizesFixture::trigger(ui.mnuOrder);
        // A prize name with a comma must be said whole, so it would show if names were split at
        // commas on the way.
        const QStringList prizes{u"Hat"_s, u"Hat, Red"_s, u"Scarf"_s};
        for (int slot = 0; slot < 3; ++slot)
            ui.DPText.at(static_cast<size_t>(slot))->setText(prizes.at(slot));
        putNames(ui.lstDraw, {u"Ann"_s, u"Bob"_s, u"Cy"_s});
        for (int draw = 0; draw < 3; ++draw) {
            // The record is emptied before each draw, so the last line belongs to this draw and
            // not to an earlier one.
            f.chat.clearRequests();
            DoorPrizesFixture::click(ui.Command9);
            QCOMPARE(f.transcript().last(), say(u"Congrats! You've won "_s + prizes.at(draw) + u"! \u00b4"_s));
        }
        QCOMPARE(NameList::Names(ui.lstDPWin), (QStringList{u"Ann"_s, u"Bob"_s, u"Cy"_s}));
        // The list is empty after three draws, and a fourth click gives the single line for an
        // empty list without naming slot 4.
        f.chat.clearRequests();
        DoorPrizesFixture::click(ui.Command9);
        QCOMPARE(f.transcript(), QStringList{say(u"No one is left on the list!"_s)});
    }

    void drawNameFromAnEmptyList()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        putNames(ui.lstDPWin, {u"Eve"_s});
        QFile::remove(recoveryPath());
        DoorPrizesFixture::click(ui.Command9);
        QCOMPARE(f.transcript(true), QStringList{say(u"No one is left on the list!"_s)});
        QCOMPARE(NameList::Names(ui.lstDPWin), QStringList{u"Eve"_s});
        QVERIFY2(QFile::exists(recoveryPath()), "Draw Name saves also when nobody was drawn");
        QVERIFY(ui.Command9->isEnabled());
    }

    void drawNameIsFair()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        QMap<QString, int> drawn;
        constexpr int kDraws = 900;
        for (int draw = 0; draw < kDraws; ++draw) {
            // The winner moves from one list to the other, so both are emptied and filled again.
            // Without this the draw list would shrink, and row 0 of the winners would no longer be
            // the latest winner.
            ui.lstDraw->clear();
            ui.lstDPWin->clear();
            putNames(ui.lstDraw, {u"Ann"_s, u"Bob"_s, u"Cy"_s});
            DoorPrizesFixture::click(ui.Command9);
            ++drawn[NameList::NameAt(ui.lstDPWin, 0)];
        }
        // A fair draw stays well inside 300 +- 75 (about five standard deviations); rounding
        // (n - 1) * r would give the middle name about 450 and each end name 225.
        for (const QString &name : {u"Ann"_s, u"Bob"_s, u"Cy"_s})
            QVERIFY2(std::abs(drawn.value(name) - kDraws / 3) < 75,
                     qPrintable(name + u" drawn "_s + QString::number(drawn.value(name))));
    }

    void resetList_data()
    {
        QTest::addColumn<QStringList>("winners");
        QTest::addColumn<QStringList>("drawAfter");
        // The reset is announced even when there was nobody to bring back, so the line does not
        // depend on the lists.
        QTest::newRow("no winners: still said") << QStringList{} << QStringList{u"Bob"_s};
        QTest::newRow("one winner") << QStringList{u"Ann"_s} << QStringList{u"Ann"_s, u"Bob"_s};
        QTest::newRow("winners come back sorted")
            << QStringList{u"eve"_s, u"Cy"_s, u"Ann"_s} << QStringList{u"Ann"_s, u"Bob"_s, u"Cy"_s, u"eve"_s};
    }
    void resetList()
    {
        QFETCH(QStringList, winners);
        QFETCH(QStringList, drawAfter);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        putNames(ui.lstDraw, {u"Bob"_s});
        putNames(ui.lstDPWin, winners);
        // The other winners' list has a similar name but belongs to the player drawing. Dee must
        // stay there after the door-prize reset.
        putNames(ui.lstWinners, {u"Dee"_s});
        QFile::remove(recoveryPath());

        DoorPrizesFixture::click(ui.Command12);

        QCOMPARE(f.transcript(true), QStringList{say(u"*** DP Draw List Reset ***"_s)});
        QCOMPARE(NameList::Names(ui.lstDraw), drawAfter);
        QCOMPARE(NameList::Names(ui.lstDPWin), QStringList{});
        QCOMPARE(NameList::Names(ui.lstWinners), QStringList{u"Dee"_s});
        QVERIFY2(QFile::exists(recoveryPath()), "Reset List saves");
        QVERIFY(ui.Command12->isEnabled());
    }

    void clearList_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes empties both lists") << true;
        QTest::newRow("No changes nothing") << false;
    }
    void clearList()
    {
        QFETCH(bool, yes);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        const QStringList draw{u"Ann"_s, u"Bob"_s};
        putNames(ui.lstDraw, draw);
        putNames(ui.lstDPWin, {u"Eve"_s});
        putNames(ui.lstAvatars, {u"Zed"_s});
        // The answer is queued before the click because the question is answered while the click
        // is still being handled.
        f.boxes.answers = {yes};
        QFile::remove(recoveryPath());

        DoorPrizesFixture::click(ui.Command15);

        // Exactly one box is expected, and its number is checked before the entries are read by
        // index.
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].kind, Kind::Question);
        QCOMPARE(f.boxes.shown[0].title, u"Clear Draw List"_s);
        QCOMPARE(f.boxes.shown[0].text, u"Are you sure you want to clear all names from the Draw List?"_s);
        // Yes empties both door-prize lists and No leaves both as they were. The players' list
        // keeps its name in either case.
        QCOMPARE(NameList::Names(ui.lstDraw), yes ? QStringList{} : draw);
        QCOMPARE(NameList::Names(ui.lstDPWin), yes ? QStringList{} : QStringList{u"Eve"_s});
        QCOMPARE(NameList::Names(ui.lstAvatars), QStringList{u"Zed"_s});
        QVERIFY2(f.transcript().isEmpty(), "nothing is said in the room");
        QVERIFY2(QFile::exists(recoveryPath()), "Clear List saves after either answer");
        QVERIFY(ui.Command15->isEnabled());
    }

    // While a command pauses, its own button is disabled, so it cannot be started twice.
    void ownButtonDisabledWhileRunning_data()
    {
        QTest::addColumn<QString>("button");
        // Both buttons in these rows start commands that pause, which the check needs. Draw Name
        // says its lines without a pause, so there is no moment in which its button could be seen
        // disabled.
        QTest::newRow("Start Draw") << u"Command14"_s;
        QTest::newRow("Say Lists") << u"Command11"_s;
    }
    void ownButtonDisabledWhileRunning()
    {
        QFETCH(QString, button);
        DoorPrizesFixture f;
        auto *pushButton = f.window->findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        // An optional tells "never looked" from "looked and saw false". If the command did not
        // pause, the lambda would not run, and the empty value would fail the comparison instead
        // of passing as disabled.
        std::optional<bool> enabledInPause;
        std::optional<bool> othersInPause;
        duringPause(f, 1, [&] {
            enabledInPause = pushButton->isEnabled();
            // Only the running command is blocked. Drawing a name or resetting the list stays
            // possible during the pause, which the test of a draw under Say Lists relies on.
            othersInPause = f.ui().Command9->isEnabled() && f.ui().Command12->isEnabled();
        });
        DoorPrizesFixture::click(pushButton);
        QCOMPARE(enabledInPause, std::optional(false));
        QCOMPARE(othersInPause, std::optional(true));
        QVERIFY(pushButton->isEnabled());
    }

    void viewSwitch()
    {
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        // Being beyond the window's edge does not count as hidden in Qt, so isVisible works here
        // although the door-prize column has not been opened.
        QVERIFY(ui.lstDraw->isVisible());
        QVERIFY(!ui.lstDPWin->isVisible());
        QFile::remove(recoveryPath());

        // Setting the value from code sends the same valueChanged signal as dragging the bar, so
        // the real handler runs. The switch is made there and back to show that both directions
        // set the title.
        ui.HScroll3->setValue(1);
        QVERIFY(!ui.lstDraw->isVisible());
        QVERIFY(ui.lstDPWin->isVisible());
        QCOMPARE(ui.Frame4->title(), u"DP Winners"_s);
        ui.HScroll3->setValue(0);
        QVERIFY(ui.lstDraw->isVisible());
        QVERIFY(!ui.lstDPWin->isVisible());
        QCOMPARE(ui.Frame4->title(), u"Draw List"_s);

        QVERIFY(f.transcript().isEmpty());
        QVERIFY2(!QFile::exists(recoveryPath()), "the view switch writes no snapshot");
    }

    // The caption of "DP Draw" is the only record of the column: each step is a click and the
    // caption and window size after it.
    void columnShowAndHide_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QSize>>("sizes");

        // The outside size grows only in width. The buttons at the right reach 6360 + 1215 = 7575
        // twips, which 3900 cuts off and 7740 takes in.
        const QSize narrow = Twips::clientSize(3900, 6000);
        const QSize wide = Twips::clientSize(7740, 6000);
        // The caption names what the next click will do, so it reads "DP Draw" while the column is
        // hidden and "Hide Draw" while it is open.
        const QString show = u"DP Draw"_s;
        const QString hide = u"Hide Draw"_s;

        QTest::newRow("menu shows, menu hides") << QStringList{u"menu"_s, u"menu"_s} << QStringList{hide, show}
                                                << QList<QSize>{wide, narrow};
        QTest::newRow("menu shows, the button hides, menu shows")
            << QStringList{u"menu"_s, u"button"_s, u"menu"_s} << QStringList{hide, show, hide}
            << QList<QSize>{wide, narrow, wide};
        // The button only hides. On a column that is already hidden it must leave caption and size
        // alone and not open it, unlike the menu entry, which goes back and forth.
        QTest::newRow("the button on a hidden column") << QStringList{u"button"_s} << QStringList{show}
                                                       << QList<QSize>{narrow};
    }
    void columnShowAndHide()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, captions);
        QFETCH(QList<QSize>, sizes);
        DoorPrizesFixture f;
        BrimlowControls &ui = f.ui();
        QCOMPARE(ui.mnuDraw->text(), u"DP Draw"_s);
        QCOMPARE(f.window->size(), Twips::clientSize(3900, 6000));
        QFile::remove(recoveryPath());

        // The three lists of a row are read with the same index, so a row needs one caption and
        // one size for each step. Checking after each step catches a wrong state that a later step
        // would cover up.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] == u"menu"_s)
                DoorPrizesFixture::trigger(ui.mnuDraw);
            else
                DoorPrizesFixture::click(ui.Command8);
            QCOMPARE(ui.mnuDraw->text(), captions[i]);
            QCOMPARE(f.window->size(), sizes[i]);
        }
        QVERIFY(f.transcript().isEmpty());
        QVERIFY2(!QFile::exists(recoveryPath()), "showing and hiding write no snapshot");
    }
};

// The main function made here runs the slots in the order they are declared, each with its rows.
// The moc include has to stay below the class it belongs to.
QTEST_MAIN(TestDoorPrizeDraw)
#include "tst_doorprizedraw.moc"
