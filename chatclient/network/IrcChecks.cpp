#include "network/IrcChecks.h"

#include "network/IrcNames.h"

namespace IrcChecks {

namespace {

const QByteArray kBadNick = QByteArrayLiteral("a bad nickname");
const QByteArray kBadChannel = QByteArrayLiteral("a bad channel name");
const QByteArray kNoUser = QByteArrayLiteral("no user as its sender");
const QByteArray kBadSender = QByteArrayLiteral("a bad sender");
const QByteArray kLongPing = QByteArrayLiteral("a PING too long to answer");

// "PONG :" token CR LF within the protocol's 512 bytes.
constexpr qsizetype kLongestPingToken = 512 - 6 - 2;

bool isNickOrChannel(const QByteArray &name)
{
    return IrcNames::isNick(name) || IrcNames::isChannel(name);
}

// Only users join, leave, quit and change nicks. A kick may also come from a server.
bool needsUser(const QByteArray &command)
{
    return command == "JOIN" || command == "PART" || command == "QUIT" || command == "NICK";
}

// "nick!user@host" or "nick@host": what follows the nick must be a user's address too, or the
// prefix could carry anything at all into the host's own (the longest line the host may send
// is worked out from it).
bool hasUserHost(const IrcMessage &message)
{
    const qsizetype bang = message.prefix.indexOf('!');
    return IrcNames::isUserHost(bang >= 0 ? QByteArrayView(message.prefix).sliced(bang + 1) : QByteArrayView(message.prefix));
}

bool isTarget(const QByteArray &name)
{
    return isNickOrChannel(name) || IrcNames::isOtherTarget(name);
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
    if (message.fromUser() && !hasUserHost(message))
        return kBadSender;
    if (needsUser(command) && (message.prefix.isEmpty() || !IrcNames::isNick(message.nick())))
        return kNoUser;
    if (command == "JOIN" || command == "PART")
        return IrcNames::isChannel(message.param(0)) ? std::nullopt : std::optional(kBadChannel);
    if (command == "KICK") {
        if (!message.fromUser() && !IrcNames::isServerName(message.prefix) && !IrcNames::isNick(message.prefix))
            return kBadSender;
        if (!IrcNames::isChannel(message.param(0)))
            return kBadChannel;
        return IrcNames::isNick(message.param(1)) ? std::nullopt : std::optional(kBadNick);
    }
    if (command == "NICK")
        return IrcNames::isNick(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "PRIVMSG")
        return isTarget(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "PING")
        return message.param(0).size() <= kLongestPingToken ? std::nullopt : std::optional(kLongPing);
    if (command == "001") // RPL_WELCOME names the host's nick first
        return IrcNames::isNick(message.param(0)) ? std::nullopt : std::optional(kBadNick);
    if (command == "401") // ERR_NOSUCHNICK: me, the nick or channel a line went to
        return isNickOrChannel(message.param(1)) ? std::nullopt : std::optional(kBadNick);
    if (command == "404") // ERR_CANNOTSENDTOCHAN: me, the channel
        return isNickOrChannel(message.param(1)) ? std::nullopt : std::optional(kBadChannel);
    if (command == "353")
        return namesProblem(message);
    if (command == "332" || command == "366") // RPL_TOPIC, RPL_ENDOFNAMES: me, the channel
        return IrcNames::isChannel(message.param(1)) ? std::nullopt : std::optional(kBadChannel);
    return std::nullopt;
}

} // namespace IrcChecks
