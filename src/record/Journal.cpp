#include "record/Journal.h"

#include "record/JournalLines.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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

QString Journal::todaysPath() const
{
    const QDate today = clock_ ? clock_().toLocalTime().date() : QDate::currentDate();
    return QDir(folder_).filePath(fileNameFor(today));
}

QString Journal::openPath() const
{
    return QDir(folder_).filePath(fileNameFor(day_));
}

void Journal::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    day_ = {};
}

std::optional<QString> Journal::openFor(const QDate &day)
{
    closeFile();
    if (folder_.isEmpty())
        return QStringLiteral("this system names no data folder for programs");
    if (!QDir().mkpath(folder_))
        return QStringLiteral("the folder %1 cannot be made").arg(folder_);
    const QString path = QDir(folder_).filePath(fileNameFor(day));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(path, systemReason(errno));

    // Lines written by an earlier run (of today) go on the chain before the new ones.
    QFile existing;
    QByteArray content;
    if (existing.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        content = existing.readAll();
    const JournalLines::Chain chain = JournalLines::chainEnd(content);
    previous_ = chain.lastWholeLineDigest;
    // A line cut by a crash is ended here, so that the next line stands on a line of its own.
    if (!content.isEmpty() && !content.endsWith('\n') && (!writeAll(fd, QByteArray(1, '\n')) || ::fsync(fd) != 0)) {
        const int error = errno;
        ::close(fd);
        return QStringLiteral("%1: %2").arg(path, systemReason(error));
    }
    fd_ = fd;
    day_ = day;
    return std::nullopt;
}

std::optional<QString> Journal::sync()
{
    if (!unsynced_ || fd_ < 0)
        return std::nullopt;
    unsynced_ = false;
    if (::fsync(fd_) != 0) {
        const QString failure = QStringLiteral("%1: %2").arg(openPath(), systemReason(errno));
        closeFile();
        return failure;
    }
    return std::nullopt;
}

std::optional<QString> Journal::append(const QString &event, const RecordFields &fields, Durability durability)
{
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTimeUtc();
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
    const QByteArray line = JournalLines::makeLine(now, event, fields, previous_);
    QByteArray bytes = line;
    bytes.append('\n');
    // One write for the whole line: a kill mid-way leaves at most this line cut.
    const bool synced = durability == Durability::Synced;
    if (!writeAll(fd_, bytes) || (synced && ::fsync(fd_) != 0)) {
        const QString failure = QStringLiteral("%1: %2").arg(openPath(), systemReason(errno));
        closeFile();
        return failure;
    }
    previous_ = QCryptographicHash::hash(line, QCryptographicHash::Sha256);
    unsynced_ = !synced;
    emit appended(openPath());
    return std::nullopt;
}
