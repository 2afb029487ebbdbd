// The Add A Player dialog: how it opens and goes away, which lists it tests in which order,
// what it adds and what it tells the player, and the Draw Name rule after every use.
#include "console/frmAdd.h"
#include "files/DataFolder.h"
#include "support/ConsoleFixture.h"
#include "support/ListSetup.h"
#include "window/NameList.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// What the five name boxes hold, as one value, so a table row can carry the state before and the
// state after in one column each.
struct Lists
{
    QStringList avatars, drawn, winners, draw, dpWin;
};

// The order of the parameters must stay that of the struct's members: the braces fill them by
// position, and as all five have one type a swap would still compile. The defaults let a row stop
// at the last box it fills, so lists({}, {}, {Bob}) puts Bob on Winners and leaves the other four
// empty.
Lists lists(const QStringList &avatars = {}, const QStringList &drawn = {}, const QStringList &winners = {},
            const QStringList &draw = {}, const QStringList &dpWin = {})
{
    return Lists{avatars, drawn, winners, draw, dpWin};
}

} // namespace

// addColumn<Lists> and QFETCH pass the values through Qt's meta-type system, which this makes the
// type known to. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Lists)

class TestAddPlayer : public QObject
{
    Q_OBJECT

private:
    // Looks the dialog up among the window's children, so it is found while hidden too, also
    // before the menu entry was ever used. With no dialog the program ends here, so callers use
    // the reference to the fixture's dialog without a null check.
    static frmAdd *dialogOf(ConsoleFixture &f)
    {
        auto *dialog = f.window->findChild<frmAdd *>();
        if (!dialog)
            qFatal("the window has no Add A Player dialog");
        return dialog;
    }
    // Fills the boxes directly, with no command run. Inside the body the parameter hides the
    // lists() helper of the same name.
    static void putAll(ConsoleFixture &f, const Lists &lists)
    {
        putNames(f.ui().lstAvatars, lists.avatars);
        putNames(f.ui().lstDrawn, lists.drawn);
        putNames(f.ui().lstWinners, lists.winners);
        putNames(f.ui().lstDraw, lists.draw);
        putNames(f.ui().lstDPWin, lists.dpWin);
    }
    // Opens the dialog from the menu, types the name and clicks the button.
    static void addByHand(ConsoleFixture &f, const QString &typed)
    {
        ConsoleFixture::trigger(f.ui().mnuAdd);
        frmAdd *dialog = dialogOf(f);
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(dialog->Player, typed);
        // Checked before the click because typing adds to whatever the box already holds: if the
        // dialog opened with the last name still in it, a second use would read "AnnBob" here
        // instead of "Bob".
        QCOMPARE(dialog->Player->text(), typed);
        ConsoleFixture::click(dialog->AddPlayer);
    }

private slots:
    void looksAsDrawn();
    void opensWithoutBlockingTheConsole();
    void testsAndAddsInOrder_data();
    void testsAndAddsInOrder();
    void isHiddenNotDestroyedAndOpensEmpty();
    void dismissingDropsWhatWasTyped();
    void enterAddsTheName();
    void refusesANameTheRoomCannotShow_data();
    void refusesANameTheRoomCannotShow();
};

void TestAddPlayer::refusesANameTheRoomCannotShow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named"); // how the notice names what the room lacks

    // This character cannot be seen in the box, where the name looks like plain "Bob", so the
    // notice has to name it by its code point.
    QTest::newRow("a zero-width space") << QStringLiteral(u"Bob\u200B") << u"U+200B"_qs;
    QTest::newRow("a letter outside Windows-1252") << QStringLiteral(u"\u0141ukasz") << u"U+0141"_qs;
    // A QString holds this character as two surrogate code units; the notice must give the one
    // code point they stand for, not either half.
    QTest::newRow("beyond U+FFFF") << QStringLiteral(u"Ann\U0001F600") << u"U+1F600"_qs;
}

void TestAddPlayer::refusesANameTheRoomCannotShow()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuAdd);
    frmAdd *dialog = dialogOf(f);
    // Set in one piece, since keyClicks works one QChar at a time and would split the surrogate
    // pair of the last row.
    dialog->Player->setText(typed);

    ConsoleFixture::click(dialog->AddPlayer);

    // These are the two lists that a name found nowhere is added to, so both must still be empty
    // after a refusal.
    for (QListWidget *list : {f.ui().lstAvatars, f.ui().lstDraw})
        QCOMPARE(list->count(), 0);
    QVERIFY2(f.transcript().isEmpty(), "the player is not told anything under a name the room would not show");
    QVERIFY2(dialog->isVisible(), "the dialog stays open for the host to mend the name");
    QCOMPARE(dialog->Player->text(), typed);
    QCOMPARE(f.boxes.noticeTitles(), QStringList{frmAdd::kUnsayableTitle});
    QVERIFY2(f.boxes.lastText(frmAdd::kUnsayableTitle).contains(named), qPrintable(f.boxes.lastText(frmAdd::kUnsayableTitle)));

    // The same name, mended, goes in.
    dialog->Player->setText(u"Bob"_qs);
    // Clicked again without going through the menu, which works only because the refusal left the
    // dialog open.
    ConsoleFixture::click(dialog->AddPlayer);
    QCOMPARE(NameList::Names(f.ui().lstAvatars), QStringList{u"Bob"_qs});
}

void TestAddPlayer::looksAsDrawn()
{
    ConsoleFixture f;
    frmAdd *dialog = dialogOf(f);
    QCOMPARE(dialog->windowTitle(), u"Add A Player"_qs);
    QCOMPARE(dialog->parentWidget(), f.window.get());
    // It has the window as its parent and yet is a window of its own, not a panel drawn inside it.
    QVERIFY(dialog->isWindow());
    QVERIFY(dialog->isHidden());
    // The measurements are written at 15 units to the pixel and all divide without remainder: 3705
    // / 15 = 247 wide and 1425 / 15 = 95 high.
    QCOMPARE(dialog->size(), QSize(3705 / 15, 1425 / 15));
    QCOMPARE(dialog->fraPlayer->title(), u"Player to add"_qs);
    QCOMPARE(dialog->fraPlayer->geometry(), QRect(120 / 15, 120 / 15, 3495 / 15, 735 / 15));
    QCOMPARE(dialog->Player->objectName(), u"Player"_qs);
    QCOMPARE(dialog->Player->parentWidget(), dialog->fraPlayer);
    // Relative to the frame, its parent, not to the dialog: 8 pixels in from the frame's left edge
    // and 16 down from its top.
    QCOMPARE(dialog->Player->geometry(), QRect(120 / 15, 240 / 15, 3255 / 15, 375 / 15));
    QCOMPARE(dialog->AddPlayer->objectName(), u"AddPlayer"_qs);
    QCOMPARE(dialog->AddPlayer->text(), u"Manually Add This Player"_qs);
    QCOMPARE(dialog->AddPlayer->geometry(), QRect(120 / 15, 960 / 15, 3495 / 15, 375 / 15));
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(26, 26, 26));
    QCOMPARE(dialog->Player->palette().color(QPalette::Base), QColor(192, 0, 0));
    QCOMPARE(dialog->AddPlayer->palette().color(QPalette::Button), QColor(225, 189, 19));
    for (QWidget *text : {static_cast<QWidget *>(dialog->fraPlayer), static_cast<QWidget *>(dialog->Player),
                          static_cast<QWidget *>(dialog->AddPlayer)}) {
        QVERIFY(text->font().bold());
        QCOMPARE(text->font().pointSizeF(), 8.25);
        // The family asked for, not the one the system found for it, so this holds on a machine
        // without Arial. value(0) gives an empty string for an empty list, which fails the
        // comparison and does not stop the program.
        QCOMPARE(text->font().families().value(0), u"Arial"_qs);
    }
}

void TestAddPlayer::opensWithoutBlockingTheConsole()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuAdd);
    frmAdd *dialog = dialogOf(f);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(f.window->isEnabled());
    // The host goes on working the console while the dialog is open.
    putNames(f.ui().lstAvatars, {u"Ann"_qs});
    // The move entry is triggered directly, without a click on a row, so the row it is to work on
    // is made current first.
    f.ui().lstAvatars->setCurrentRow(0);
    ConsoleFixture::trigger(f.ui().mnulstavatarsMoveDrawn);
    QCOMPARE(NameList::Names(f.ui().lstDrawn), QStringList{u"Ann"_qs});
    QVERIFY(dialog->isVisible());
}

void TestAddPlayer::testsAndAddsInOrder_data()
{
    QTest::addColumn<Lists>("before");
    QTest::addColumn<bool>("drawNameBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Lists>("after");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("drawNameAfter");

    // The %1 takes the name as typed, not as listed: with "Bob" listed and "BOB" typed, the line
    // goes to BOB.
    const QString already = u"esp|%1|You are already on the list!"_qs;
    const QString added = u"esp|%1|You have been manually added to the list!"_qs;

    // In each row the last column follows from the Players list alone: Draw Name ends enabled
    // exactly when that list ends with a name on it, whatever the button was before.
    QTest::newRow("empty box, Players list empty: nothing sent, Draw Name off even if it was on")
        << lists() << true << QString() << lists() << QStringList{} << false;
    QTest::newRow("empty box, Players list has a name: Draw Name on")
        << lists({u"Ann"_qs}) << false << QString() << lists({u"Ann"_qs}) << QStringList{} << true;
    QTest::newRow("on the Players list, typed in another case")
        << lists({u"Bob"_qs}) << false << u"BOB"_qs << lists({u"Bob"_qs}) << QStringList{already.arg(u"BOB"_qs)} << true;
    QTest::newRow("on Already Drawn")
        << lists({}, {u"Bob"_qs}) << false << u"Bob"_qs << lists({}, {u"Bob"_qs}) << QStringList{already.arg(u"Bob"_qs)}
        << false;
    QTest::newRow("Bob on Winners, typed bob: told as typed, nothing changes")
        << lists({}, {}, {u"Bob"_qs}) << false << u"bob"_qs << lists({}, {}, {u"Bob"_qs})
        << QStringList{already.arg(u"bob"_qs)} << false;
    // Bob is on both kinds of list, which shows the order of the tests: if the Draw List were
    // asked first, he would be put on the Players list with nothing sent, as in the next row.
    QTest::newRow("on a game list and the Draw List: the game lists answer first")
        << lists({}, {}, {u"Bob"_qs}, {u"Bob"_qs}) << false << u"Bob"_qs << lists({}, {}, {u"Bob"_qs}, {u"Bob"_qs})
        << QStringList{already.arg(u"Bob"_qs)} << false;
    QTest::newRow("on the Draw List only: Players list only, nothing sent")
        << lists({u"Ann"_qs}, {}, {}, {u"Zed"_qs}) << false << u"zed"_qs
        << lists({u"Ann"_qs, u"zed"_qs}, {}, {}, {u"Zed"_qs}) << QStringList{} << true;
    QTest::newRow("on DP Winners only: Players list only, nothing sent")
        << lists({}, {}, {}, {}, {u"Zed"_qs}) << false << u"Zed"_qs << lists({u"Zed"_qs}, {}, {}, {}, {u"Zed"_qs})
        << QStringList{} << true;
    QTest::newRow("on no list: Players list and Draw List, and told")
        << lists({u"Ann"_qs}, {}, {}, {u"Cal"_qs}) << false << u"Bob"_qs
        << lists({u"Ann"_qs, u"Bob"_qs}, {}, {}, {u"Bob"_qs, u"Cal"_qs}) << QStringList{added.arg(u"Bob"_qs)} << true;
    // The name is not trimmed, so " Bob" differs from "Bob" and is added to both lists, where the
    // blank sorts it first.
    QTest::newRow("a leading blank makes another name")
        << lists({u"Bob"_qs}, {}, {}, {u"Bob"_qs}) << false << u" Bob"_qs
        << lists({u" Bob"_qs, u"Bob"_qs}, {}, {}, {u" Bob"_qs, u"Bob"_qs}) << QStringList{added.arg(u" Bob"_qs)} << true;
}

void TestAddPlayer::testsAndAddsInOrder()
{
    QFETCH(Lists, before);
    QFETCH(bool, drawNameBefore);
    QFETCH(QString, typed);
    QFETCH(Lists, after);
    QFETCH(QStringList, sent);
    QFETCH(bool, drawNameAfter);
    ConsoleFixture f;
    putAll(f, before);
    // Set after the lists are filled, so that the button's state at the end is the work of the
    // dialog and not of the setup.
    f.ui().Command5->setEnabled(drawNameBefore);

    addByHand(f, typed);

    QCOMPARE(NameList::Names(f.ui().lstAvatars), after.avatars);
    QCOMPARE(NameList::Names(f.ui().lstDrawn), after.drawn);
    QCOMPARE(NameList::Names(f.ui().lstWinners), after.winners);
    QCOMPARE(NameList::Names(f.ui().lstDraw), after.draw);
    QCOMPARE(NameList::Names(f.ui().lstDPWin), after.dpWin);
    QCOMPARE(f.transcript(), sent);
    QCOMPARE(f.ui().Command5->isEnabled(), drawNameAfter);
    QVERIFY(dialogOf(f)->isHidden());
    QVERIFY(dialogOf(f)->Player->text().isEmpty());
    // The saved snapshot must agree with the boxes after every row, also those in which no list
    // changed.
    QCOMPARE(snapshotLists(), shownLists(f.ui()));
}

void TestAddPlayer::isHiddenNotDestroyedAndOpensEmpty()
{
    ConsoleFixture f;
    addByHand(f, u"Ann"_qs);
    frmAdd *first = dialogOf(f);
    QVERIFY(first->isHidden());
    QCOMPARE(f.window->findChildren<frmAdd *>().size(), 1);

    addByHand(f, u"Bob"_qs);
    // Comparing the addresses shows that the second use got the same dialog back, not a new one
    // like it.
    QCOMPARE(dialogOf(f), first);
    QCOMPARE(NameList::Names(f.ui().lstAvatars), (QStringList{u"Ann"_qs, u"Bob"_qs}));
}

void TestAddPlayer::dismissingDropsWhatWasTyped()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuAdd);
    frmAdd *dialog = dialogOf(f);
    QTest::keyClicks(dialog->Player, u"Half typed"_qs);
    // The pointer is used again after this, which relies on closing only hiding the dialog; were
    // it deleted on close, the next line would read freed memory.
    dialog->close();
    QVERIFY(dialog->isHidden());
    QCOMPARE(f.window->findChildren<frmAdd *>().size(), 1);

    ConsoleFixture::trigger(f.ui().mnuAdd);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->Player->text().isEmpty());
    QCOMPARE(f.ui().lstAvatars->count(), 0);
    QVERIFY(f.transcript().isEmpty());
}

void TestAddPlayer::enterAddsTheName()
{
    ConsoleFixture f;
    ConsoleFixture::trigger(f.ui().mnuAdd);
    frmAdd *dialog = dialogOf(f);
    QTest::keyClicks(dialog->Player, u"Ann"_qs);
    // The key goes to the text box, not to the button, so this covers the way in which no click is
    // made.
    QTest::keyClick(dialog->Player, Qt::Key_Return);
    QCOMPARE(NameList::Names(f.ui().lstAvatars), QStringList{u"Ann"_qs});
    QVERIFY(dialog->isHidden());
}

QTEST_MAIN(TestAddPlayer)
#include "tst_frmadd.moc"
