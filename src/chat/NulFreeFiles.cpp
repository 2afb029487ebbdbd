/*
 * Remembers which files of a chat log delivery hold no NUL, so a later search can skip them.
 * learn() compares each descriptor's device, inode and size with known_, searches only the
 * unmatched files and replaces known_ with the result. knownPrefix() reads that list to count the
 * leading bytes already searched.
 */
#include "chat/NulFreeFiles.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    // A size of -1 marks a file fstat could not read; both callers stop there.
    qint64 size = -1;
};

Identity identityOf(int fd)
{
    struct stat status{};
    if (fstat(fd, &status) != 0)
        return {};
    return {status.st_dev, status.st_ino, qint64(status.st_size)};
}

} // namespace

NulFreeFiles::~NulFreeFiles()
{
    forget();
}

qint64 NulFreeFiles::knownPrefix(const QList<int> &fds) const
{
    qint64 prefix = 0;
    for (const int fd : fds) {
        const Identity file = identityOf(fd);
        const bool known = std::any_of(known_.begin(), known_.end(), [&file](const Known &k) {
            return k.device == file.device && k.inode == file.inode && k.size == file.size;
        });
        // Only an unbroken run counts: sizes 4096, 4096 and 100 with the second unknown give 4096.
        if (!known || file.size < 0)
            break;
        prefix += file.size;
    }
    return prefix;
}

void NulFreeFiles::learn(const QList<int> &fds, QByteArrayView bytes)
{
    std::vector<Known> now;
    qint64 at = 0;
    for (const int fd : fds) {
        const Identity file = identityOf(fd);
        if (file.size < 0 || at + file.size > bytes.size())
            break;
        const auto old = std::find_if(known_.begin(), known_.end(), [&file](const Known &k) {
            return k.device == file.device && k.inode == file.inode && k.size == file.size;
        });
        if (old != known_.end()) {
            now.push_back(*old);
            // The entry's descriptor now belongs to the new list; left in known_, it would be
            // closed by forget() below.
            known_.erase(old);
        } else if (file.size > 0 && !std::memchr(bytes.data() + at, 0, size_t(file.size))) {
            const int held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (held >= 0)
                now.push_back({file.device, file.inode, file.size, held});
        }
        at += file.size;
    }
    forget();
    known_ = std::move(now);
}

void NulFreeFiles::forget()
{
    for (const Known &k : known_)
        close(k.heldOpen);
    known_.clear();
}
