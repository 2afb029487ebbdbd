#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every file Brimlow writes or reads goes through here. A write replaces the old file only
// once the new one is whole on disk, so a crash or a full disk in the middle of it leaves the
// old file as it was; a read takes the whole file or nothing.
namespace SafeFile {

// Why a file could not be written or read, in the system's words, with the file it was.
struct Failure
{
    QString path;
    QString reason;

    // "<path>: <reason>", for telling the host.
    QString describe() const;
};

// The whole content of a file, or why it could not be read.
struct Contents
{
    QByteArray bytes;
    std::optional<Failure> failure;

    bool ok() const { return !failure.has_value(); }
};

// Who may read a file written: as the system's settings for new files say, or its owner only
// (for a secret), from before its first byte is written.
enum class Readers { AsUsual, OwnerOnly };

// Writes the bytes as the whole new content of the file. Nothing when it worked.
std::optional<Failure> write(const QString &path, const QByteArray &bytes, Readers readers = Readers::AsUsual);

// Reads the whole file. Only a regular file is read, and only up to the given size: a device,
// a folder or a FIFO is refused at once (a FIFO would hold the window until someone writes to
// it), and so is a file larger than the bound.
Contents read(const QString &path, qint64 maxBytes);

} // namespace SafeFile
