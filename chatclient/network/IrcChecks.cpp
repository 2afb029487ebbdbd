#include "network/IrcChecks.h"

#include "network/IrcNames.h"

namespace IrcChecks {

namespace {

const QByteArray kBadNick = QByteArrayLiteral("a bad nickname");
const QByteArray kBadChannel = QByteArrayLiteral("a bad channel name");
const QByteArray kNoUser = QByteArrayLiteral("no user as its sender");

bool isNickOrChannel(const QByteArray &name)
{
    return IrcNames::isNick(name) || IrcNames::isChannel(name);
}

// Only users join, leave, quit, kick and change nicks.
bool needsUser(const QByteArray &command)
{
    return command == "JOIN" || command == "PART" || command == "QUIT" || command == "KICK" || command == "NICK";
}

std::optional<QByteArray> namesProblem(const IrcMessage &message)
{
    // RPL_NAMREPLY: me, the channel's kind, the channel, the members
    if (!IrcNames::isChannel(message.param(2)))
        return kBadChannel;
    for (const QByteArray &name : message.param(3).split(' ')) {
        if (!name.isEmpty() && !IrcNames::isNick(IrcNames::withoutStatus(name)))
            return kBadNick;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> problem(const IrcMessage &message)
{
    const QByteArray &command = message.command;
    if (message.fromUser() && !IrcNames::isNick(message.nick()))
        return kBadNick;
    if (needsUser(command) && (message.prefix.isEmpty() || !IrcNames::isNick(message.nick())))
        return kNoUser;
    if (command == "JOIN" || command == "PART")
        return IrcNames::isChannel(message.param(0)) ? std::nullopt : std::optional(kBadChannel);
    if (command == "KICK") {
        if (!IrcNames::isChannel(message.param(0)))
            return kBadChannel;
        return IrcNames::isNick(message.param(1)) ? std::nullopt : std::optional(kBadNick);
    }
    if (command == "NICK")
        return IrcNames::isNick(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "PRIVMSG")
        return isNickOrChannel(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "001") // RPL_WELCOME names the host's nick first
        return IrcNames::isNick(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "353")
        return namesProblem(message);
    if (command == "332" || command == "366") // RPL_TOPIC, RPL_ENDOFNAMES: me, the channel
        return IrcNames::isChannel(message.param(1)) ? std::nullopt : std::optional(kBadChannel);
    return std::nullopt;
}

} // namespace IrcChecks
