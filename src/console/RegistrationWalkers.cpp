#include "console/RegistrationWalkers.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "text/LineTokenizer.h"

namespace RegistrationWalkers {

namespace {

// Starts a walk: a fresh chat log in ChatLogText and, when the handed text has a first
// line, that log cut past the marker. Returns the first line; empty ends the walk at once.
QString startWalk(LineTokenizer &tokenizer, const QString &text, const QString &marker)
{
    modDAPI::Link &link = modDAPI::link();
    link.ChatLogText.clear();
    modDAPI::FetchChatLog();
    QString line = tokenizer.GetToken(text);
    if (!line.isEmpty())
        link.ChatLogText = CutPastMarkers(link.ChatLogText, marker);
    return line;
}

template <typename PerLine>
void walk(const QString &text, const QString &marker, PerLine perLine)
{
    LineTokenizer tokenizer;
    for (QString line = startWalk(tokenizer, text, marker); !line.isEmpty(); line = tokenizer.GetToken({}))
        perLine(line);
}

void findHost(const QString &text, const QString &marker, const CollectorLists &lists, Roster hostNotOn,
              QString &hostName)
{
    walk(text, marker, [&](const QString &line) {
        const std::optional<QString> name = HostLineName(line);
        if (name && *name != kSystemName && !lists.IsInList(*name, hostNotOn))
            hostName = *name;
    });
}

} // namespace

void FindHostName(QString text, const CollectorLists &lists, QString &hostName)
{
    findHost(text, kStartMarker, lists, Roster::Players, hostName);
}

void FindDPHostName(QString text, const CollectorLists &lists, QString &hostName)
{
    findHost(text, kDoorPrizeMarker, lists, Roster::Draw, hostName);
}

Joined JoinGame(const QString &name, CollectorLists &lists)
{
    if (lists.IsInList(name, Roster::Players) || lists.IsInList(name, Roster::Drawn) ||
        lists.IsInList(name, Roster::Winners))
        return Joined::AlreadyInGame;
    const bool onADoorPrizeList = lists.IsInList(name, Roster::DPWinners) || lists.IsInList(name, Roster::Draw);
    lists.AddSorted(Roster::Players, name);
    if (onADoorPrizeList)
        return Joined::PlayersOnly;
    lists.AddSorted(Roster::Draw, name);
    return Joined::PlayersAndDraw;
}

void CollectRegs(QString text, CollectorLists &lists)
{
    walk(text, kStartMarker, [&](const QString &line) {
        const std::optional<QString> name = RegistrationName(line);
        if (!name || *name == kSystemName)
            return;
        if (JoinGame(*name, lists) == Joined::PlayersAndDraw)
            modUtil::EspLine(*name, kGotcha);
    });
}

void CollectDPRegs(QString text, CollectorLists &lists)
{
    walk(text, kDoorPrizeMarker, [&](const QString &line) {
        const std::optional<QString> name = RegistrationName(line);
        if (!name || *name == kSystemName)
            return;
        if (lists.IsInList(*name, Roster::Draw) || lists.IsInList(*name, Roster::DPWinners))
            return;
        lists.AddSorted(Roster::Draw, *name);
        modUtil::EspLine(*name, kGotcha);
    });
}

} // namespace RegistrationWalkers
