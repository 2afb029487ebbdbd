#pragma once

#include "files/SafeFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A record file opened for reading the way a file from anywhere must be: without waiting (a
// FIFO with no writer would hold the caller for ever) and only when it is a regular file.
class RegularFile
{
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // The file, or why it cannot be read (a FIFO, "not the file of a game record").
    [[nodiscard]] static std::optional<SafeFile::Failure> open(const QString &path, RegularFile &file);

    bool isOpen() const { return fd_ >= 0; }
    // Its size now; -1 when the system cannot say.
    qint64 size() const;
    // Up to `count` bytes from `offset` appended to `out`; the reason when reading failed.
    [[nodiscard]] std::optional<SafeFile::Failure> readAt(qint64 offset, qint64 count, QByteArray &out) const;
    // The next bytes, up to `count`, into `out` (replacing it); none at the end of the file.
    [[nodiscard]] std::optional<SafeFile::Failure> readNext(qint64 count, QByteArray &out) const;

private:
    int fd_ = -1;
    QString path_;
};
