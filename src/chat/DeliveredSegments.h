#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A chat log handed over as several file descriptors that, read one after the other, hold its
// bytes, readable as one stretch of memory for as long as this object lives. Memory files
// sealed against writing and shrinking cannot change under a reader: when every file but the
// last fills whole pages, they are mapped read-only side by side into one reserved range, so
// the log is searched in place, with no copy, however many files it came in. Files that might
// change, or that do not line up with pages, are copied once into one buffer; what is no
// regular file (a pipe could hold the window for ever) makes the whole delivery nothing.
class DeliveredSegments
{
public:
    // Bigger deliveries are read as nothing: a log this long is no chat log, and reading it
    // would take the program's memory.
    static constexpr qint64 kMaxBytes = qint64(1) << 30;

    // The descriptors are only borrowed: their owner closes them, this object may outlive them.
    // Files that lie wholly within the first `lazyBytes` are mapped without being read in
    // advance: their pages are read only when a search reaches them.
    explicit DeliveredSegments(const QList<int> &fds, qint64 lazyBytes = 0);
    ~DeliveredSegments();
    DeliveredSegments(const DeliveredSegments &) = delete;
    DeliveredSegments &operator=(const DeliveredSegments &) = delete;

    // False when the descriptors gave nothing to read: no regular file, too big, unreadable.
    bool readable() const { return readable_; }
    // Whether the bytes are read in place (mapped) rather than from a copy.
    bool inPlace() const { return mapped_ != nullptr; }
    QByteArrayView bytes() const;

private:
    struct Piece
    {
        int fd;
        qint64 size;
    };
    bool mapSideBySide(const QList<Piece> &pieces, qint64 total, qint64 lazyBytes);
    bool copyOnce(const QList<Piece> &pieces, qint64 total);

    void *mapped_ = nullptr;
    size_t reserved_ = 0;
    qint64 size_ = 0;
    QByteArray copy_;
    bool readable_ = false;
};
