#include "room/SealedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr unsigned int kAllSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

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

std::shared_ptr<const SealedMemory> SealedMemory::make(qsizetype size, const std::function<void(char *out)> &fill)
{
    if (size < 0)
        return nullptr;
    auto file = std::make_shared<SealedMemory>(memfd_create("chat log", MFD_CLOEXEC | MFD_ALLOW_SEALING), size);
    if (file->fd() < 0 || ftruncate(file->fd(), off_t(size)) != 0)
        return nullptr;
    if (size > 0 && !fillThroughMapping(file->fd(), size, fill))
        return nullptr;
    if (fcntl(file->fd(), F_ADD_SEALS, kAllSeals) != 0)
        return nullptr;
    return file;
}

SealedMemory::~SealedMemory()
{
    if (fd_ >= 0)
        close(fd_);
}
