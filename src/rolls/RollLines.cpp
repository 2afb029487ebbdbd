/*
 * Holds the fixed wording of the two built-in themes and of the rules, as lists in which each
 * entry is one line to say. BuiltInLines picks a table by theme and a row by button index, while
 * RulesOpening and RulesRuns give the rules in pieces so that a caller can pause between them. The
 * tables are built on first use and stay constant after that.
 */
#include "rolls/RollLines.h"

#include <array>

namespace RollLines {

namespace {

using Table = std::array<QStringList, 14>;

// The literals are UTF-16, so signs such as Ð and ´ do not pass through the compiler's narrow
// character set. The text is read up to its terminating zero.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// By Command10 index; 0 and 7 are the prompts, said alike in every theme.
const Table &scorvane()
{
    // The button index is the row number: row 3 is attack 3 and row 10 is defence 3. The empty
    // rows at 0 and 7 hold the prompts' places, and dropping one would shift the rows after it. A
    // row too few still compiles, because std::array fills the end with empty lists.
    static const Table table{{
        {},
        {s(u"1 - Scorvane! ´"), s(u"Attack the person to your Left OR Right!")},
        {s(u"2 - Double Ðragon! ´"), s(u"Attack the players to your Left AND Right!"),
         s(u"The person to your left will defend first...")},
        {s(u"3 - Dragon Tail! ´"), s(u"Whip your tail and attack ANY ONE Player!!"), s(u"Who shall it be?")},
        {s(u"4 - Reverse It! ´"), s(u"Play will now continue in the opposite direction!")},
        {s(u"5 - Random Attack! ´"), s(u"The host will roll to determine who must defend!")},
        {s(u"6 - Ðragon Breath! ´"), s(u"All Players (except the attacker) MUST ROLL!!"),
         s(u"The LOWEST Roller(s) will be burnt to a crisp!")},
        {},
        {s(u"1 - Ðragon Poop! ¸"), s(u"Enjoy your tour of dragon intestines! ±"), s(u"You're Out! °")},
        {s(u"2 - Ðragon Toe Cheese! ¸"), s(u"Squoosh! ±"), s(u"You're Out! °")},
        {s(u"3 - Ðragon Chow! ¸"), s(u"You've been chewed up and spit out! ±"), s(u"You're Out! °")},
        {s(u"4 - Ðodge! ´"), s(u"You have successfully avoided death!"), s(u"You stay in!")},
        {s(u"5 - Ðragon Shield! ´"), s(u"You have successfully blocked the attack!"), s(u"You stay in!")},
        {s(u"6 - Ðragon Slayer! ´"), s(u"You have slain the mighty dragon! ´"), s(u"Your attacker is eliminated! WTG ¶")},
    }};
    return table;
}

const Table &combat()
{
    // Rows must mean the same as in the other table, whatever their wording. RollAnnouncer
    // reverses play on index 4 in any theme, and the shared defence prompt promises that 4, 5 and
    // 6 stay in.
    static const Table table{{
        {},
        {s(u"1 - Single Shot! ´"), s(u"Make it a good one!"), s(u"Attack the person to your Left OR Right!")},
        {s(u"2 - Semi-Automatic Assault! ´"), s(u"Your machinegun spray finds two targets!"),
         s(u"Attack the players to your Left AND Right!")},
        {s(u"3 - Sniper Attack! ´"), s(u"From your hidden spot, you can see every target!"),
         s(u"Who are your sights aimed at? (attack any 1 player)")},
        {s(u"4 - Ricochet! ´"), s(u"Play will now continue in the opposite direction!")},
        {s(u"5 - Artillery Fire! ´"), s(u"Coordinates??? That shell could land anywhere!"),
         s(u"The host will roll to determine who must defend!")},
        {s(u"6 - Grenade!! ´"), s(u"All Players (except the attacker) MUST ROLL!!"),
         s(u"The LOWEST Roller(s) will be blown to bits and pieces!")},
        {},
        {s(u"1 - Head Shot! ¸"), s(u"You have been mortally wounded and are out! ±")},
        {s(u"2 - Fatal Wound! ¸"), s(u"This is one mission you won't complete soldier! ±"), s(u"You're Out! °")},
        {s(u"3 - Blown Up Sir! ¸"), s(u"Aaaarmy Training didn't prepare you for this! ±"), s(u"You're Out! °")},
        {s(u"4 - Ear Grazed! ´"), s(u"That was a close one, but you're still in!"), s(u"That's gonna leave a mark!")},
        {s(u"5 - Kevlar Vest! ´"), s(u"Thank God for modern inventions!"), s(u"Your vest absorbs the bullet's impact!")},
        {s(u"6 - Return Fire! ´"), s(u"Your enemy is quick, but you've got better aim!"),
         s(u"Your attacker is dead, and you're still in the game!")},
    }};
    return table;
}

// Set up during program start, so the rules functions must not be called from another file's
// static initialisers.
const QString kSeparator = QStringLiteral("------");

} // namespace

QStringList BuiltInLines(Theme theme, int index)
{
    // Indexing a std::array with [] is unchecked, so the range is tested before either table is
    // touched.
    if (index < 0 || index >= 14)
        return {};
    // With no default label, a compiler that warns about unhandled enum values will point here
    // when a theme is added.
    switch (theme) {
    case Theme::Scorvane:
        return scorvane()[static_cast<size_t>(index)];
    case Theme::Combat:
        return combat()[static_cast<size_t>(index)];
    case Theme::Custom:
        break;
    }
    return {};
}

// The custom theme leaves the switch and reaches the last return: the name "Foo" gives "***Rules
// of Foo***", the separator and "Foo is a turn-based dice game." Each theme opens with three
// lines, which the numbering of the common lines counts on.
QStringList RulesOpening(Theme theme, const QString &customName)
{
    switch (theme) {
    case Theme::Scorvane:
        return {s(u"***Scorvane Rules***"), kSeparator, s(u"Scorvane is a turn-based dice game.")};
    case Theme::Combat:
        return {s(u"***Rules of Combat!***"), kSeparator, s(u"Combat! is a turn-based dice game.")};
    case Theme::Custom:
        break;
    }
    return {s(u"***Rules of ") + customName + s(u"***"), kSeparator, customName + s(u" is a turn-based dice game.")};
}

const std::array<QStringList, 4> &RulesRuns()
{
    static const std::array<QStringList, 4> runs{{
        {s(u"The object is to eliminate the other players,"), s(u"and be the only one left standing at the end."),
         kSeparator},
        {s(u"On your turn, you will roll your die to attack."), s(u"Who you attack is determined by what you roll."),
         s(u"The host will tell you what each roll means."), kSeparator},
        {s(u"The person attacked will then be given a chance to"), s(u"defend themselves by rolling their die."),
         s(u"As with Attacks, each Defense roll is different."), s(u"The host will announce who is eliminated."),
         kSeparator},
        {s(u"The last person standing at the end of each round,"), s(u"Will advance to the Prize Round!!´´")},
    }};
    return runs;
}

} // namespace RollLines
