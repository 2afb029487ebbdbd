#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <functional>

// The chat log's lines as views into the log, and where a cut past a marker keeps it from:
// work on the log's own characters (or its 8-bit bytes, which stand one for one), with no
// copy of the log or of a line.
namespace LogLines {

// Where the first CR LF at or after `from` starts, or -1.
qsizetype lineBreakFrom(QStringView text, qsizetype from);
qsizetype lineBreakFrom(QByteArrayView text, qsizetype from);
// Where the line holding `position` starts: just past the last CR LF before it, or 0.
qsizetype lineStartAt(QStringView text, qsizetype position);

// Where the first empty line of the text begins: the position of the CR LF that ends the
// line before it (a CR LF cannot overlap another, so every CR LF of the text ends a line).
// The size of the text when it has none; 0 when the text begins with CR LF.
qsizetype firstEmptyLine(QStringView text);

// Calls onFound with the position of each occurrence of the needle (which holds no CR or LF)
// in the lines of a walk, in order, up to the first empty line; onFound gives back where the
// search goes on. The text is read once, every fourth character where the needle allows.
void findInWalk(QStringView text, QStringView needle, const std::function<qsizetype(qsizetype found)> &onFound);

// Calls perLine with each line of the text, cut at CR LF, from the first line up to the
// first empty one (which ends the walk, as the end of the text does).
void walk(QStringView text, const std::function<void(QStringView line)> &perLine);

// Tells whether the line starting at a position is one whose marker counts.
using LineTest = std::function<bool(qsizetype lineStart)>;

// Where the log is kept from when every marker that counts (on a line that passes
// `counts`; every marker when there is no test) is cut past as repeating "drop through the
// first CR LF at or after 20 characters past the first marker" would: 0 when nothing is cut,
// the size of the log when nothing is kept.
qsizetype keptFrom(QStringView log, QStringView marker, const LineTest &counts = {});
qsizetype keptFrom(QByteArrayView log, QByteArrayView marker, const LineTest &counts = {});

} // namespace LogLines
