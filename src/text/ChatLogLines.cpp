#include "text/ChatLogLines.h"

#include "text/LogLines.h"
#include "text/PlayerName.h"

#include <algorithm>

namespace RegistrationWalkers {

namespace {

// What is left of a line once its first n characters are dropped; nothing when it is shorter.
QStringView dropFirst(QStringView line, qsizetype n)
{
    return line.size() > n ? line.sliced(n) : QStringView{};
}

} // namespace

QString CutPastMarkers(const QString &log, const QString &marker, const QString &hostName)
{
    const QString hostStart = RoomLineStart(hostName);
    // With an empty name hostStart would be just ": ", so the speaker test is left out instead of
    // rejecting ordinary lines.
    const qsizetype from = hostName.isEmpty()
                               ? LogLines::keptFrom(log, marker)
                               : LogLines::keptFrom(log, marker, [&](qsizetype lineStart) {
                                     return QStringView(log).sliced(lineStart).startsWith(hostStart);
                                 });
    // Position 0 means nothing to drop, and the returned QString shares the log's data.
    return from == 0 ? log : log.sliced(from);
}

QString RoomLineStart(const QString &hostName)
{
    return hostName + QStringLiteral(": ");
}

std::optional<QString> HostLineName(QStringView line)
{
    // The extra 1 drops the blank after the prefix: "ESP from Ann: ..." loses 9 characters.
    if (line.startsWith(kEspTo))
        line = dropFirst(line, kEspTo.size() + 1);
    else if (line.startsWith(kEspFrom))
        line = dropFirst(line, kEspFrom.size() + 1);
    const qsizetype found = line.indexOf(kHostLine);
    if (found < 0)
        return std::nullopt;
    return line.first(found).toString();
}

std::optional<QString> FirstHostLineFrom(QStringView log, qsizetype from)
{
    for (qsizetype found = log.indexOf(kHostLine, std::max<qsizetype>(from, 0)); found >= 0;
         found = log.indexOf(kHostLine, found + 1)) {
        const qsizetype lineStart = LogLines::lineStartAt(log, found);
        const qsizetype lineEnd = found + kHostLine.size();
        const bool wholeLine = lineEnd == log.size() || log.sliced(lineEnd).startsWith(u"\r\n");
        if (lineStart < from || !wholeLine)
            continue;
        const QStringView name = log.sliced(lineStart, found - lineStart);
        // The speaker's name ends at the first colon and blank: "Mallory: look: ***" is Mallory
        // saying more than the marker. Private messages and notices are no speaker's line.
        if (!PlayerName::acceptable(name))
            continue;
        return name.toString();
    }
    return std::nullopt;
}

std::optional<QString> RegistrationName(QStringView line)
{
    if (!line.startsWith(kEspFrom))
        return std::nullopt;
    const QStringView message = dropFirst(line, kEspFrom.size() + 1);
    if (!message.contains(kRegistration))
        return std::nullopt;
    // ": $" holds ": ", so there is one at or before it.
    return message.first(message.indexOf(kSenderEnd)).toString();
}

} // namespace RegistrationWalkers
