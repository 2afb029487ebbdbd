#include "network/IrcNames.h"

namespace IrcNames {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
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
    for (const char c : name.sliced(1)) {
        if (c == '\0' || c == '\a' || c == '\r' || c == '\n' || c == ' ' || c == ',' || c == ':')
            return false;
    }
    return true;
}

QByteArray withoutStatus(const QByteArray &name)
{
    qsizetype at = 0;
    while (at < name.size() && QByteArrayView("~&@%+").contains(name.at(at)))
        ++at;
    return name.mid(at);
}

} // namespace IrcNames
