#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// One line of the IRC protocol, as the server sends it or as the chat client writes it:
// an optional prefix (who sent it), a command or three-digit reply, and its parameters, the
// last of which may hold blanks.
struct IrcMessage
{
    QByteArray tags; // IRCv3 "key=value;key2", as sent, escapes and all
    QByteArray prefix;
    QByteArray command; // upper case
    QByteArrayList params;

    // The parameter at i, or nothing when the line has fewer.
    QByteArray param(qsizetype i) const { return i < params.size() ? params.at(i) : QByteArray(); }
    // The nick of the prefix "nick!user@host" (or "nick@host"); a server's name has neither
    // '!' nor '@' and is given whole.
    QByteArray nick() const;
    // True when the prefix names a user rather than a server.
    bool fromUser() const { return prefix.contains('!') || prefix.contains('@'); }

    // The value of one tag, unescaped; nothing when the line has no such tag.
    std::optional<QByteArray> tag(const QByteArray &key) const;

    // A line without its CR LF; tags (IRCv3 "@...") are kept apart. Nothing when it holds no command.
    static IrcMessage parse(QByteArray line);
    // A command line with its CR LF; the last parameter is sent as a trailing one, so it may
    // hold blanks or be empty. CR, LF and NUL are taken out of every parameter: each would end
    // the line early at the server and make the rest a command the chat client never meant.
    static QByteArray format(const QByteArray &command, const QByteArrayList &params);
};

// Nicks and channels compare without case, as the servers compare them (ASCII letters, and
// "[]\~" as the upper case of "{}|^").
QByteArray ircFold(const QByteArray &name);
