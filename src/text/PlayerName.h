#pragma once

#include <QStringView>

// Which texts can be a player's name: what the registration walkers take from the chat log,
// and what the console takes from anyone else who claims to know a name (the chat client's
// word on the host). A name that fails it would make a log line, a list or a record say more
// than a name, or be shown as one name and kept as another.
namespace PlayerName {

// The longest name, in characters: what a chat network lets a nick be, with room to spare.
inline constexpr qsizetype kLongest = 64;

// Not empty and not past kLongest; no control character (so no CR, LF or NUL), nothing that
// Windows-1252 lacks or leaves undefined, no ": " (which ends a speaker's name in every line of
// the log); not the chat client's "<system>", not the start of a private-message line, and
// holding neither marker the console says.
bool acceptable(QStringView name);

} // namespace PlayerName
