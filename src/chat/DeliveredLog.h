#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A chat log handed over as a file descriptor, readable for as long as this object lives.
// A memory file sealed against writing and shrinking cannot change under a reader, so it is
// mapped read-only and read in place. Any other file might be rewritten or cut short while it
// is read (and a mapping of a file cut short faults), so it is copied once, never mapped; what
// is no regular file (a pipe could hold the window for ever) is read as nothing.
class DeliveredLog
{
public:
    // Bigger deliveries are read as nothing: a log this long is no chat log, and reading it
    // would take the program's memory.
    static constexpr qint64 kMaxBytes = qint64(1) << 30;

    // The descriptor is only borrowed: its owner closes it, this object may outlive it.
    explicit DeliveredLog(int fd);
    ~DeliveredLog();
    DeliveredLog(const DeliveredLog &) = delete;
    DeliveredLog &operator=(const DeliveredLog &) = delete;

    // False when the descriptor gave nothing to read: no regular file, too big, unreadable.
    bool readable() const { return readable_; }
    // Whether the bytes are read in place (sealed) rather than from a copy.
    bool inPlace() const { return mapped_ != nullptr; }
    QByteArrayView bytes() const;

private:
    void copyOnce(int fd, qint64 size);

    void *mapped_ = nullptr;
    qint64 mappedSize_ = 0;
    QByteArray copy_;
    bool readable_ = false;
};
