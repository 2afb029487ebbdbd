// The five name lists as the host works them: their sorted order and membership test, the
// Players frame's view switch, and the pop-up menus that remove and move names by hand.
#include "files/DataFolder.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "support/WaitLimits.h"
#include "window/NameList.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// These are the widgets' object names, used for findChild and also to derive the name of each
// list's pop-up menu: "mnu" plus the name in lower case, so lstDPWin gives mnulstdpwin. A list
// left out here escapes the loops that check the other lists stay untouched.
const QStringList kListNames{u"lstAvatars"_qs, u"lstDrawn"_qs, u"lstWinners"_qs, u"lstDraw"_qs, u"lstDPWin"_qs};

// Looks the widget up by object name and ends the whole run through qFatal when there is none, so
// callers use the result without a null check.
QListWidget *listNamed(ConsoleFixture &f, const QString &name)
{
    auto *list = f.window->findChild<QListWidget *>(name);
    if (!list)
        qFatal("no list %s", qPrintable(name));
    return list;
}

// The rectangle is in viewport coordinates, so mouse events aimed with this point must be sent to
// list->viewport() and not to the list itself. The row must exist, since item() gives null past
// the end.
QPoint centreOf(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

} // namespace

// A slot named X_data fills the table for slot X, which Qt Test then runs once for each row; the
// pairing goes by name, so both must be renamed together. The test bodies build their own
// ConsoleFixture, so no names carry over from one row to the next.
class TestNameLists : public QObject
{
    Q_OBJECT

private slots:
    void keepsNamesSorted_data();
    void keepsNamesSorted();
    void findsNamesWhateverTheirCase_data();
    void findsNamesWhateverTheirCase();
    void viewSwitchShowsOneGameList_data();
    void viewSwitchShowsOneGameList();
    void rightButtonReleaseOpensTheListsMenu_data();
    void rightButtonReleaseOpensTheListsMenu();
    void rightClickLeavesTheSelectionAsItIs();
    void popupEntriesRemoveAndMove_data();
    void popupEntriesRemoveAndMove();
    void popupEntriesDoNothingWithoutASelection_data();
    void popupEntriesDoNothingWithoutASelection();
    void removeTwiceRemovesOneName();
    void popupMoveAloneIsInTheSnapshot();
};

void TestNameLists::keepsNamesSorted_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("case is ignored") << QStringList{u"bob"_qs, u"Ann"_qs, u"carl"_qs, u"Dee"_qs}
                                     << QStringList{u"Ann"_qs, u"bob"_qs, u"carl"_qs, u"Dee"_qs};
    // Pins where equal names go: a newcomer lands after those it equals. Bob, bob and BOB keep
    // their order of arrival, while Al, added last, still moves to the front.
    QTest::newRow("names equal but for case stay in the order they came")
        << QStringList{u"Bob"_qs, u"bob"_qs, u"BOB"_qs, u"Al"_qs} << QStringList{u"Al"_qs, u"Bob"_qs, u"bob"_qs, u"BOB"_qs};
    QTest::newRow("a leading blank sorts before letters")
        << QStringList{u"Amy"_qs, u" Zed"_qs} << QStringList{u" Zed"_qs, u"Amy"_qs};
    // At the fourth character '1' comes before '2', so Ann10 precedes Ann2; Ann, the beginning of
    // both, comes before either.
    QTest::newRow("digits by character, not by number")
        << QStringList{u"Ann2"_qs, u"Ann10"_qs, u"Ann"_qs} << QStringList{u"Ann"_qs, u"Ann10"_qs, u"Ann2"_qs};
    QTest::newRow("a duplicate is kept") << QStringList{u"Ann"_qs, u"Ann"_qs} << QStringList{u"Ann"_qs, u"Ann"_qs};
}

void TestNameLists::keepsNamesSorted()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    ConsoleFixture f;
    // The names go in unsorted and are read back row by row, so the comparison covers the order as
    // well as the content.
    putNames(f.ui().lstAvatars, added);
    QCOMPARE(NameList::Names(f.ui().lstAvatars), expected);
}

void TestNameLists::findsNamesWhateverTheirCase_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    // One name carries a leading blank on purpose: " ANN" must be found and "Ann" must not, which
    // a lookup that trims its input would get wrong.
    const QStringList listed{u"Bob"_qs, u" Ann"_qs};
    QTest::newRow("same spelling") << listed << u"Bob"_qs << true;
    QTest::newRow("other case") << listed << u"bOB"_qs << true;
    QTest::newRow("leading blank is part of the name") << listed << u"Ann"_qs << false;
    QTest::newRow("leading blank, other case") << listed << u" ANN"_qs << true;
    QTest::newRow("trailing blank is part of the name") << listed << u"Bob "_qs << false;
    QTest::newRow("part of a name is not the name") << listed << u"Bo"_qs << false;
    // A capital and a small e with an acute accent must match. Folding only the letters A to Z
    // would pass the rows above and fail here.
    QTest::newRow("8-bit letters fold too") << QStringList{QStringLiteral("\u00C9MILE")} << QStringLiteral("\u00E9mile")
                                            << true;
    QTest::newRow("empty list") << QStringList{} << u"Bob"_qs << false;
}

void TestNameLists::findsNamesWhateverTheirCase()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, name);
    QFETCH(bool, found);
    ConsoleFixture f;
    putNames(f.ui().lstWinners, listed);
    QCOMPARE(NameList::IsInList(name, f.ui().lstWinners), found);
}

void TestNameLists::viewSwitchShowsOneGameList_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("caption");

    QTest::newRow("0") << 0 << u"lstAvatars"_qs << u"Players"_qs;
    QTest::newRow("1") << 1 << u"lstDrawn"_qs << u"Already Drawn"_qs;
    QTest::newRow("2") << 2 << u"lstWinners"_qs << u"Winners"_qs;
}

void TestNameLists::viewSwitchShowsOneGameList()
{
    QFETCH(int, value);
    QFETCH(QString, visible);
    QFETCH(QString, caption);
    ConsoleFixture f;
    // Start from another view, so every row shows a real change.
    f.ui().HScroll2->setValue(value == 2 ? 1 : 2);
    // Rows 0 and 1 come here from 2, and row 2 comes from 1. A scroll bar signals only a changed
    // value, so setting the value it already has would test nothing.
    f.ui().HScroll2->setValue(value);
    // Comparing isVisible() with name == visible checks all three lists at once: the wanted one is
    // shown and the other two are hidden.
    for (const QString &name : {u"lstAvatars"_qs, u"lstDrawn"_qs, u"lstWinners"_qs})
        QCOMPARE(listNamed(f, name)->isVisible(), name == visible);
    QCOMPARE(f.ui().Frame1->title(), caption);
    // The door-prize lists have a switch of their own.
    QVERIFY(f.ui().lstDraw->isVisibleTo(f.window.get()));
    // The Draw List stays shown and the door-prize winners stay hidden for each value of HScroll2,
    // so the switch under test must not reach either of them.
    QVERIFY(!f.ui().lstDPWin->isVisibleTo(f.window.get()));
}

void TestNameLists::rightButtonReleaseOpensTheListsMenu_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");

    QTest::newRow("lstAvatars") << u"lstAvatars"_qs << u"mnulstavatars"_qs;
    QTest::newRow("lstDrawn") << u"lstDrawn"_qs << u"mnulstdrawn"_qs;
    QTest::newRow("lstWinners") << u"lstWinners"_qs << u"mnulstwinners"_qs;
    QTest::newRow("lstDraw") << u"lstDraw"_qs << u"mnulstdraw"_qs;
    QTest::newRow("lstDPWin") << u"lstDPWin"_qs << u"mnulstdpwin"_qs;
}

void TestNameLists::rightButtonReleaseOpensTheListsMenu()
{
    QFETCH(QString, list);
    QFETCH(QString, menu);
    ConsoleFixture f;
    QListWidget *control = listNamed(f, list);
    // The view switch keeps some of these lists hidden, and a hidden widget is no fit target for
    // mouse events, so the list is shown directly here.
    control->show();
    auto *popup = f.window->findChild<QMenu *>(menu);
    QVERIFY(popup);
    // No names were put in, so the point lies on empty space: the menu has to open without an item
    // under the mouse.
    const QPoint where(10, 10);

    QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseClick(control->viewport(), Qt::MiddleButton, {}, where);
    QVERIFY2(!popup->isVisible(), "only the right button opens the menu");

    // Press and release are sent apart, so that the state between them can be checked; mouseClick
    // would send both at once.
    QTest::mousePress(control->viewport(), Qt::RightButton, {}, where);
    QVERIFY2(!popup->isVisible(), "the menu opens on release, not on press");
    QTest::mouseRelease(control->viewport(), Qt::RightButton, {}, where);
    // Polls while events run, so the menu may open a little after the release, and the test fails
    // only once kPatientMs has passed.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatientMs);
    // For lstDrawn this looks for mnulstdrawn, and so on: a release must open the list's own menu
    // and none of the other four.
    for (const QString &other : kListNames) {
        if (other != list)
            QVERIFY(!f.window->findChild<QMenu *>(u"mnu"_qs + other.toLower())->isVisible());
    }
    // An open pop-up takes the mouse input, so it is closed before the fixture goes.
    popup->hide();
}

void TestNameLists::rightClickLeavesTheSelectionAsItIs()
{
    // The menu acts on the name selected with the left button, wherever the right button is
    // released; with nothing selected it acts on nothing.
    ConsoleFixture f;
    QListWidget *players = f.ui().lstAvatars;
    putNames(players, {u"Ann"_qs, u"Bob"_qs, u"Cal"_qs});
    // Releases the right button over Bob, waits for the menu and closes it without choosing
    // anything. The entry is triggered separately afterwards, so the selection can be examined
    // between the two steps.
    const auto rightClickOnBob = [&] {
        QTest::mousePress(players->viewport(), Qt::RightButton, {}, centreOf(players, 1));
        QTest::mouseRelease(players->viewport(), Qt::RightButton, {}, centreOf(players, 1));
        QTRY_VERIFY_WITH_TIMEOUT(f.ui().mnulstavatars->isVisible(), kPatientMs);
        f.ui().mnulstavatars->hide();
    };

    // With nothing selected, the click on Bob must not select him: the position stays -1 and
    // Remove leaves all three names.
    rightClickOnBob();
    QCOMPARE(NameList::SelectedPosition(players), -1);
    ConsoleFixture::trigger(f.ui().mnulstavatarsRemove);
    QCOMPARE(NameList::Names(players), (QStringList{u"Ann"_qs, u"Bob"_qs, u"Cal"_qs}));

    // Now Ann is selected and the right click again falls on Bob. The move must take Ann, at
    // position 0, so Bob and Cal remain; an entry acting on the row under the mouse would move
    // Bob.
    players->setCurrentRow(0);
    rightClickOnBob();
    QCOMPARE(NameList::SelectedPosition(players), 0);
    ConsoleFixture::trigger(f.ui().mnulstavatarsMoveWinners);
    QCOMPARE(NameList::Names(players), (QStringList{u"Bob"_qs, u"Cal"_qs}));
    QCOMPARE(NameList::Names(f.ui().lstWinners), QStringList{u"Ann"_qs});
}

// The test fills the source with Ann, Bob and Cal and selects Bob, so a move row's targetAfter is
// its target with Bob sorted in.
void TestNameLists::popupEntriesRemoveAndMove_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // empty for a removal
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("targetAfter");

    const QStringList none;
    // Bob belongs between these two, so a move that appended him would give Amy, Zed, Bob and
    // fail.
    const QStringList some{u"Amy"_qs, u"Zed"_qs};
    const QStringList withBob{u"Amy"_qs, u"Bob"_qs, u"Zed"_qs};
    QTest::newRow("Players: remove") << u"mnulstavatarsRemove"_qs << u"lstAvatars"_qs << QString() << none << none;
    QTest::newRow("Players: to Drawn") << u"mnulstavatarsMoveDrawn"_qs << u"lstAvatars"_qs << u"lstDrawn"_qs << some
                                       << withBob;
    QTest::newRow("Players: to Winners") << u"mnulstavatarsMoveWinners"_qs << u"lstAvatars"_qs << u"lstWinners"_qs
                                         << some << withBob;
    // A move does not look for the name in its target first: with bob already there, Bob is added
    // after it and both stay.
    QTest::newRow("Players: to Winners, already there: listed twice")
        << u"mnulstavatarsMoveWinners"_qs << u"lstAvatars"_qs << u"lstWinners"_qs << QStringList{u"bob"_qs}
        << QStringList{u"bob"_qs, u"Bob"_qs};
    QTest::newRow("Drawn: remove") << u"mnulstdrawnRemove"_qs << u"lstDrawn"_qs << QString() << none << none;
    QTest::newRow("Drawn: to Players") << u"mnulstdrawnMovePlayers"_qs << u"lstDrawn"_qs << u"lstAvatars"_qs << some
                                       << withBob;
    QTest::newRow("Drawn: to Winners") << u"mnulstdrawnMoveWinners"_qs << u"lstDrawn"_qs << u"lstWinners"_qs << some
                                       << withBob;
    QTest::newRow("Winners: remove") << u"mnulstwinnersRemove"_qs << u"lstWinners"_qs << QString() << none << none;
    QTest::newRow("Winners: to Players") << u"mnulstwinnersMovePlayers"_qs << u"lstWinners"_qs << u"lstAvatars"_qs
                                         << some << withBob;
    QTest::newRow("Winners: to Drawn") << u"mnulstwinnersMoveDrawn"_qs << u"lstWinners"_qs << u"lstDrawn"_qs << none
                                       << QStringList{u"Bob"_qs};
    QTest::newRow("Draw List: remove") << u"mnulstdrawRemove"_qs << u"lstDraw"_qs << QString() << none << none;
    QTest::newRow("Draw List: to DP Winners") << u"mnulstdrawMoveDPWin"_qs << u"lstDraw"_qs << u"lstDPWin"_qs << some
                                              << withBob;
    QTest::newRow("DP Winners: remove") << u"mnulstdpwinRemove"_qs << u"lstDPWin"_qs << QString() << none << none;
    QTest::newRow("DP Winners: to Draw List") << u"mnulstdpwinMoveDraw"_qs << u"lstDPWin"_qs << u"lstDraw"_qs
                                              << QStringList{u"BOB"_qs} << QStringList{u"BOB"_qs, u"Bob"_qs};
}

void TestNameLists::popupEntriesRemoveAndMove()
{
    QFETCH(QString, entry);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, target);
    QFETCH(QStringList, targetAfter);
    ConsoleFixture f;
    QListWidget *source = listNamed(f, from);
    putNames(source, {u"Ann"_qs, u"Bob"_qs, u"Cal"_qs});
    // Null stands for a removal, and the checks on the target are skipped for it.
    QListWidget *destination = to.isEmpty() ? nullptr : listNamed(f, to);
    if (destination)
        putNames(destination, target);
    source->setCurrentRow(1);
    QCOMPARE(NameList::SelectedPosition(source), 1);
    // The button's state is compared with itself before and after, because which state is right
    // beforehand is not this test's concern.
    const bool drawNameBefore = f.ui().Command5->isEnabled();

    ConsoleFixture::trigger(f.window->findChild<QAction *>(entry));

    QCOMPARE(NameList::Names(source), (QStringList{u"Ann"_qs, u"Cal"_qs}));
    // The selection must be gone after the command and must not slide to Cal, or a second command
    // would act on a name nobody picked. The receiving list must not select the newcomer either.
    QCOMPARE(NameList::SelectedPosition(source), -1);
    if (destination) {
        QCOMPARE(NameList::Names(destination), targetAfter);
        QCOMPARE(NameList::SelectedPosition(destination), -1);
    }
    // For a removal `to` is empty and equals no list name, so four lists are checked; for a move,
    // three.
    for (const QString &other : kListNames) {
        if (other != from && other != to)
            QCOMPARE(listNamed(f, other)->count(), 0);
    }
    QVERIFY2(f.transcript(true).isEmpty(), "pop-up commands say nothing and send nothing");
    QCOMPARE(f.ui().Command5->isEnabled(), drawNameBefore);
    // The pop-up command itself must bring the recovery snapshot up to date; nothing else in this
    // test saves after the change.
    QCOMPARE(snapshotLists(), shownLists(f.ui()));
}

void TestNameLists::popupEntriesDoNothingWithoutASelection_data()
{
    QTest::addColumn<QString>("entry");
    // These are the 13 entries that the table of popupEntriesRemoveAndMove covers. A new menu
    // entry needs a place in both.
    const QStringList entries{u"mnulstavatarsRemove"_qs,    u"mnulstavatarsMoveDrawn"_qs, u"mnulstavatarsMoveWinners"_qs,
                              u"mnulstdrawnRemove"_qs,      u"mnulstdrawnMovePlayers"_qs, u"mnulstdrawnMoveWinners"_qs,
                              u"mnulstwinnersRemove"_qs,    u"mnulstwinnersMovePlayers"_qs,
                              u"mnulstwinnersMoveDrawn"_qs, u"mnulstdrawRemove"_qs,       u"mnulstdrawMoveDPWin"_qs,
                              u"mnulstdpwinRemove"_qs,      u"mnulstdpwinMoveDraw"_qs};
    for (const QString &entry : entries)
        QTest::newRow(qPrintable(entry)) << entry;
}

void TestNameLists::popupEntriesDoNothingWithoutASelection()
{
    QFETCH(QString, entry);
    ConsoleFixture f;
    // All five lists are filled alike, so a name wrongly removed or moved shows as a missing or an
    // extra row, whichever lists the entry works on.
    for (const QString &name : kListNames)
        putNames(listNamed(f, name), {u"Ann"_qs, u"Bob"_qs});

    ConsoleFixture::trigger(f.window->findChild<QAction *>(entry));

    for (const QString &name : kListNames)
        QCOMPARE(NameList::Names(listNamed(f, name)), (QStringList{u"Ann"_qs, u"Bob"_qs}));
}

void TestNameLists::removeTwiceRemovesOneName()
{
    ConsoleFixture f;
    QListWidget *players = f.ui().lstAvatars;
    putNames(players, {u"Ann"_qs, u"Bob"_qs, u"Cal"_qs});
    // Selects Ann with a real left click, the way the host does, instead of through setCurrentRow.
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, centreOf(players, 0));
    QCOMPARE(NameList::SelectedPosition(players), 0);
    ConsoleFixture::trigger(f.ui().mnulstavatarsRemove);
    // The first Remove takes Ann and leaves nothing selected, so this one finds nothing to do. If
    // the selection had stayed on row 0, Bob would go too.
    ConsoleFixture::trigger(f.ui().mnulstavatarsRemove);
    QCOMPARE(NameList::Names(players), (QStringList{u"Bob"_qs, u"Cal"_qs}));
}

// A move from the pop-up menu, with no command after it, is in the snapshot that Recover Game
// puts back.
void TestNameLists::popupMoveAloneIsInTheSnapshot()
{
    ConsoleFixture f;
    putNames(f.ui().lstAvatars, {u"Ann"_qs, u"Bob"_qs});
    // Saves a snapshot with both names still on the Players list. If the move below did not save
    // again, Recover Game would bring Ann back there and the test would fail.
    f.window->SaveRecovery();
    f.ui().lstAvatars->setCurrentRow(0);
    ConsoleFixture::trigger(f.ui().mnulstavatarsMoveDrawn);
    // Emptying the widgets directly goes round the commands, so the names seen at the end can have
    // come only from the snapshot.
    f.ui().lstAvatars->clear();
    f.ui().lstDrawn->clear();

    ConsoleFixture::trigger(f.ui().mnuRecover);

    QCOMPARE(NameList::Names(f.ui().lstAvatars), QStringList{u"Bob"_qs});
    QCOMPARE(NameList::Names(f.ui().lstDrawn), QStringList{u"Ann"_qs});
}

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// slots to be known.
QTEST_MAIN(TestNameLists)
#include "tst_namelists.moc"
