#pragma once

#include <QDBusUnixFileDescriptor>
#include <QtGlobal>

#include <functional>
#include <optional>

class ChatRoom;

// A sealed memory file (see SealedMemory) as the bus hands it out. Invalid when the system
// cannot make one.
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
