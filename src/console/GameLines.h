/*
 * Holds the fixed wording of the game commands as inline constants, one object each for the whole
 * program. Some are complete lines, while others are pieces to be joined with a name or a number,
 * so the spaces at their ends count. The start marker is a reference to the one in
 * RegistrationWalkers, which keeps a single wording for it.
 */
#pragma once

#include "console/RegistrationWalkers.h"

#include <QString>

// Every line the game commands say in the room or send privately.
namespace GameLines {

// New Game and Ask for Regs.
inline const QString &kStartMarker = RegistrationWalkers::kStartMarker;
// The host name is appended directly, so the space at the end is needed.
inline const QString kYourHostIs = QStringLiteral("Your Host is: ");
inline const QString kPleaseEspMe = QStringLiteral("Please ESP me a $ to get on the list!");
inline const QString kRegistrationsOpen = QStringLiteral("Registrations are now open!");

// Say Lists.
inline const QString kPlayersListHeading = QStringLiteral("*** Players List ***");
inline const QString kNoOneOnTheList = QStringLiteral("No one is on the list!!");
// The inner spaces of these four pieces keep the number apart from the words, as in "There are 3
// Players on the list:".
inline const QString kThereIs = QStringLiteral("There is ");
inline const QString kPlayerOnTheList = QStringLiteral(" Player on the list:");
inline const QString kThereAre = QStringLiteral("There are ");
inline const QString kPlayersOnTheList = QStringLiteral(" Players on the list:");
inline const QString kEndOfList = QStringLiteral("*** End of List ***");
inline const QString kDivider = QStringLiteral("----------");
inline const QString kDrawnHeading = QStringLiteral("The following players have been called already:");
inline const QString kNoOneDrawn = QStringLiteral("No one has been drawn yet!");
inline const QString kWinnersHeading = QStringLiteral("These players have advanced to the Prize Round!");
inline const QString kNoWinners = QStringLiteral("There are No Winners yet!");

// Draw Name and Reset List.
inline const QString kNoOneLeft = QStringLiteral("No one is left on the list!");
inline const QString kNextPlayer = QStringLiteral("The Next Player is...");
inline const QString kComeOnDown = QStringLiteral("Come on down!");
inline const QString kListReset = QStringLiteral("*** Players List Reset ***");

// Countdown.
inline const QString kCountingDown30 = QStringLiteral("Counting Down - 30 Seconds Left!");
inline const QString kCountingDown10 = QStringLiteral("Counting Down - 10 Seconds Left!");
// These four follow kCountingDown30 in this order, five seconds apart; the 10-second countdown
// skips them.
inline const QString kTwentyFive = QStringLiteral("25");
inline const QString kTwenty = QStringLiteral("20");
inline const QString kFifteen = QStringLiteral("15");
inline const QString kTenSeconds = QStringLiteral("10 Seconds...");
// The closing run says the seconds left, 5 down to 1, then kTimesUp.
inline const QString kTimesUp = QStringLiteral("Time's up!!");

} // namespace GameLines
