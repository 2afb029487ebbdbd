#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Texts cross the bus as Windows-1252 and the network as UTF-8. These turn one into the other,
// and cut a text that is too long for one line of the protocol.
namespace IrcText {

// A host's text for the network: UTF-8, on one line (a line break would end the command
// early and make the rest a command of its own), never empty (servers refuse an empty
// message, so an empty line goes as one blank).
QByteArray toNetwork(const QByteArray &busText);

// A text from the network for the log: UTF-8, or Windows-1252 where it is not valid UTF-8 (as
// older clients send); colours and other formatting codes taken out; a character that
// Windows-1252 has no byte for becomes "?".
QByteArray toBus(const QByteArray &networkText);

// Pieces of at most maxBytes each, which together say the whole text: cut at the last blank
// that fits (the blank itself is not sent) or, in a word longer than a piece, between two
// characters, never inside one.
QByteArrayList split(const QByteArray &utf8, qsizetype maxBytes);

} // namespace IrcText
