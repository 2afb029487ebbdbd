#include "bus/SealedFile.h"

#include "room/ChatRoom.h"
#include "room/SealedMemory.h"

QDBusUnixFileDescriptor sealedFile(qsizetype size, const std::function<void(char *out)> &fill)
{
    const auto file = SealedMemory::make(size, fill);
    // The bus's descriptor is a copy of this one, which is closed when `file` goes.
    return file ? QDBusUnixFileDescriptor(file->fd()) : QDBusUnixFileDescriptor();
}

QDBusUnixFileDescriptor SealedDeliveries::of(const ChatRoom &room)
{
    if (room_ == &room && version_ == room.version() && file_.isValid())
        return file_;
    file_ = sealedFile(room.deliverySize(), [&room](char *out) { room.writeDelivery(out); });
    room_ = &room;
    version_ = room.version();
    return file_;
}
