#include "chat/DeliveredLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What makes a mapping safe and its bytes still: nobody can write the file or cut it short.
// Growing does no harm: only the bytes there when it arrived are read.
constexpr int kStillSeals = F_SEAL_WRITE | F_SEAL_SHRINK;

bool sealedStill(int fd)
{
    const int seals = fcntl(fd, F_GET_SEALS);
    return seals >= 0 && (seals & kStillSeals) == kStillSeals;
}

} // namespace

DeliveredLog::DeliveredLog(int fd)
{
    struct stat status{};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        status.st_size > kMaxBytes)
        return;
    const qint64 size = status.st_size;
    if (!sealedStill(fd)) {
        copyOnce(fd, size);
        return;
    }
    readable_ = true;
    if (size == 0)
        return;
    // Every page is read at once by the trimming: mapped in one go rather than page by page.
    void *mapped = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
        readable_ = false;
        return;
    }
    mapped_ = mapped;
    mappedSize_ = size;
}

DeliveredLog::~DeliveredLog()
{
    if (mapped_)
        munmap(mapped_, static_cast<size_t>(mappedSize_));
}

QByteArrayView DeliveredLog::bytes() const
{
    if (mapped_)
        return QByteArrayView(static_cast<const char *>(mapped_), mappedSize_);
    return copy_;
}

void DeliveredLog::copyOnce(int fd, qint64 size)
{
    // Read by position, from the start, up to the size it had: a file that another program
    // cuts short meanwhile gives fewer bytes, one that it lengthens no more.
    copy_.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, copy_.data() + done, static_cast<size_t>(size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            copy_.clear();
            return;
        }
        if (got == 0)
            break;
        done += got;
    }
    copy_.truncate(done);
    readable_ = true;
}
