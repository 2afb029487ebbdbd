#include "room/LogSegments.h"

#include "files/ReadAt.h"

#include <algorithm>
#include <cstring>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");
// Every line carries its own break, so what ends the log is the empty line and the NUL; a log
// without lines still has the line break of its (missing) last line.
const QByteArray kEnd("\r\n\0", 3);
const QByteArray kEmptyLog("\r\n\r\n\0", 5);

// A sealed file's bytes, all of them, into `out`.
bool readWhole(const SealedMemory &file, char *out)
{
    return readAt(file.fd(), out, file.size(), 0) == file.size();
}

} // namespace

LogSegments::LogSegments(qsizetype segmentBytes) : segmentBytes_(std::max<qsizetype>(1, segmentBytes))
{
    open_.reserve(segmentBytes_);
}

void LogSegments::restart(qsizetype segmentBytes, const QByteArrayList &lines)
{
    segmentBytes_ = std::max<qsizetype>(1, segmentBytes);
    clear();
    for (const QByteArray &line : lines)
        append(line);
}

void LogSegments::append(QByteArrayView line)
{
    tail_.reset();
    empty_ = false;
    for (const QByteArrayView piece : {line, QByteArrayView(kLineBreak)}) {
        QByteArrayView rest = piece;
        while (!rest.isEmpty()) {
            const qsizetype room = sealingFailed_ ? rest.size() : segmentBytes_ - open_.size();
            const qsizetype taken = std::min(room, rest.size());
            open_.append(rest.first(taken));
            rest = rest.sliced(taken);
            if (!sealingFailed_ && open_.size() == segmentBytes_)
                sealFullSegment();
        }
    }
}

void LogSegments::clear()
{
    sealed_.clear();
    open_ = QByteArray();
    open_.reserve(segmentBytes_);
    empty_ = true;
    sealingFailed_ = false;
    tail_.reset();
}

void LogSegments::sealFullSegment()
{
    auto segment = SealedMemory::make(open_.size(), [this](char *out) {
        std::memcpy(out, open_.constData(), size_t(open_.size()));
    });
    if (!segment) {
        sealingFailed_ = true;
        return;
    }
    sealed_.append(std::move(segment));
    // Kept at its size: the next file is filled in the same buffer.
    open_.truncate(0);
    joinEqualSegments();
}

void LogSegments::joinEqualSegments()
{
    while (sealed_.size() >= 2) {
        const SealedMemory &older = *sealed_.at(sealed_.size() - 2);
        const SealedMemory &newer = *sealed_.last();
        // The open rest needs a file of its own in every answer.
        const bool tooMany = sealed_.size() >= kMostFilesPerAnswer;
        if (older.size() != newer.size() && !tooMany)
            return;
        bool whole = true;
        auto joined = SealedMemory::make(older.size() + newer.size(), [&](char *out) {
            whole = readWhole(older, out) && readWhole(newer, out + older.size());
        });
        // Not joined, the two stay as they are: still the log's bytes, in one file more.
        if (!joined || !whole)
            return;
        sealed_.removeLast();
        sealed_.last() = std::move(joined);
    }
}

std::optional<LogSegments::Segments> LogSegments::delivery() const
{
    // More files than the bus carries would cost the chat client its place on the bus.
    if (sealed_.size() >= kMostFilesPerAnswer)
        return std::nullopt;
    if (!tail_) {
        const QByteArray &end = empty_ ? kEmptyLog : kEnd;
        tail_ = SealedMemory::make(open_.size() + end.size(), [this, &end](char *out) {
            std::memcpy(out, open_.constData(), size_t(open_.size()));
            std::memcpy(out + open_.size(), end.constData(), size_t(end.size()));
        });
        if (!tail_)
            return std::nullopt;
    }
    Segments all = sealed_;
    all.append(tail_);
    return all;
}
