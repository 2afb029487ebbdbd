#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What the protocol allows as a nickname and a channel name. Names that come from the server
// are held to these before the chat client takes them: one that breaks them could end a log
// line early, hide a blank in a name or pose as someone else.
namespace IrcNames {

// A letter or one of "[]\`_^{|}" first, then letters, digits, those and "-". Servers set
// their own length; anything up to kLongestNick is taken.
bool isNick(QByteArrayView name);
// "#", "&", "+" or "!" first, then up to 49 bytes, none of them NUL, BEL, CR, LF, a blank, a
// comma or a colon.
bool isChannel(QByteArrayView name);
// A name of the channel's member list without its status marks ("@Ann", "+Bob").
QByteArray withoutStatus(const QByteArray &name);
// A server's name as it signs its own lines: a host name ("irc.example.net"), letters,
// digits, "-" and "." only.
bool isServerName(QByteArrayView name);
// The "user@host" part of a user's prefix: both halves there, no blank, no control byte, no
// second "@" or "!", and no longer than kLongestUserHost (a user name and the longest host name).
bool isUserHost(QByteArrayView userHost);
// Where a message may go besides a nick or a channel: the members of a channel with a status
// ("@#room", its operators) or a mask of servers or hosts ("$*.example.net"). None of them is
// the room or the host.
bool isOtherTarget(QByteArrayView target);

inline constexpr qsizetype kLongestNick = 64;
inline constexpr qsizetype kLongestChannel = 50;
inline constexpr qsizetype kLongestHostName = 255;
inline constexpr qsizetype kLongestUserHost = 10 + 1 + kLongestHostName;

} // namespace IrcNames
