#pragma once

#include "files/SafeFile.h"

#include <QByteArray>

#include <functional>
#include <optional>

class RegularFile;

// A record file read a part at a time and cut at its line feeds, so that reading it never
// holds the file: each line (without its line end) goes to `line`, in order, the last one too
// when no line end closes it. A line longer than `maxLineBytes` is not kept: its length goes
// to `overlong` in its place. A line's bytes may be those of the read itself: they are not
// to be kept past the call.
namespace RecordFileLines {

using Line = std::function<void(const QByteArray &bytes)>;
using Overlong = std::function<void(qint64 length)>;

// Why the file could not be read to its end; nothing when it was.
[[nodiscard]] std::optional<SafeFile::Failure> forEach(const RegularFile &file, qint64 maxLineBytes, const Line &line,
                                                       const Overlong &overlong);

} // namespace RecordFileLines
