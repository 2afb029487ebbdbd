#include "bus/SealedFile.h"

#include "room/ChatRoom.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr unsigned int kAllSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

// Owns a descriptor until it is handed on.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Fills the file through a mapping of its own, gone again before the file is sealed: a file
// with a writable mapping cannot be sealed against writing.
bool fillThroughMapping(int fd, qsizetype size, const std::function<void(char *out)> &fill)
{
    void *mapped = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    fill(static_cast<char *>(mapped));
    return munmap(mapped, size_t(size)) == 0;
}

} // namespace

QDBusUnixFileDescriptor sealedFile(qsizetype size, const std::function<void(char *out)> &fill)
{
    const Descriptor file(memfd_create("chat log", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.get() < 0 || size < 0 || ftruncate(file.get(), off_t(size)) != 0)
        return {};
    if (size > 0 && !fillThroughMapping(file.get(), size, fill))
        return {};
    if (fcntl(file.get(), F_ADD_SEALS, kAllSeals) != 0)
        return {};
    // The bus's descriptor is a copy of this one, which is closed here.
    return QDBusUnixFileDescriptor(file.get());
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
