#include "files/SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace SafeFile {

QString Failure::describe() const
{
    return path + QStringLiteral(": ") + reason;
}

std::optional<Failure> write(const QString &path, const QByteArray &bytes, Readers readers)
{
    // QSaveFile writes beside the target and renames over it on commit; a failed write or
    // commit removes its own temporary file and leaves the target untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{path, file.errorString()};
    // Set on the temporary file while it is still empty, and kept by the rename.
    if (readers == Readers::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{path, reason};
    }
    // The last of the bytes may wait in the file's buffer. commit() flushes that buffer
    // without noticing when the flush fails, and would put a cut-off file in the old one's
    // place, so the flush is done and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{path, reason};
    }
    if (!file.commit())
        return Failure{path, file.errorString()};
    return std::nullopt;
}

Contents read(const QString &path, qint64 maxBytes)
{
    // Opened without blocking and looked at through the open descriptor, so what is read is
    // what was looked at, even when the name is swapped for a FIFO in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, Failure{path, QString::fromLocal8Bit(std::strerror(errno))}};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, Failure{path, file.errorString()}};
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0)
        return {{}, Failure{path, QString::fromLocal8Bit(std::strerror(errno))}};
    if (!S_ISREG(status.st_mode))
        return {{}, Failure{path, QStringLiteral("This is not a regular file.")}};
    const QString tooLarge = QStringLiteral("The file is larger than %1 bytes, far larger than any file of Brimlow's.")
                                 .arg(maxBytes);
    if (status.st_size > maxBytes)
        return {{}, Failure{path, tooLarge}};
    // One byte more than the bound is asked for, so a file that grew since it was looked at
    // is still refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, Failure{path, file.errorString()}};
    if (bytes.size() > maxBytes)
        return {{}, Failure{path, tooLarge}};
    return {std::move(bytes), std::nullopt};
}

} // namespace SafeFile
