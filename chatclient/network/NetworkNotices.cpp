/*
 * Turns network events into finished log texts. The functions keep no state and write nothing: a
 * caller passes names, reasons and lines, gets one notice back and puts it in the log itself.
 * Three helpers carry the shared wording: withReason() adds an optional reason, lineList() strings
 * several undelivered lines together, and shortened(), mostly through named(), limits how much of
 * a line is repeated. Times go through duration(), so every notice writes a pause the same way.
 */
#include "network/NetworkNotices.h"

#include "network/IrcMessage.h"

#include <algorithm>

namespace NetworkNotices {

namespace {

// An empty reason adds nothing, so a quit reads "Ann has quit" or "Ann has quit (Gone home)",
// without empty brackets. The text is taken by value because it is extended and handed back.
QByteArray withReason(QByteArray text, const QByteArray &reason)
{
    if (!reason.isEmpty())
        text += QByteArrayLiteral(" (") + reason + ')';
    return text;
}

// A line for the channel is given by its text alone, one for a nick with its target in front:
// "hello", to Bob "see you". Targets are compared folded, so a difference in case does not turn
// the channel into a nick. The order of the entries is kept.
QByteArray lineList(const std::deque<DeliveryLedger::Entry> &lines, const QByteArray &channel)
{
    QByteArrayList names;
    for (const DeliveryLedger::Entry &line : lines) {
        if (ircFold(line.target) == ircFold(channel))
            names << named(line.text);
        else
            names << QByteArrayLiteral("to ") + line.target + ' ' + named(line.text);
    }
    return names.join(QByteArrayLiteral(", "));
}

} // namespace

QString duration(int ms)
{
    // Seconds are used only when nothing is lost by it: 20000 gives "20 s", but 1500 gives "1500
    // ms".
    if (ms % 1000 == 0)
        return QStringLiteral("%1 s").arg(ms / 1000);
    return QStringLiteral("%1 ms").arg(ms);
}

QString timeLeft(int leftMs, int pauseMs)
{
    // The length of the whole pause picks the form, not the time left, so the unit does not change
    // during a countdown. Of a 5000 ms pause, 3600 left gives 4100 / 1000, "4 s"; 400 left gives
    // 0, which is raised to "1 s", so the display does not reach zero while the wait goes on.
    if (pauseMs < 1000)
        return duration(pauseMs);
    // Rounded rather than cut, so a tick that comes a little early or late shows the same.
    return QStringLiteral("%1 s").arg(std::max(1, (leftMs + 500) / 1000));
}

QByteArray shortened(const QByteArray &text)
{
    // One byte is one character in Windows-1252, so the cut cannot split a character. A text of
    // exactly 20 stays whole; one of 21 becomes 20 and the three dots.
    if (text.size() <= kNamedLength)
        return text;
    return text.left(kNamedLength) + QByteArrayLiteral("...");
}

QByteArray named(const QByteArray &text)
{
    return '"' + shortened(text) + '"';
}

QByteArray joined(const QByteArray &channel, const QByteArray &address, const QByteArray &nick, bool again)
{
    return (again ? QByteArrayLiteral("Back in ") : QByteArrayLiteral("Joined ")) + channel + QByteArrayLiteral(" on ") +
           address + QByteArrayLiteral(" as ") + nick;
}

QByteArray lost(const QByteArray &address, const QByteArray &reason, int retryMs)
{
    // duration() yields only digits and a unit, so toLatin1() loses nothing.
    return QByteArrayLiteral("Lost the connection to ") + address + QByteArrayLiteral(": ") + reason +
           QByteArrayLiteral("; trying again in ") + duration(retryMs).toLatin1();
}

QByteArray couldNotJoin(const QByteArray &channel, const QByteArray &address, const QByteArray &reason, int retryMs)
{
    return QByteArrayLiteral("Could not join ") + channel + QByteArrayLiteral(" on ") + address + QByteArrayLiteral(": ") +
           reason + QByteArrayLiteral("; trying again in ") + duration(retryMs).toLatin1();
}

QByteArray members(const QByteArray &channel, QByteArrayList nicks)
{
    // The list is a copy, so sorting leaves the caller's order alone. Comparing folded names puts
    // "bob" between "Alice" and "Carl" instead of after all the capitals.
    std::sort(nicks.begin(), nicks.end(),
              [](const QByteArray &a, const QByteArray &b) { return ircFold(a) < ircFold(b); });
    return QByteArrayLiteral("Members of ") + channel + QByteArrayLiteral(": ") + nicks.join(QByteArrayLiteral(", "));
}

QByteArray hasJoined(const QByteArray &nick, const QByteArray &channel)
{
    return nick + QByteArrayLiteral(" has joined ") + channel;
}

QByteArray replayed(const QByteArray &channel, const QByteArray &serverTime, const QByteArray &nick, const QByteArray &text)
{
    // "2027-01-03T08:44:21.070Z": to the second, as a person reads it.
    QByteArray when = serverTime.left(19);
    // The 19 characters kept are the date, the "T" and the time; the fraction and the "Z" are
    // gone, which is why the notice says UTC in words.
    when.replace('T', ' ');
    return QByteArrayLiteral("Played back by the server from before you joined ") + channel + QByteArrayLiteral(" (") +
           when + QByteArrayLiteral(" UTC), ") + nick + QByteArrayLiteral(" said ") + named(text);
}

QByteArray hasLeft(const QByteArray &nick, const QByteArray &channel, const QByteArray &reason)
{
    return withReason(nick + QByteArrayLiteral(" has left ") + channel, reason);
}

QByteArray hasQuit(const QByteArray &nick, const QByteArray &reason)
{
    return withReason(nick + QByteArrayLiteral(" has quit"), reason);
}

QByteArray wasKicked(const QByteArray &nick, const QByteArray &channel, const QByteArray &by, const QByteArray &reason)
{
    return withReason(nick + QByteArrayLiteral(" was kicked from ") + channel + QByteArrayLiteral(" by ") + by, reason);
}

QByteArray nowKnownAs(const QByteArray &from, const QByteArray &to)
{
    return from + QByteArrayLiteral(" is now known as ") + to;
}

QByteArray nickInUse(const QByteArray &taken, const QByteArray &next)
{
    return QByteArrayLiteral("The nickname ") + taken + QByteArrayLiteral(" is in use; trying ") + next;
}

QByteArray nickHeld(const QByteArray &wanted, const QByteArray &inUse)
{
    return QByteArrayLiteral("Someone else holds the host's nickname ") + wanted +
           QByteArrayLiteral(": players who message ") + wanted +
           QByteArrayLiteral(" reach them, not the host. The host is ") + inUse +
           QByteArrayLiteral(" and asks for ") + wanted + QByteArrayLiteral(" until it is free");
}

QByteArray nickBack(const QByteArray &wanted)
{
    return QByteArrayLiteral("The host has the nickname ") + wanted + QByteArrayLiteral(" back: players who message ") +
           wanted + QByteArrayLiteral(" reach the host again");
}

QByteArray nickRefused(const QByteArray &asked, const QByteArray &reason, const QByteArray &inUse)
{
    // Only the first half goes through withReason(), so the reason stands beside the refusal and
    // not after the nick that is kept.
    return withReason(QByteArrayLiteral("The server did not take the nickname ") + asked, reason) +
           QByteArrayLiteral("; the host stays ") + inUse;
}

QByteArray notANick(const QByteArray &asked, const QByteArray &inUse)
{
    return QByteArrayLiteral("\"") + asked + QByteArrayLiteral("\" is not a nickname the network takes; the host stays ") +
           inUse;
}

QByteArray notDelivered(const QByteArray &target, const QByteArray &reason, const QByteArray &text)
{
    return QByteArrayLiteral("Not delivered to ") + target + QByteArrayLiteral(" (") + reason + QByteArrayLiteral("): ") +
           shortened(text);
}

QByteArray refusedBy(const QByteArray &target, const QByteArray &reason)
{
    // For a refusal that could not be matched to a line of the host's: there is no text to name.
    return target + QByteArrayLiteral(": ") + reason;
}

QByteArray mayNotHaveArrived(const std::deque<DeliveryLedger::Entry> &lines, const QByteArray &channel)
{
    return QByteArrayLiteral("The connection was lost before the server showed that these lines arrived; they may "
                             "not have reached the room and are not sent again: ") +
           lineList(lines, channel);
}

QByteArray leftBefore(const std::deque<DeliveryLedger::Entry> &lines, const QByteArray &channel)
{
    return QByteArrayLiteral("Left the network before these lines were shown to have reached the room: ") +
           lineList(lines, channel);
}

QByteArray malformed(const QByteArray &why, const QByteArray &line)
{
    return QByteArrayLiteral("Ignored a line from the server with ") + why +
           QByteArrayLiteral(" (any more are only counted): ") + named(line);
}

// The count includes the first malformed line, which malformed() has already told in full. The
// wording is plural, so it is meant for two or more.
QByteArray malformedInAll(int count)
{
    return QByteArrayLiteral("Ignored ") + QByteArray::number(count) +
           QByteArrayLiteral(" malformed lines from the server on that connection");
}

} // namespace NetworkNotices
