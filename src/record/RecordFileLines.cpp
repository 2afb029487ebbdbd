#include "record/RecordFileLines.h"

#include "record/RegularFile.h"

#include <QByteArrayView>

namespace RecordFileLines {

namespace {
constexpr qint64 kReadBytes = 1024 * 1024;
} // namespace

std::optional<SafeFile::Failure> forEach(const RegularFile &file, qint64 maxLineBytes, const Line &line,
                                         const Overlong &overlong)
{
    QByteArray chunk;
    QByteArray partial;
    qint64 tooLong = -1; // the length so far of a line too long to keep, while passing over it
    for (;;) {
        if (std::optional<SafeFile::Failure> failure = file.readNext(kReadBytes, chunk))
            return failure;
        if (chunk.isEmpty())
            break;
        QByteArrayView rest(chunk);
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf('\n');
            const QByteArrayView piece = end < 0 ? rest : rest.first(end);
            if (tooLong >= 0) {
                tooLong += piece.size();
            } else if (end >= 0 && partial.isEmpty() && piece.size() <= maxLineBytes) {
                // A whole line within what was read goes out as it lies there, uncopied.
                line(QByteArray::fromRawData(piece.data(), piece.size()));
                rest = rest.sliced(end + 1);
                continue;
            } else if (partial.size() + piece.size() > maxLineBytes) {
                tooLong = partial.size() + piece.size();
                partial.clear();
                partial.squeeze();
            } else {
                partial.append(piece);
            }
            if (end < 0)
                break;
            if (tooLong >= 0)
                overlong(tooLong);
            else
                line(partial);
            tooLong = -1;
            partial.truncate(0); // its room kept for the next line cut by a read
            rest = rest.sliced(end + 1);
        }
    }
    if (tooLong >= 0)
        overlong(tooLong);
    else if (!partial.isEmpty())
        line(partial);
    return std::nullopt;
}

} // namespace RecordFileLines
