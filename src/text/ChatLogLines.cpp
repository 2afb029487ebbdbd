#include "text/ChatLogLines.h"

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

} // namespace RegistrationWalkers
