#pragma once

#include "room/SealedMemory.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>

#include <memory>
#include <optional>

// The log's delivered bytes kept as sealed memory files of one fixed size, each sealed once it
// is full, and the open rest. A full file never changes again, so every answer hands out the
// same ones: a fetch costs the open rest, not the log. A line may begin in one file and end in
// the next; only the files read one after the other are the delivery.
//
// The session bus carries no more than 16 descriptors in one message, and drops a program that
// sends more. So two full files of the same size are joined into one new file of twice the
// size, as a binary counter carries: the files stay few (one per bit of the log's length in
// segments), each byte is copied once per doubling, at the time a line fills a segment, never
// at a fetch, and every file handed out stays as it was.
class LogSegments
{
public:
    using Segments = QList<std::shared_ptr<const SealedMemory>>;

    // Every file of one answer, the open rest's included.
    static constexpr qsizetype kMostFilesPerAnswer = 16;

    // Large enough that a day-long log is a few dozen files, small enough that the copy of the
    // open rest for every answer costs far less than the log.
    static constexpr qsizetype kDefaultSegmentBytes = qsizetype(1) << 20;

    explicit LogSegments(qsizetype segmentBytes = kDefaultSegmentBytes);

    qsizetype segmentBytes() const { return segmentBytes_; }
    // Starts again with files of this size (at least one byte), holding these lines: files
    // handed out before stay as they are for whoever holds them.
    void restart(qsizetype segmentBytes, const QByteArrayList &lines);

    // A line of the log, without its line break.
    void append(QByteArrayView line);
    // The log is empty again; the next line starts a new file.
    void clear();

    // The delivery: the full files, then one more holding the open rest and what ends the
    // log. The last one is made once for each state of the log. Nothing when the system
    // cannot make a memory file.
    std::optional<Segments> delivery() const;

private:
    void sealFullSegment();
    void joinEqualSegments();

    qsizetype segmentBytes_;
    Segments sealed_;
    QByteArray open_;
    bool empty_ = true;
    // A system that could not make a file once keeps the rest open rather than try per line.
    bool sealingFailed_ = false;
    mutable std::shared_ptr<const SealedMemory> tail_;
};
