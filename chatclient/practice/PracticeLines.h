#pragma once

#include <QByteArray>

#include <array>

// Every line the practice players say, and the host's lines they listen for. The host's are
// the console's own words, matched exactly.
namespace PracticeLines {

inline const QByteArray kAskForRegistrations = QByteArrayLiteral("Please ESP me a $ to get on the list!");
inline const QByteArray kStartMarker = QByteArrayLiteral("*** Starting Brimlow ***");
inline const QByteArray kComeOnDown = QByteArrayLiteral("Come on down!");
inline const QByteArray kCongratulations = QByteArrayLiteral("Congratulations!");

inline const QByteArray kRegistration = QByteArrayLiteral("$");
inline const QByteArray kEntered = QByteArrayLiteral(" has entered the region.");
inline const QByteArray kLeft = QByteArrayLiteral(" has left the region.");
// Followed by the number of pips, 1 to 6.
inline const QByteArray kRolled = QByteArrayLiteral("I rolled a ");

// A drawn player tells the room it is there.
inline const std::array<QByteArray, 6> kHere{
    QByteArrayLiteral("I'm here!"), QByteArrayLiteral("Here I am!"),   QByteArrayLiteral("On my way!"),
    QByteArrayLiteral("Coming!"),   QByteArrayLiteral("Present!"),     QByteArrayLiteral("Here, rolling now")};

// A door-prize winner thanks the host.
inline const std::array<QByteArray, 5> kThanks{
    QByteArrayLiteral("Thank you!"), QByteArrayLiteral("Thanks so much!"), QByteArrayLiteral("Yay! Thank you!"),
    QByteArrayLiteral("Woohoo, thanks!"), QByteArrayLiteral("Thanks, that made my night!")};

// What a room says between the host's lines.
inline const std::array<QByteArray, 14> kChatter{
    QByteArrayLiteral("Hi everyone!"),
    QByteArrayLiteral("How is everyone tonight?"),
    QByteArrayLiteral("brb"),
    QByteArrayLiteral("lol"),
    QByteArrayLiteral("Has anyone seen my hat?"),
    QByteArrayLiteral("Nice night for it."),
    QByteArrayLiteral("Good luck all!"),
    QByteArrayLiteral("wb"),
    QByteArrayLiteral("Who is hosting tonight?"),
    QByteArrayLiteral("I love this game!"),
    QByteArrayLiteral("My cat just walked across the keyboard"),
    QByteArrayLiteral("Is it raining where you are?"),
    QByteArrayLiteral("Anyone want to trade heads later?"),
    QByteArrayLiteral("back")};

} // namespace PracticeLines
