/*
 * Opens a path, accepts it only when the opened descriptor is a regular file, and reads from it by
 * offset or in sequence. One object owns one descriptor, with -1 for none: moving hands it over,
 * and destruction or assignment closes it. Failures come back as a path with a reason, success as
 * nullopt.
 */
#include "record/RegularFile.h"

#include "files/ReadAt.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

} // namespace

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

RegularFile::RegularFile(RegularFile &&other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    other.fd_ = -1;
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    // Assigned to itself, the object would otherwise close the descriptor it is to keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

std::optional<SafeFile::Failure> RegularFile::open(const QString &path, RegularFile &file)
{
    // O_NONBLOCK lets a FIFO without a writer open at once, to be turned away below; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return SafeFile::Failure{path, systemReason(errno)};
    struct stat status{};
    // Asked of the descriptor, not the path, so the file judged is the file opened even if the
    // path changes in between.
    if (::fstat(fd, &status) != 0) {
        // Saved first, since close() may set errno itself.
        const int error = errno;
        ::close(fd);
        return SafeFile::Failure{path, systemReason(error)};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return SafeFile::Failure{path, kindOf(status.st_mode) + QStringLiteral(", not the file of a game record")};
    }
    // Closes what file held before; a failure above leaves it as it was.
    file = RegularFile();
    file.fd_ = fd;
    file.path_ = path;
    return std::nullopt;
}

qint64 RegularFile::size() const
{
    struct stat status{};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0)
        return -1;
    return status.st_size;
}

std::optional<SafeFile::Failure> RegularFile::readAt(qint64 offset, qint64 count, QByteArray &out) const
{
    const qsizetype start = out.size();
    out.resize(start + count);
    int error = 0;
    const qint64 done = ::readAt(fd_, out.data() + start, count, offset, &error);
    // Bytes read before an error stay in out, after those already there, even when a reason is
    // returned.
    out.truncate(start + done);
    if (error != 0)
        return SafeFile::Failure{path_, systemReason(error)};
    return std::nullopt;
}

std::optional<SafeFile::Failure> RegularFile::readNext(qint64 count, QByteArray &out) const
{
    out.resize(count);
    for (;;) {
        // Moves the descriptor's own position, so calls follow one another through the file. A
        // call may give fewer bytes than asked for before the end is reached.
        const ssize_t got = ::read(fd_, out.data(), static_cast<size_t>(count));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            out.clear();
            return SafeFile::Failure{path_, systemReason(error)};
        }
        out.truncate(got);
        return std::nullopt;
    }
}
