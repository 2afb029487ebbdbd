/*
 * Holds the bytes of a set of files in memory and feeds their lines, in file order, to one check
 * stream, a timed step at a time. A call to start comes first, then step until it returns true;
 * resume lets step go on after the last file has grown. Each step reads ahead and then feeds from
 * checkedTo, so the bytes past that mark are those not yet fed as lines. Rows and reports come
 * from the same kept bytes, and take in the last file's unfinished line only once done_ is set.
 */
#include "record/RecordLoader.h"

#include <QFileInfo>

namespace {

// A step reads at most this much: a few milliseconds of the disk or the page cache.
constexpr qint64 kReadBytes = 4 * 1024 * 1024;
// The clock is looked at after this many lines, not after each.
constexpr int kLinesBetweenLooks = 64;

} // namespace

void RecordLoader::start(const QStringList &paths)
{
    files_.clear();
    files_.resize(static_cast<std::size_t>(paths.size()));
    QStringList names;
    failure_.reset();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        File &file = files_[static_cast<std::size_t>(i)];
        file.path = paths.at(i);
        file.name = QFileInfo(file.path).fileName();
        names << file.name;
        // After the first failure nothing more is opened, but the names are still gathered, so
        // that the stream is made with all of them.
        if (failure_)
            continue;
        if (const std::optional<SafeFile::Failure> failure = RegularFile::open(file.path, file.file))
            failure_ = failure->describe();
    }
    stream_ = std::make_unique<JournalCheck::Stream>(names);
    current_ = 0;
    done_ = files_.empty() || failure_.has_value();
    if (!done_)
        stream_->beginFile();
}

bool RecordLoader::resume(const QStringList &paths)
{
    if (failure_ || !stream_)
        return false;
    QStringList known;
    for (const File &file : files_)
        known << file.path;
    if (known != paths)
        return false;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const qint64 size = files_[i].file.size();
        const qint64 read = files_[i].bytes.size();
        // Only the last file grows; any other change is a record rewritten, to be read anew.
        if (size < read || (i + 1 < files_.size() && size != read))
            return false;
    }
    // Only done_ changes: current_, checkedTo and the stream stay as they were, so the next step
    // reads on after the bytes already held.
    done_ = false;
    return true;
}

// Adds the next part of the file after the bytes already held, whose count is the offset to read
// from. False means nothing was added: the end was reached, or failure_ was set, which step tells
// apart by looking at failure_.
bool RecordLoader::readSome(File &file)
{
    const qint64 size = file.file.size();
    if (size > kMaxFileBytes) {
        failure_ = QStringLiteral("%1: %2 bytes, more than a record Brimlow writes (%3 at most)")
                       .arg(file.path)
                       .arg(size)
                       .arg(kMaxFileBytes);
        return false;
    }
    const qint64 from = file.bytes.size();
    if (size <= from)
        return false;
    if (const std::optional<SafeFile::Failure> failure = file.file.readAt(from, std::min(kReadBytes, size - from), file.bytes)) {
        failure_ = failure->describe();
        return false;
    }
    return file.bytes.size() > from;
}

void RecordLoader::feedLines(File &file, std::chrono::steady_clock::time_point until)
{
    int sinceLook = 0;
    for (;;) {
        const qsizetype end = file.bytes.indexOf('\n', file.checkedTo);
        if (end < 0)
            return;
        const qint64 length = end - file.checkedTo;
        // Noted for an overlong line too, so that row numbers still match the lines of the file.
        file.starts.push_back(file.checkedTo);
        if (length > JournalCheck::kMaxLineBytes)
            stream_->overlongLine(length);
        else
            // The check keeps nothing of a line's bytes: it reads them where they lie.
            stream_->line(QByteArray::fromRawData(file.bytes.constData() + file.checkedTo, length));
        file.checkedTo = end + 1;
        if (++sinceLook == kLinesBetweenLooks) {
            sinceLook = 0;
            if (std::chrono::steady_clock::now() >= until)
                return;
        }
    }
}

// The time is looked at only after work is done, so even a budget of zero reads one part and feeds
// some lines, and repeated calls always get on.
bool RecordLoader::step(std::chrono::milliseconds budget)
{
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!done_) {
        File &file = files_[current_];
        const bool more = readSome(file);
        if (failure_) {
            done_ = true;
            break;
        }
        feedLines(file, until);
        // feedLines may have stopped for lack of time with whole lines left, so the end of the
        // file's bytes alone is not enough to leave it.
        const bool allFed = file.bytes.indexOf('\n', file.checkedTo) < 0;
        if (!more && allFed) {
            // The last file gets no endFile, and its unclosed tail is not fed: more may be
            // appended to it, and a resumed step then finds the line whole.
            if (current_ + 1 == files_.size()) {
                done_ = true;
                break;
            }
            // A file before the last is whole: what follows its last line end is its last line.
            if (file.checkedTo < file.bytes.size()) {
                file.starts.push_back(file.checkedTo);
                stream_->line(file.bytes.mid(file.checkedTo));
                file.checkedTo = file.bytes.size();
            }
            stream_->endFile();
            ++current_;
            stream_->beginFile();
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    return done_;
}

QByteArray RecordLoader::lastLine() const
{
    // Before the end is reached, the bytes after checkedTo may hold whole lines still waiting to
    // be fed, not one unfinished line.
    if (!done_ || files_.empty() || current_ + 1 != files_.size())
        return {};
    const File &last = files_.back();
    return last.bytes.mid(last.checkedTo);
}

JournalCheck::Report RecordLoader::report(JournalCheck::LastSeal lastSeal) const
{
    if (!stream_)
        return {};
    return stream_->snapshot(lastSeal, lastLine());
}

qsizetype RecordLoader::rows() const
{
    qsizetype count = 0;
    for (const File &file : files_)
        count += static_cast<qsizetype>(file.starts.size());
    return count + (lastLine().isEmpty() ? 0 : 1);
}

RecordLoader::Row RecordLoader::row(qsizetype at) const
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const File &file = files_[i];
        const auto lines = static_cast<qsizetype>(file.starts.size());
        const bool withLast = i + 1 == files_.size() && !lastLine().isEmpty();
        if (at < lines || (withLast && at == lines)) {
            const qint64 start = at < lines ? file.starts[static_cast<std::size_t>(at)] : file.checkedTo;
            qint64 end = file.bytes.indexOf('\n', start);
            if (end < 0 || at == lines)
                end = file.bytes.size();
            // The view points into the kept bytes, so it holds only until a later step adds to
            // them or start clears them.
            return {static_cast<int>(i), static_cast<int>(at + 1),
                    QByteArrayView(file.bytes.constData() + start, end - start)};
        }
        at -= lines;
    }
    return {};
}

QStringList RecordLoader::names() const
{
    QStringList names;
    for (const File &file : files_)
        names << file.name;
    return names;
}

QByteArrayView RecordLoader::bytesOf(int file) const
{
    if (file < 0 || static_cast<std::size_t>(file) >= files_.size())
        return {};
    return files_[static_cast<std::size_t>(file)].bytes;
}
