#pragma once

#include <QByteArray>
#include <QSet>

class PracticeRandom;

// Avatar names for practice players, made from syllables: most a plain name, some in mixed
// case, some of two words or with a number, a few long ones, now and then with an accented
// letter. Names are Windows-1252 bytes, as every text of the room.
namespace PracticeNames {

// The longest name drawn, in characters.
constexpr int kLongest = 32;

// One name; it may clash with a name already in the room (see NameBook).
QByteArray draw(PracticeRandom &random);

// Whether the room and the host's console take a name as it is spelt: one the console takes
// as a player's name, no longer than kLongest, with single inner blanks, and nothing a log
// line or a players-list file reads as more than a name (a colon, a comma, a double quote, a
// dollar sign, a control character, blanks at either end, the chat client's own "<system>"
// or the start of an "ESP" line).
bool acceptable(const QByteArray &name);

} // namespace PracticeNames

// The names taken in the room, compared as the console's lists compare them (without regard
// to case), so that no two players can be taken for one on the host's lists.
class NameBook
{
public:
    // False, and nothing changes, when the name or one equal to it is taken already.
    bool take(const QByteArray &name);
    bool taken(const QByteArray &name) const;
    void clear() { keys_.clear(); }

private:
    QSet<QByteArray> keys_;
};
