#include "chat/DeliveredSegments.h"

#include "files/ReadAt.h"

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

qint64 pageSize()
{
    return qint64(sysconf(_SC_PAGESIZE));
}

} // namespace

DeliveredSegments::DeliveredSegments(const QList<int> &fds, qint64 lazyBytes)
{
    QList<Piece> pieces;
    qint64 total = 0;
    bool allStill = true;
    bool pageAligned = true;
    for (qsizetype i = 0; i < fds.size(); ++i) {
        const int fd = fds.at(i);
        struct stat status{};
        if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
            status.st_size > kMaxBytes - total)
            return;
        pieces.append({fd, qint64(status.st_size)});
        total += status.st_size;
        allStill = allStill && sealedStill(fd);
        if (i + 1 < fds.size() && status.st_size % pageSize() != 0)
            pageAligned = false;
    }
    if (total == 0) {
        readable_ = true;
        return;
    }
    readable_ = allStill && pageAligned ? mapSideBySide(pieces, total, lazyBytes) : copyOnce(pieces, total);
}

DeliveredSegments::~DeliveredSegments()
{
    if (mapped_)
        munmap(mapped_, reserved_);
}

QByteArrayView DeliveredSegments::bytes() const
{
    if (mapped_)
        return QByteArrayView(static_cast<const char *>(mapped_), size_);
    return copy_;
}

bool DeliveredSegments::mapSideBySide(const QList<Piece> &pieces, qint64 total, qint64 lazyBytes)
{
    // The range is taken first, unreadable, so that the files are mapped into it and nothing
    // else of the program can land between them.
    const size_t reserved = size_t((total + pageSize() - 1) / pageSize() * pageSize());
    void *range = mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED)
        return false;
    mapped_ = range;
    reserved_ = reserved;
    size_ = total;
    char *at = static_cast<char *>(range);
    for (const Piece &piece : pieces) {
        if (piece.size == 0)
            continue;
        // A file the trimming reads whole is mapped in one go rather than page by page.
        const bool lazy = at + piece.size <= static_cast<char *>(range) + lazyBytes;
        const int populate = lazy ? 0 : MAP_POPULATE;
        if (mmap(at, size_t(piece.size), PROT_READ, MAP_SHARED | MAP_FIXED | populate, piece.fd, 0) == MAP_FAILED) {
            munmap(mapped_, reserved_);
            mapped_ = nullptr;
            return false;
        }
        at += piece.size;
    }
    return true;
}

bool DeliveredSegments::copyOnce(const QList<Piece> &pieces, qint64 total)
{
    // Read by position, from the start, up to the size each had: a file that another program
    // cuts short meanwhile gives fewer bytes, one that it lengthens no more.
    copy_.resize(total);
    qint64 done = 0;
    for (const Piece &piece : pieces) {
        int error = 0;
        done += readAt(piece.fd, copy_.data() + done, piece.size, 0, &error);
        if (error != 0) {
            copy_.clear();
            return false;
        }
    }
    copy_.truncate(done);
    return true;
}
