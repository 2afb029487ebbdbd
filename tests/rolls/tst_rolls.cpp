// The Rolls frame on the window's controls: every roll's lines in each theme as the bytes the chat
// client gets, the prompts, attack 4 reversing the direction of play, the two arrows, "Change
// Direction" and the Theme menu's check marks.

#include "rolls/frmCustom.h"
#include "support/RollsFixture.h"
#include "window/ThemeQuery.h"

#include <QAction>
#include <QByteArrayList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using Op = InProcessChatClient::Op;

// QTest::addColumn and QFETCH carry a value through Qt's meta-type system, and addColumn refuses
// at compile time a type that isn't declared to it. The declaration has to stand before the first
// addColumn<Theme>.
Q_DECLARE_METATYPE(Theme)

namespace {

// What went to the room, each line as "avatar|text" in the chat client's bytes.
QByteArrayList roomBytes(const InProcessChatClient &chat)
{
    QByteArrayList lines;
    // Requests are kept in the order they were made, so comparing the result with said() checks
    // order and count as well as text. Requests of another op or kind are dropped here; a test
    // that must rule those out looks at requests() itself.
    for (const InProcessChatClient::Request &request : chat.requests()) {
        if (request.op == Op::Communicate && request.kind == 0)
            lines << request.avatar + '|' + request.text;
    }
    return lines;
}

// The expected side of roomBytes(), in the same "avatar|text" form. With the default avatar "Solo"
// becomes "Orvick|Solo"; with an empty QByteArray, as the Custom rolls need, it becomes "|Solo".
QByteArrayList said(const QByteArrayList &texts, const QByteArray &avatar = QByteArrayLiteral("Orvick"))
{
    QByteArrayList lines;
    for (const QByteArray &text : texts)
        lines << avatar + '|' + text;
    return lines;
}

QAction *themeEntry(BrimlowControls &ui, Theme theme)
{
    // There is no default label, so a compiler that checks enum switches can point out a Theme
    // added later. Custom leaves the switch and is answered by the return below, which also gives
    // the function a value on every path.
    switch (theme) {
    case Theme::Scorvane:
        return ui.mnuScorvane;
    case Theme::Combat:
        return ui.mnuCombat;
    case Theme::Custom:
        break;
    }
    return ui.mnuCustom;
}

// Direction is read from the arrows alone: the enabled one shows which way play goes. Both buttons
// are checked, so with both enabled or both disabled neither movesRight() nor movesLeft() holds;
// one is not simply the negation of the other.
bool movesRight(BrimlowControls &ui)
{
    return ui.Command17->isEnabled() && !ui.Command16->isEnabled();
}

bool movesLeft(BrimlowControls &ui)
{
    return ui.Command16->isEnabled() && !ui.Command17->isEnabled();
}

} // namespace

// Each test, and each data row, builds its own RollsFixture, so it starts afresh with Scorvane
// checked, play moving right and no requests recorded. Input goes in through the window's buttons
// and menu entries, and the results are read back from the controls and from the requests the
// in-process chat client has kept.
class TestRolls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: builtInRoll_data() fills the table, then builtInRoll() runs
    // once for each row. Renaming one without the other leaves QFETCH without its data.
    void builtInRoll_data();
    void builtInRoll();
    void promptsAreTheSameInEveryTheme_data();
    void promptsAreTheSameInEveryTheme();
    void customRollsSayTheEditorsTexts();
    void attackFourReverses_data();
    void attackFourReverses();
    void arrowsAnnounceWithoutTurning();
    void changeDirectionSaysNothing();
    void buttonIsDisabledWhileItsLinesGoOut();
    void themeMenuKeepsOneCheckMark();
};

// The index is the position in Command10. Attack n sits at n and defence n at n + 7, so defence 4
// is index 11. Positions 0 and 7 are the two prompts, which have a test of their own.
void TestRolls::builtInRoll_data()
{
    // The names must match those in QFETCH, and each row must stream its values in this order and
    // with these types.
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArrayList>("lines");

    // B4 acute accent, D0 capital eth, B8 cedilla, B1 plus-minus, B0 degree, B6 pilcrow.
    const QByteArray out = QByteArrayLiteral("You're Out! \xB0");
    QTest::newRow("Scorvane attack 1") << Theme::Scorvane << 1
        << QByteArrayList{"1 - Scorvane! \xB4", "Attack the person to your Left OR Right!"};
    // A hex escape takes in every hex digit that follows it. "\xD0ragon" works because r is not
    // one; a text with a letter from a to f right after the escape would have to be split into two
    // literals.
    QTest::newRow("Scorvane attack 2") << Theme::Scorvane << 2
        << QByteArrayList{"2 - Double \xD0ragon! \xB4", "Attack the players to your Left AND Right!",
                          "The person to your left will defend first..."};
    QTest::newRow("Scorvane attack 3") << Theme::Scorvane << 3
        << QByteArrayList{"3 - Dragon Tail! \xB4", "Whip your tail and attack ANY ONE Player!!", "Who shall it be?"};
    QTest::newRow("Scorvane attack 4") << Theme::Scorvane << 4
        << QByteArrayList{"4 - Reverse It! \xB4", "Play will now continue in the opposite direction!"};
    QTest::newRow("Scorvane attack 5") << Theme::Scorvane << 5
        << QByteArrayList{"5 - Random Attack! \xB4", "The host will roll to determine who must defend!"};
    QTest::newRow("Scorvane attack 6") << Theme::Scorvane << 6
        << QByteArrayList{"6 - \xD0ragon Breath! \xB4", "All Players (except the attacker) MUST ROLL!!",
                          "The LOWEST Roller(s) will be burnt to a crisp!"};
    QTest::newRow("Scorvane defence 1") << Theme::Scorvane << 8
        << QByteArrayList{"1 - \xD0ragon Poop! \xB8", "Enjoy your tour of dragon intestines! \xB1", out};
    QTest::newRow("Scorvane defence 2") << Theme::Scorvane << 9
        << QByteArrayList{"2 - \xD0ragon Toe Cheese! \xB8", "Squoosh! \xB1", out};
    QTest::newRow("Scorvane defence 3") << Theme::Scorvane << 10
        << QByteArrayList{"3 - \xD0ragon Chow! \xB8", "You've been chewed up and spit out! \xB1", out};
    QTest::newRow("Scorvane defence 4") << Theme::Scorvane << 11
        << QByteArrayList{"4 - \xD0odge! \xB4", "You have successfully avoided death!", "You stay in!"};
    QTest::newRow("Scorvane defence 5") << Theme::Scorvane << 12
        << QByteArrayList{"5 - \xD0ragon Shield! \xB4", "You have successfully blocked the attack!", "You stay in!"};
    QTest::newRow("Scorvane defence 6") << Theme::Scorvane << 13
        << QByteArrayList{"6 - \xD0ragon Slayer! \xB4", "You have slain the mighty dragon! \xB4",
                          "Your attacker is eliminated! WTG \xB6"};

    QTest::newRow("Combat attack 1") << Theme::Combat << 1
        << QByteArrayList{"1 - Single Shot! \xB4", "Make it a good one!", "Attack the person to your Left OR Right!"};
    QTest::newRow("Combat attack 2") << Theme::Combat << 2
        << QByteArrayList{"2 - Semi-Automatic Assault! \xB4", "Your machinegun spray finds two targets!",
                          "Attack the players to your Left AND Right!"};
    QTest::newRow("Combat attack 3") << Theme::Combat << 3
        << QByteArrayList{"3 - Sniper Attack! \xB4", "From your hidden spot, you can see every target!",
                          "Who are your sights aimed at? (attack any 1 player)"};
    QTest::newRow("Combat attack 4") << Theme::Combat << 4
        << QByteArrayList{"4 - Ricochet! \xB4", "Play will now continue in the opposite direction!"};
    QTest::newRow("Combat attack 5") << Theme::Combat << 5
        << QByteArrayList{"5 - Artillery Fire! \xB4", "Coordinates??? That shell could land anywhere!",
                          "The host will roll to determine who must defend!"};
    QTest::newRow("Combat attack 6") << Theme::Combat << 6
        << QByteArrayList{"6 - Grenade!! \xB4", "All Players (except the attacker) MUST ROLL!!",
                          "The LOWEST Roller(s) will be blown to bits and pieces!"};
    // The "out" message is part of the second line here, so this row has two lines and doesn't end
    // with the shared text the other losing defences use.
    QTest::newRow("Combat defence 1") << Theme::Combat << 8
        << QByteArrayList{"1 - Head Shot! \xB8", "You have been mortally wounded and are out! \xB1"};
    QTest::newRow("Combat defence 2") << Theme::Combat << 9
        << QByteArrayList{"2 - Fatal Wound! \xB8", "This is one mission you won't complete soldier! \xB1", out};
    QTest::newRow("Combat defence 3") << Theme::Combat << 10
        << QByteArrayList{"3 - Blown Up Sir! \xB8", "Aaaarmy Training didn't prepare you for this! \xB1", out};
    QTest::newRow("Combat defence 4") << Theme::Combat << 11
        << QByteArrayList{"4 - Ear Grazed! \xB4", "That was a close one, but you're still in!", "That's gonna leave a mark!"};
    QTest::newRow("Combat defence 5") << Theme::Combat << 12
        << QByteArrayList{"5 - Kevlar Vest! \xB4", "Thank God for modern inventions!", "Your vest absorbs the bullet's impact!"};
    QTest::newRow("Combat defence 6") << Theme::Combat << 13
        << QByteArrayList{"6 - Return Fire! \xB4", "Your enemy is quick, but you've got better aim!",
                          "Your attacker is dead, and you're still in the game!"};
}

void TestRolls::builtInRoll()
{
    QFETCH(Theme, theme);
    QFETCH(int, index);
    QFETCH(QByteArrayList, lines);
    RollsFixture f;
    // Scorvane is already selected in a new window, so for its rows this triggers the entry that
    // is checked; themeMenuKeepsOneCheckMark() shows that this does no harm.
    RollsFixture::trigger(themeEntry(f.ui(), theme));
    RollsFixture::click(f.ui().Command10[static_cast<size_t>(index)]);
    QCOMPARE(roomBytes(f.chat), said(lines));
    QVERIFY2(f.ui().Command10[static_cast<size_t>(index)]->isEnabled(), "the roll button is enabled again");
    // A roll changes no list and writes no snapshot (nothing but the lines went out).
    QCOMPARE(f.chat.requests().size(), lines.size());
    QCOMPARE(f.recoverySaves, 0);
}

void TestRolls::promptsAreTheSameInEveryTheme_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::newRow("Scorvane") << Theme::Scorvane;
    QTest::newRow("Combat!") << Theme::Combat;
    QTest::newRow("Custom") << Theme::Custom;
}

// The prompts carry the Orvick avatar under Custom too, whereas Custom's attack and defence rolls
// go out with an empty one.
void TestRolls::promptsAreTheSameInEveryTheme()
{
    QFETCH(Theme, theme);
    RollsFixture f;
    RollsFixture::trigger(themeEntry(f.ui(), theme));
    RollsFixture::click(f.ui().Command10[0]);
    RollsFixture::click(f.ui().Command10[7]);
    QCOMPARE(roomBytes(f.chat), said({"It's your Attack! \xB4 Roll your dice!",
                                      "You must Defend!  Roll a 4,5, or 6 to stay in!"}));
    // Neither prompt may touch the direction, which is still the one a new window starts with.
    QVERIFY(movesRight(f.ui()));
}

void TestRolls::customRollsSayTheEditorsTexts()
{
    RollsFixture f;
    RollsFixture::trigger(f.ui().mnuCustom);
    // Never opened: the editor's default texts are there all the same.
    RollsFixture::click(f.ui().Command10[1]);
    RollsFixture::click(f.ui().Command10[13]);
    // One click sends each line of the editor's text as a request of its own: two for attack 1,
    // three for defence 6. The empty avatar is part of what is expected.
    QCOMPARE(roomBytes(f.chat), said({"1 - Scorvane", "Attack Player to Left OR Right", "6 - Dragon Slayer!",
                                      "You have slain the mighty dragon!", "Your attacker is out, and you stay in!"},
                                     QByteArray()));

    // An edit counts from the next roll on, with the line typed in the field.
    auto *editor = f.window->findChild<frmCustom *>();
    QVERIFY(editor);
    // Defend counts from 0, so Defend[2] is defence 3, the button at index 10 clicked below. The
    // \xB1 is the character U+00B1 in this string and must reach the client as the single byte B1.
    editor->Defend[2]->setPlainText(QStringLiteral("3 - Sunk\nGlug \xB1"));
    f.chat.clearRequests();
    RollsFixture::click(f.ui().Command10[10]);
    QCOMPARE(roomBytes(f.chat), said({"3 - Sunk", "Glug \xB1"}, QByteArray()));
}

void TestRolls::attackFourReverses_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<bool>("emptyText");
    QTest::addColumn<int>("lines");
    QTest::newRow("Scorvane") << Theme::Scorvane << false << 2;
    QTest::newRow("Combat!") << Theme::Combat << false << 2;
    QTest::newRow("Custom") << Theme::Custom << false << 2;
    // With its text cleared, attack 4 sends nothing but must still turn play, so the turn can't
    // depend on there being lines to say.
    QTest::newRow("Custom, empty Attack 4") << Theme::Custom << true << 0;
}

void TestRolls::attackFourReverses()
{
    QFETCH(Theme, theme);
    QFETCH(bool, emptyText);
    QFETCH(int, lines);
    RollsFixture f;
    RollsFixture::trigger(themeEntry(f.ui(), theme));
    if (emptyText)
        f.window->findChild<frmCustom *>()->Attack[3]->clear();
    // Neither choosing the theme nor clearing the text turns play; the change checked next is the
    // roll's alone.
    QVERIFY(movesRight(f.ui()));

    RollsFixture::click(f.ui().Command10[4]);
    QVERIFY2(movesLeft(f.ui()), "attack 4 turns play to the left");
    QCOMPARE(roomBytes(f.chat).size(), lines);
    // The new direction is the host's to announce: no arrow line went out.
    QVERIFY(!roomBytes(f.chat).join().contains("Play is moving"));

    RollsFixture::click(f.ui().Command10[4]);
    QVERIFY2(movesRight(f.ui()), "a second attack 4 turns it back");
    // The other attack rolls leave the direction alone.
    for (size_t index : {1, 2, 3, 5, 6})
        RollsFixture::click(f.ui().Command10[index]);
    QVERIFY(movesRight(f.ui()));
}

void TestRolls::arrowsAnnounceWithoutTurning()
{
    RollsFixture f;
    for (int i = 0; i < 3; ++i)
        RollsFixture::click(f.ui().Command17);
    QCOMPARE(roomBytes(f.chat), said({"Play is moving to the right. ---->", "Play is moving to the right. ---->",
                                      "Play is moving to the right. ---->"}));
    QVERIFY(movesRight(f.ui()));

    // Only the arrow for the current direction is enabled, so play has to be turned left before
    // Command16 can be clicked. The lines of this roll are then cleared to leave just the arrow's.
    RollsFixture::click(f.ui().Command10[4]);
    f.chat.clearRequests();
    RollsFixture::click(f.ui().Command16);
    RollsFixture::click(f.ui().Command16);
    QCOMPARE(roomBytes(f.chat), said({"<---- Play is moving to the left.", "<---- Play is moving to the left."}));
    QVERIFY(movesLeft(f.ui()));
}

void TestRolls::changeDirectionSaysNothing()
{
    RollsFixture f;
    RollsFixture::trigger(f.ui().mnuDirection);
    QVERIFY(movesLeft(f.ui()));
    RollsFixture::trigger(f.ui().mnuDirection);
    QVERIFY(movesRight(f.ui()));
    // Checked after both turns, and on all requests rather than on room lines alone, so no request
    // of any kind may go out.
    QVERIFY(f.chat.requests().isEmpty());
}

void TestRolls::buttonIsDisabledWhileItsLinesGoOut()
{
    RollsFixture f;
    QList<bool> rollEnabled;
    QList<bool> arrowEnabled;
    // The callback runs during each request and notes the buttons' state at that moment; after the
    // click it would be too late, since the button is enabled again.
    f.chat.setDuringRequest([&](const InProcessChatClient::Request &) {
        rollEnabled << f.ui().Command10[6]->isEnabled();
        arrowEnabled << f.ui().Command17->isEnabled();
    });
    RollsFixture::click(f.ui().Command10[6]);
    // Attack 6 in Scorvane says three lines, hence three entries. The extra parentheses keep the
    // commas in the braces from being read as further macro arguments.
    QCOMPARE(rollEnabled, (QList<bool>{false, false, false}));
    QVERIFY(f.ui().Command10[6]->isEnabled());

    rollEnabled.clear();
    arrowEnabled.clear();
    RollsFixture::click(f.ui().Command17);
    // The callback refers to the two lists, and the fixture, declared before them, is destroyed
    // after them. Removing it here keeps it from being called once they are gone.
    f.chat.setDuringRequest(nullptr);
    QCOMPARE(arrowEnabled, QList<bool>{false});
    QVERIFY(f.ui().Command17->isEnabled());
}

void TestRolls::themeMenuKeepsOneCheckMark()
{
    RollsFixture f;
    BrimlowControls &ui = f.ui();
    // Reads the marks anew at each call, in the order Scorvane, Combat, Custom. Comparing all
    // three shows that the old mark is gone as well as that the new one is set.
    const auto checks = [&ui] {
        return QList<bool>{ui.mnuScorvane->isChecked(), ui.mnuCombat->isChecked(), ui.mnuCustom->isChecked()};
    };
    const ThemeQuery &theme = *f.context.theme;
    QCOMPARE(checks(), (QList<bool>{true, false, false}));
    QCOMPARE(theme.selected(), Theme::Scorvane);

    RollsFixture::trigger(ui.mnuCombat);
    QCOMPARE(checks(), (QList<bool>{false, true, false}));
    QCOMPARE(theme.selected(), Theme::Combat);
    QCOMPARE(theme.themeName(), QStringLiteral("Combat!"));
    // Clicking the checked entry keeps its mark.
    RollsFixture::trigger(ui.mnuCombat);
    // A checkable QAction by itself flips with every trigger, so a second click could leave no
    // theme checked.
    QCOMPARE(checks(), (QList<bool>{false, true, false}));

    RollsFixture::trigger(ui.mnuCustom);
    QCOMPARE(checks(), (QList<bool>{false, false, true}));
    QCOMPARE(theme.selected(), Theme::Custom);
    // Custom reports the name "Scorvane", so themeName() can't tell those two apart; selected()
    // can.
    QCOMPARE(theme.themeName(), QStringLiteral("Scorvane"));
    RollsFixture::trigger(ui.mnuScorvane);
    QCOMPARE(checks(), (QList<bool>{true, false, false}));
}

// The window's controls are widgets and need the QApplication this macro creates; the guiless
// variant gives only a QCoreApplication.
QTEST_MAIN(TestRolls)
#include "tst_rolls.moc"
