#pragma once

#include <QDBusUnixFileDescriptor>
#include <QtGlobal>

#include <functional>
#include <optional>

class ChatRoom;

// A memory file that holds exactly the bytes it was filled with and can never change again:
// sealed against writing, shrinking and growing, and against new seals. A reader can map it
// and read it in place without fear that it changes under it, and one such file can be handed
// to every reader. Invalid when the system cannot make one.
QDBusUnixFileDescriptor sealedFile(qsizetype size, const std::function<void(char *out)> &fill);

// The room's delivery as a sealed file, made once for each state of the log and handed out
// again until the log changes: a host who fetches the log three times in a row, and a timer
// that fetches it unchanged, cost one copy of the log.
class SealedDeliveries
{
public:
    QDBusUnixFileDescriptor of(const ChatRoom &room);

private:
    const ChatRoom *room_ = nullptr;
    std::optional<quint64> version_;
    QDBusUnixFileDescriptor file_;
};
