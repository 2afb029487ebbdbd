#include "console/RegistrationWalkers.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "text/Codepage.h"
#include "text/LogLines.h"
#include "text/PlayerName.h"

#include <QStringList>

namespace RegistrationWalkers {

namespace {

// A walk's first line is empty when the text is empty or begins with a line break; the
// walk then stops at once and the fresh log is left uncut.
bool hasFirstLine(QStringView text)
{
    return !text.isEmpty() && !text.startsWith(u"\r\n");
}

// Step 1 of every walk: a fresh chat log in ChatLogText, cut past the marker when the handed
// text has a first line. The cut runs on the delivered bytes (the markers, line breaks and
// the blank after a name are plain ASCII, one byte each), so only the part kept is decoded.
void fetchAndCut(QStringView text, const QString &marker, const QString &countedHost)
{
    modDAPI::link().ChatLogText.clear();
    if (!hasFirstLine(text)) {
        modDAPI::FetchChatLog();
        return;
    }
    // The markers are plain ASCII, the same bytes in Windows-1252.
    const QByteArray markerBytes = marker.toLatin1();
    const QString hostStart = RoomLineStart(countedHost);
    modDAPI::FetchChatLogCut([&](QByteArrayView log) {
        if (countedHost.isEmpty())
            return LogLines::keptFrom(log, markerBytes);
        return LogLines::keptFrom(log, markerBytes, [&](qsizetype lineStart) {
            const QByteArrayView start = log.sliced(lineStart).first(std::min(hostStart.size(), log.size() - lineStart));
            return Codepage::toText(start) == hostStart;
        });
    });
}

// The host lines of a walk up to its first empty line, in order, found by searching for the
// host line itself rather than reading every line: a log of an evening holds few of them.
template <typename PerLine>
void forEachHostLine(QStringView text, PerLine perLine)
{
    LogLines::findInWalk(text, kHostLine, [&](qsizetype found) {
        const qsizetype lineStart = LogLines::lineStartAt(text, found);
        const qsizetype nextBreak = LogLines::lineBreakFrom(text, found);
        const qsizetype lineEnd = nextBreak < 0 ? text.size() : nextBreak;
        perLine(text.sliced(lineStart, lineEnd - lineStart));
        return lineEnd + 2;
    });
}

void findHost(QString text, const QString &marker, const CollectorLists &lists, Roster hostNotOn, QString &hostName,
              HostRule rule)
{
    // Counted host lines can only name the known host again: the walk would change nothing.
    const QString countedHost = rule == HostRule::Learn ? QString() : hostName;
    fetchAndCut(text, marker, countedHost);
    if (!countedHost.isEmpty() || rule == HostRule::Told)
        return;
    forEachHostLine(text, [&](QStringView line) {
        const std::optional<QString> name = HostLineName(line);
        if (name && PlayerName::acceptable(*name) && !lists.IsInList(*name, hostNotOn))
            hostName = *name;
    });
}

template <typename PerName>
void collect(QString text, const QString &marker, const QString &hostName, PerName perName)
{
    fetchAndCut(text, marker, hostName);
    LogLines::walk(text, [&](QStringView line) {
        const std::optional<QString> name = RegistrationName(line);
        // A sender the chat client names with more than a name registers nobody.
        if (name && PlayerName::acceptable(*name))
            perName(*name);
    });
}

void answer(const QStringList &names, const Recording &recording)
{
    if (recording.beforeAnswers)
        recording.beforeAnswers();
    for (const QString &name : names)
        modUtil::EspLine(name, kGotcha);
}

} // namespace

void FindHostName(QString text, const CollectorLists &lists, QString &hostName, HostRule rule)
{
    findHost(std::move(text), kStartMarker, lists, Roster::Players, hostName, rule);
}

void FindDPHostName(QString text, const CollectorLists &lists, QString &hostName)
{
    findHost(std::move(text), kDoorPrizeMarker, lists, Roster::Draw, hostName, HostRule::KnownHost);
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

void CollectRegs(QString text, CollectorLists &lists, const QString &hostName, const Recording &recording)
{
    QStringList answered;
    collect(std::move(text), kStartMarker, hostName, [&](const QString &name) {
        switch (JoinGame(name, lists)) {
        case Joined::AlreadyInGame:
            break;
        case Joined::PlayersOnly:
            if (recording.registered)
                recording.registered(name, {Roster::Players});
            break;
        case Joined::PlayersAndDraw:
            if (recording.registered)
                recording.registered(name, {Roster::Players, Roster::Draw});
            answered << name;
            break;
        }
    });
    answer(answered, recording);
}

void CollectDPRegs(QString text, CollectorLists &lists, const QString &hostName, const Recording &recording)
{
    QStringList answered;
    collect(std::move(text), kDoorPrizeMarker, hostName, [&](const QString &name) {
        if (lists.IsInList(name, Roster::Draw) || lists.IsInList(name, Roster::DPWinners))
            return;
        lists.AddSorted(Roster::Draw, name);
        if (recording.registered)
            recording.registered(name, {Roster::Draw});
        answered << name;
    });
    answer(answered, recording);
}

} // namespace RegistrationWalkers
