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

inline constexpr qsizetype kLongestNick = 64;
inline constexpr qsizetype kLongestChannel = 50;

} // namespace IrcNames
