/*
 * Checks names and targets byte by byte against the protocol's limits. The small tests for one
 * byte are shared by the public checks, which look at the length first and then at the content.
 * Nothing is changed or kept between calls; only withoutStatus() returns a new name.
 */
#include "network/IrcNames.h"

#include <algorithm>

namespace IrcNames {

namespace {

// Plain ASCII ranges, so the answer does not depend on a locale and a byte of a UTF-8 sequence is
// no letter.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The marks a server puts before a member's nick in a channel's member list, and before a
// channel's name to reach only the members with that status.
bool isStatusMark(char c)
{
    return QByteArrayView("~&@%+").contains(c);
}

// "[", "]", "\", "`", "_", "^", "{", "|", "}"
bool isSpecial(char c)
{
    return (c >= '[' && c <= '`') || (c >= '{' && c <= '}');
}

} // namespace

bool isNick(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > kLongestNick)
        return false;
    // "7up" and "-ann" fail here, though a digit or "-" may follow later.
    if (!isLetter(name.front()) && !isSpecial(name.front()))
        return false;
    for (const char c : name) {
        if (!isLetter(c) && !isDigit(c) && !isSpecial(c) && c != '-')
            return false;
    }
    return true;
}

bool isChannel(QByteArrayView name)
{
    if (name.size() < 2 || name.size() > kLongestChannel)
        return false;
    const char first = name.front();
    if (first != '#' && first != '&' && first != '+' && first != '!')
        return false;
    // The length check above makes sure there is a first byte to slice off.
    for (const char c : name.sliced(1)) {
        if (c == '\0' || c == '\a' || c == '\r' || c == '\n' || c == ' ' || c == ',' || c == ':')
            return false;
    }
    return true;
}

// Takes off every leading mark, so "@+Ann" gives "Ann". No mark can begin a valid nick, so none of
// the nick is lost.
QByteArray withoutStatus(const QByteArray &name)
{
    qsizetype at = 0;
    while (at < name.size() && isStatusMark(name.at(at)))
        ++at;
    return name.mid(at);
}

bool isServerName(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > kLongestHostName)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '-' || c == '.'; });
}

bool isUserHost(QByteArrayView userHost)
{
    if (userHost.size() > kLongestUserHost)
        return false;
    const qsizetype at = userHost.indexOf('@');
    // Covers a missing "@" (-1), an empty user (0) and an empty host.
    if (at <= 0 || at == userHost.size() - 1)
        return false;
    for (qsizetype i = 0; i < userHost.size(); ++i) {
        // Unsigned, or bytes from 0x80 up could count as negative and fail as control bytes.
        const auto byte = static_cast<unsigned char>(userHost.at(i));
        if (byte <= ' ' || byte == 0x7F || byte == '!' || (byte == '@' && i != at))
            return false;
    }
    return true;
}

bool isOtherTarget(QByteArrayView target)
{
    if (target.size() >= 2 && target.front() == '$')
        return true;
    // "&" is a status mark and a channel's first byte both: "@&room" is the operators of "&room".
    for (qsizetype at = 1; at < target.size() && isStatusMark(target.at(at - 1)); ++at) {
        if (isChannel(target.sliced(at)))
            return true;
    }
    return false;
}

} // namespace IrcNames
