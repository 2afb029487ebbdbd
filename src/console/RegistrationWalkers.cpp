#include "console/RegistrationWalkers.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "text/LineTokenizer.h"

namespace RegistrationWalkers {

namespace {

// What is left of a line once its first n characters are dropped; nothing when it is shorter.
QStringView dropFirst(QStringView line, qsizetype n)
{
    return line.size() > n ? line.sliced(n) : QStringView{};
}

// Where the text is kept from when the marker starts at `start` (counted from 0): just past
// the first CR LF at or after 20 characters on, or the end of the text when there is none.
qsizetype keptFrom(const QString &log, qsizetype start)
{
    const qsizetype lineBreak = log.indexOf(LineTokenizer::kLineBreak, start + 20);
    return lineBreak < 0 ? log.size() : lineBreak + 2;
}

// A marker of 20 characters or more without CR or LF cannot reach the CR LF that ends its
// own line before the 20 characters are up, so every marker on that line, the last one
// included, keeps the text from the same place: the cut of the last marker alone is the
// cut of the whole repetition.
bool cutByLastMarkerAlone(const QString &marker)
{
    return marker.size() >= 20 && !marker.contains(u'\r') && !marker.contains(u'\n');
}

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

QString CutPastMarkers(const QString &log, const QString &marker)
{
    if (marker.isEmpty())
        return log;
    qsizetype from = 0;
    if (cutByLastMarkerAlone(marker)) {
        const qsizetype last = log.lastIndexOf(marker);
        if (last < 0)
            return log;
        from = keptFrom(log, last);
    } else {
        for (qsizetype found = log.indexOf(marker); found >= 0 && from < log.size();
             found = log.indexOf(marker, from))
            from = keptFrom(log, found);
    }
    return from == 0 ? log : log.sliced(from);
}

std::optional<QString> HostLineName(QStringView line)
{
    if (line.startsWith(kEspTo))
        line = dropFirst(line, kEspTo.size() + 1);
    else if (line.startsWith(kEspFrom))
        line = dropFirst(line, kEspFrom.size() + 1);
    const qsizetype found = line.indexOf(kHostLine);
    if (found < 0)
        return std::nullopt;
    return line.first(found).toString();
}

std::optional<QString> RegistrationName(QStringView line)
{
    if (!line.startsWith(kEspFrom))
        return std::nullopt;
    const QStringView message = dropFirst(line, kEspFrom.size() + 1);
    const qsizetype found = message.indexOf(kRegistration);
    if (found < 0)
        return std::nullopt;
    return message.first(found).toString();
}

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
