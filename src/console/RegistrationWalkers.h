#pragma once

#include "text/ChatLogLines.h"
#include "text/NameListId.h"

#include <QString>

#include <functional>
#include <initializer_list>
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

// Which host lines a walk for the host name counts. New Game has just said the start marker
// itself and learns the host from any host line. The collectors, once the host name is known,
// count only the lines the host spoke, so a player who says a marker neither becomes the
// host nor cuts away registrations not yet collected; while it is empty, every host line.
// With Told, the host name was given (by the chat client, or by New Game's reading of its own
// markers): the walk learns nothing and counts only that host's markers (every marker while
// it is empty).
enum class HostRule { Learn, KnownHost, Told };

// Each walker fetches a fresh chat log into ChatLogText, cut past its marker (by the host
// rule) as it arrives, and walks the text it was handed (its own copy), line by line until
// the first empty line. The walks read the text in place: no line is copied.
void FindHostName(QString text, const CollectorLists &lists, QString &hostName, HostRule rule);
void FindDPHostName(QString text, const CollectorLists &lists, QString &hostName);
// Each new name is handed to `registered` with the lists it went on. The walk puts every new
// name on its lists first and answers them afterwards, in the order they registered, after
// `beforeAnswers`: what is recorded of the registrations is kept before any player hears of it.
struct Recording
{
    std::function<void(const QString &name, std::initializer_list<Roster> lists)> registered;
    std::function<void()> beforeAnswers;
};
void CollectRegs(QString text, CollectorLists &lists, const QString &hostName, const Recording &recording = {});
void CollectDPRegs(QString text, CollectorLists &lists, const QString &hostName, const Recording &recording = {});

} // namespace RegistrationWalkers
