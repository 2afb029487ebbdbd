#include "record/Journal.h"

#include "files/ReadAt.h"
#include "record/JournalLines.h"
#include "record/RecordEvents.h"
#include "record/RecordHash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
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

// The bytes of the file from `from` to `size`; fewer when a read fails.
QByteArray readFrom(int fd, qint64 from, qint64 size)
{
    QByteArray bytes(size - from, Qt::Uninitialized);
    bytes.truncate(readAt(fd, bytes.data(), bytes.size(), from));
    return bytes;
}

// How a file of the day written by an earlier run ends: the digest its last record line
// gives the next line's `prev`, and whether a line end closes it.
struct FileEnd
{
    QByteArray lastDigest;
    bool closedByLineEnd = true;
    // The SHA-256 of a last line that a crash cut short (no line end, no record).
    std::optional<QByteArray> cutDigest;
};

// What follows the last line end of the bytes read; all of them when there is none.
QByteArrayView afterLastLineEnd(QByteArrayView bytes)
{
    return bytes.sliced(bytes.lastIndexOf('\n') + 1);
}

FileEnd endOf(int fd)
{
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0)
        return {JournalLines::emptyDigest(), true, std::nullopt};
    // Only as much of the end is read as holds the last record line: a day of games with
    // thousands of names in every draw makes a file of many megabytes.
    constexpr qint64 kFirstRead = 64 * 1024;
    for (qint64 length = kFirstRead;; length *= 4) {
        const qint64 from = std::max<qint64>(0, size - length);
        const QByteArray tail = readFrom(fd, from, size);
        const bool closed = tail.endsWith('\n');
        QByteArrayView lines(tail);
        if (from > 0) {
            // What comes before the first line end may be the end of a longer line.
            const qsizetype lineEnd = lines.indexOf('\n');
            lines = lineEnd < 0 ? QByteArrayView() : lines.sliced(lineEnd + 1);
        }
        // A record line found before the cut one, or the whole file read, holds all of the
        // cut line. A last line whole but for its line end is a record, not a cut line.
        const auto cut = [&]() -> std::optional<QByteArray> {
            const QByteArrayView last = afterLastLineEnd(tail);
            if (closed || JournalLines::lastRecordDigest(last))
                return std::nullopt;
            return RecordHash::sha256(last);
        };
        if (const std::optional<QByteArray> digest = JournalLines::lastRecordDigest(lines))
            return {*digest, closed, cut()};
        if (from == 0 || tail.size() < size - from)
            return {JournalLines::emptyDigest(), closed, cut()};
    }
}

// Writes all the bytes, going on after a write the system cut short.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

Journal::Journal(const QString &dataFolder, QObject *parent)
    : QObject(parent), folder_(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("records")))
{
}

Journal::~Journal()
{
    closeFile();
}

QString Journal::fileNameFor(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".jsonl");
}

QDateTime Journal::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

QString Journal::todaysPath() const
{
    const QDate today = clock_ ? clock_().toLocalTime().date() : QDate::currentDate();
    return QDir(folder_).filePath(fileNameFor(today));
}

QString Journal::openPath() const
{
    return path_;
}

void Journal::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    day_ = {};
    path_.clear();
}

std::optional<QString> Journal::openFor(const QDate &day)
{
    closeFile();
    if (folder_.isEmpty())
        return QStringLiteral("this system names no data folder for programs");
    if (!QDir().mkpath(folder_))
        return QStringLiteral("the folder %1 cannot be made").arg(folder_);
    const QString path = QDir(folder_).filePath(fileNameFor(day));
    // The lines go only into a real folder of the data folder and a regular file in it: a
    // link would send them elsewhere, and a FIFO would hold the window's thread on its first
    // write. The file is opened in the folder as opened, so neither can be swapped meanwhile.
    const int folderFd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) {
        const int error = errno;
        return error == ELOOP || error == ENOTDIR
                   ? QStringLiteral("%1 is not a folder of its own (a link or a file), so nothing is written there")
                         .arg(folder_)
                   : QStringLiteral("%1: %2").arg(folder_, systemReason(error));
    }
    const int fd = ::openat(folderFd, QFile::encodeName(fileNameFor(day)).constData(),
                            O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    const int openError = errno;
    ::close(folderFd);
    if (fd < 0) {
        return openError == ELOOP
                   ? QStringLiteral("%1 is a link, not a file of its own, so nothing is written there").arg(path)
                   : QStringLiteral("%1: %2").arg(path, systemReason(openError));
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QStringLiteral("%1 is not a regular file (a FIFO, a device or a socket), so nothing is written there")
            .arg(path);
    }

    // Lines written by an earlier run (of today) go on the chain before the new ones.
    const FileEnd end = endOf(fd);
    previous_ = end.lastDigest;
    fd_ = fd;
    day_ = day;
    path_ = path;
    // A line cut by a crash is ended here, so that the next line stands on a line of its own.
    if (!end.closedByLineEnd) {
        const int error = writeAll(fd_, QByteArray(1, '\n')) ? syncFile() : errno;
        if (error != 0) {
            closeFile();
            return QStringLiteral("%1: %2").arg(path, systemReason(error));
        }
    }
    // Said before anything else of this run: the line was cut by a crash, not put in since.
    if (end.cutDigest) {
        const QDateTime now = this->now();
        return writeLine(now, RecordEvents::kCutLine,
                         RecordFields().text(QStringLiteral("sha256"), QString::fromLatin1(end.cutDigest->toHex())),
                         true);
    }
    return std::nullopt;
}

int Journal::syncFile() const
{
    if (sync_)
        return sync_(fd_, path_);
    return ::fsync(fd_) == 0 ? 0 : errno;
}

std::optional<QString> Journal::head() const
{
    if (previous_.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(previous_.toHex());
}

std::optional<QString> Journal::sync()
{
    if (!unsynced_ || fd_ < 0)
        return std::nullopt;
    unsynced_ = false;
    if (const int error = syncFile(); error != 0) {
        const QString failure = QStringLiteral("%1: %2").arg(openPath(), systemReason(error));
        closeFile();
        return failure;
    }
    return std::nullopt;
}

std::optional<QString> Journal::append(const QString &event, const RecordFields &fields, Durability durability)
{
    const QDateTime now = this->now();
    if (fd_ < 0 || now >= dayEndsUtc_) {
        const QDate today = now.toLocalTime().date();
        if (fd_ < 0 || today != day_) {
            // The lines of the day before reach the disk before its file is let go.
            std::optional<QString> failure = sync();
            if (!failure)
                failure = openFor(today);
            if (failure)
                return failure;
        }
        dayEndsUtc_ = QDateTime(day_.addDays(1), QTime(0, 0)).toUTC();
    }
    return writeLine(now, event, fields, durability == Durability::Synced);
}

std::optional<QString> Journal::writeLine(const QDateTime &utc, const QString &event, const RecordFields &fields,
                                          bool synced)
{
    QByteArray bytes = JournalLines::makeLine(utc, event, fields, previous_);
    bytes.append('\n');
    // One write for the whole line: a kill mid-way leaves at most this line cut.
    int error = writeAll(fd_, bytes) ? 0 : errno;
    if (error == 0 && synced)
        error = syncFile();
    if (error != 0) {
        const QString failure = QStringLiteral("%1: %2").arg(openPath(), systemReason(error));
        closeFile();
        return failure;
    }
    previous_ = RecordHash::sha256(QByteArrayView(bytes).chopped(1));
    // A synced line takes every deferred one before it to the disk too.
    unsynced_ = !synced;
    emit appended(openPath());
    return std::nullopt;
}
