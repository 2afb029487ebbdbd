#pragma once

#include <QByteArray>

// What became of a host's line handed to a room that lies beyond the chat client (a chat
// network), as the room tells it at once.
enum class Handover {
    Accepted,   // it will be said: the log shows it now
    QueueFull,  // too many lines wait to go out: try again shortly
    Down,       // the room cannot be reached now
    NoSuchNick, // the private message's avatar is known not to be there
};

// Where the host's lines go when the room is a chat network rather than the chat client's
// own practice room.
class HostOutlet
{
public:
    virtual ~HostOutlet() = default;
    virtual Handover say(const QByteArray &text) = 0;
    virtual Handover esp(const QByteArray &avatar, const QByteArray &text) = 0;
    // The host would be known by another name: the room beyond decides whether and when the
    // name changes (the log's host name follows what it decides).
    virtual void askHostName(const QByteArray &name) = 0;
};
