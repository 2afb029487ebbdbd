#pragma once

#include "text/ChatLogLines.h"

#include <QString>

// Every line the door prizes say in the room or send privately.
namespace DoorPrizeLines {

// Start Draw. Its first line is the marker Get DP Regs looks for in the chat log.
inline const QString &kTimeForDoorPrizes = RegistrationWalkers::kDoorPrizeMarker;
inline const QString kStartDivider = QStringLiteral("----------");
inline const QString kRegdFor = QStringLiteral("If you were Reg'd for ");
inline const QString kRegdForEnd = QStringLiteral("...");
inline const QString kScorvane = QStringLiteral("Scorvane");
inline const QString kCombat = QStringLiteral("Combat!");
inline const QString kAlreadyRegd = QStringLiteral("You are already Reg'd for the DP Draw!");

// Say Lists: the Draw List.
inline const QString kDrawListHeading = QStringLiteral("*** Door Prize Draw List ***");
inline const QString kNoOneOnTheList = QStringLiteral("No one is on the list!!");
inline const QString kThereIs = QStringLiteral("There is ");
inline const QString kPlayerOnTheList = QStringLiteral(" Player on the list:");
inline const QString kThereAre = QStringLiteral("There are ");
inline const QString kPlayersOnTheList = QStringLiteral(" Players on the list:");
inline const QString kEndOfList = QStringLiteral("*** End of List ***");
inline const QString kEspMe = QStringLiteral("If you did not see your name, ESP me a $");

// Say Lists: the DP Winners list.
inline const QString kWinnersDivider = QStringLiteral("-----------");
inline const QString kNoOneHasWon = QStringLiteral("No one has won a DP!");
inline const QString kWinnersHeading = QStringLiteral("These players have won a Door Prize:");

// Draw Name.
inline const QString kNoOneLeft = QStringLiteral("No one is left on the list!");
inline const QString kTheWinnerIs = QStringLiteral("The Winner is...");
inline const QString kCongratulations = QStringLiteral("Congratulations!");
inline const QString kYouveWon = QStringLiteral("Congrats! You've won ");
// "! " and the acute accent.
inline const QString kYouveWonEnd = QStringLiteral("! \u00B4");
inline const QString kYourChoice = QStringLiteral("You've won your choice of Door Prizes!");

// Reset List.
inline const QString kListReset = QStringLiteral("*** DP Draw List Reset ***");

// The prize catalogue: Say and Say All.
inline const QString kThisDrawingIsFor = QStringLiteral("This Drawing is for...");
inline const QString kAvailablePrizes = QStringLiteral("These are the Prizes that are available: ");
inline const QString kPrizesEnd = QStringLiteral("------------");

// The count line of the Draw List, which follows the names.
QString DrawListCountLine(qsizetype count);
// The In Order prize line for a prize's name (an empty name is said as it is).
QString PrizeLine(const QString &prizeName);

} // namespace DoorPrizeLines
