#pragma once

#include "text/ChatLogLines.h"
#include "text/NameListId.h"

#include <QString>

#include <optional>

// The registration collector's walks over the chat log. They know the lists only through
// CollectorLists, so the program hands them the window's list controls and a benchmark
// hands them plain name sets.
namespace RegistrationWalkers {

using Roster = NameList::Id;

// The five name lists as the collector reads and changes them.
class CollectorLists
{
public:
    virtual ~CollectorLists() = default;
    // Membership ignoring letter case, as IsInList.
    virtual bool IsInList(const QString &name, Roster list) const = 0;
    virtual void AddSorted(Roster list, const QString &name) = 0;
};

// Where a player new to the game goes, tested in one order by registration from the chat log
// and by the Add A Player dialog: already on a game list (Players, Already Drawn, Winners),
// nowhere; already on the DP Winners list or the Draw List, the Players list only; otherwise
// the Players list and the Draw List.
enum class Joined { AlreadyInGame, PlayersOnly, PlayersAndDraw };
Joined JoinGame(const QString &name, CollectorLists &lists);

// Each walker fetches a fresh chat log into ChatLogText, cuts it past its marker and walks
// the text it was handed (its own copy), line by line until the first empty line.
void FindHostName(QString text, const CollectorLists &lists, QString &hostName);
void FindDPHostName(QString text, const CollectorLists &lists, QString &hostName);
void CollectRegs(QString text, CollectorLists &lists);
void CollectDPRegs(QString text, CollectorLists &lists);

} // namespace RegistrationWalkers
