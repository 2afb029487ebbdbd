/*
 * Builds the texts of the two help boxes from fixed strings, with explicit line-end characters
 * joining the parts. Both functions build their text anew at each call and keep nothing between
 * calls.
 */
#include "persistence/HelpTexts.h"
#include "text/Caption.h"

#include <QStringList>

namespace HelpTexts {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
// Ends the current line and adds the gap in one go, so it goes straight after a text with no
// kLineEnd before it.
const QString kEmptyLineAfter = QStringLiteral("\r\n\r");
} // namespace

QString SettingsText()
{
    // One element is one entry. Neighbouring literals without a comma join, so the DP Mode entry
    // is a single string although it spans two source lines.
    const QStringList entries{
        QStringLiteral("Add Player: Allows you to manually type in and add a player to the Players list."),
        QStringLiteral("AutoReg:  Will check every 10 seconds for player registrations when checked."),
        QStringLiteral("Change Direction: Reverses the Direction of Play arrow buttons."),
        QStringLiteral("Countdown: Controls the amount of time counted down when 'Countdown' button is clicked."),
        QStringLiteral("Delay: Sets the amount of time waited between lines in lists and macros. Helps prevent lockups."),
        QStringLiteral("DP Mode: Lets you choose whether Door Prizes are awarded In Order or if Players get to choose "
                       "their prize."),
        QStringLiteral("Stay On Top:  Hoster will stay on top of other windows and programs when checked."),
    };
    QString text;
    // The last entry gets the gap as well, so the text ends in CR LF CR.
    for (const QString &entry : entries)
        text += entry + kEmptyLineAfter;
    return text;
}

QString CreditsText()
{
    // Here the separators stand only between parts: kLineEnd within a block, kEmptyLineAfter
    // between blocks, and nothing after the last line.
    return BrimlowCaption() + kEmptyLineAfter +
           QStringLiteral("Created by the Brimlow team") + kLineEnd +
           QStringLiteral("June 2005") + kEmptyLineAfter +
           QStringLiteral("Special Thanks to:") + kLineEnd +
           QStringLiteral("the hosts who ran the first games, the players who rolled the dice") + kLineEnd +
           QStringLiteral("and the makers of the chat client") + kLineEnd +
           QStringLiteral("for their help!");
}

} // namespace HelpTexts
