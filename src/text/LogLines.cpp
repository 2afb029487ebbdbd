#include "text/LogLines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace LogLines {

namespace {

// The two characters the cuts look for, in the log's own kind of character.
template <typename View>
struct Units;
template <>
struct Units<QStringView>
{
    static constexpr QChar kCr{u'\r'};
    static constexpr QChar kLf{u'\n'};
    static constexpr QStringView kLineBreak{u"\r\n"};
};
template <>
struct Units<QByteArrayView>
{
    static constexpr char kCr = '\r';
    static constexpr char kLf = '\n';
    static constexpr QByteArrayView kLineBreak{"\r\n"};
};

// The line feed is found with the fast search for one character; the CR before it decides.
template <typename View>
qsizetype lineBreakIn(View text, qsizetype from)
{
    for (qsizetype feed = text.indexOf(Units<View>::kLf, from + 1); feed >= 0;
         feed = text.indexOf(Units<View>::kLf, feed + 1)) {
        if (text[feed - 1] == Units<View>::kCr)
            return feed - 1;
    }
    return -1;
}

template <typename View>
qsizetype lineStartOf(View text, qsizetype position)
{
    // A CR LF cannot overlap another, so the last one ending before the position is the one
    // the line cut from the start of the text ends at.
    const qsizetype lineBreak = position < 2 ? -1 : text.lastIndexOf(Units<View>::kLineBreak, position - 2);
    return lineBreak < 0 ? 0 : lineBreak + 2;
}

// Past the first CR LF at or after 20 characters on from a marker at `start`.
template <typename View>
qsizetype pastMarker(View log, qsizetype start)
{
    const qsizetype lineBreak = lineBreakIn(log, start + 20);
    return lineBreak < 0 ? log.size() : lineBreak + 2;
}

// A marker of 20 characters or more without CR or LF cannot reach the CR LF that ends its
// own line before the 20 characters are up, so every marker on that line, the last one
// included, keeps the text from the same place: the cut of the last marker that counts is
// the cut of the whole repetition, and it is found searching back from the end.
template <typename View>
bool cutByLastMarkerAlone(View marker)
{
    return marker.size() >= 20 && !marker.contains(Units<View>::kCr) && !marker.contains(Units<View>::kLf);
}

template <typename View>
qsizetype keptFromIn(View log, View marker, const LineTest &counts)
{
    // A log shorter than the marker holds none. Said first: searching back for a needle
    // longer than the text reads before the text's first byte, which faults when the log is
    // a file mapped at the start of a page.
    if (marker.isEmpty() || log.size() < marker.size())
        return 0;
    if (cutByLastMarkerAlone(marker)) {
        for (qsizetype last = log.lastIndexOf(marker); last >= 0;
             last = last == 0 ? -1 : log.lastIndexOf(marker, last - 1)) {
            if (!counts || counts(lineStartOf(log, last)))
                return pastMarker(log, last);
        }
        return 0;
    }
    // Any other marker (only tests use such) is cut as the repetition reads, marker by marker.
    // After a cut the text begins where it was cut, so that is where its first line starts.
    qsizetype from = 0;
    for (qsizetype found = log.indexOf(marker); found >= 0 && from < log.size();) {
        if (counts && !counts(std::max(from, lineStartOf(log, found)))) {
            found = log.indexOf(marker, found + 1);
            continue;
        }
        from = pastMarker(log, found);
        found = log.indexOf(marker, from);
    }
    return from;
}

// Where the first two CR LF in a row start at a position in [from, to), or -1.
qsizetype emptyLineIn(QStringView text, qsizetype from, qsizetype to)
{
    // Two CR LF in a row are four characters, so every fourth character is enough to find
    // them: one of the four is always looked at. Most characters looked at are letters.
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    const auto emptyLineAt = [&](qsizetype at) {
        return at + 3 < size && units[at] == u'\r' && units[at + 1] == u'\n' && units[at + 2] == u'\r' &&
               units[at + 3] == u'\n';
    };
    const qsizetype last = std::min(to + 3, size);
    for (qsizetype i = from + 3 - from % 4; i < last; i += 4) {
        if (units[i] != u'\r' && units[i] != u'\n')
            continue;
        for (qsizetype at = std::max(i - 3, from); at <= i && at < to; ++at) {
            if (emptyLineAt(at))
                return at;
        }
    }
    return -1;
}

} // namespace

qsizetype lineBreakFrom(QStringView text, qsizetype from)
{
    return lineBreakIn(text, from);
}

qsizetype lineBreakFrom(QByteArrayView text, qsizetype from)
{
    return lineBreakIn(text, from);
}

qsizetype lineStartAt(QStringView text, qsizetype position)
{
    return lineStartOf(text, position);
}

qsizetype firstEmptyLine(QStringView text)
{
    if (text.startsWith(u"\r\n"))
        return 0;
    const qsizetype found = emptyLineIn(text, 0, text.size());
    return found < 0 ? text.size() : found;
}

void findInWalk(QStringView text, QStringView needle, const std::function<qsizetype(qsizetype found)> &onFound)
{
    if (text.isEmpty() || text.startsWith(u"\r\n") || needle.isEmpty())
        return;
    // Every fourth character is looked at: a CR or LF may start the empty line that ends the
    // walk, and the needle's last character may end or lie inside an occurrence. That finds
    // every occurrence only when that character stands in the needle at places of all four
    // remainders; otherwise the text is searched the plain way.
    const char16_t mark = needle.back().unicode();
    std::vector<qsizetype> marks;
    std::array<bool, 4> remainders{};
    for (qsizetype at = needle.size() - 1; at >= 0; --at) {
        if (needle[at].unicode() == mark) {
            marks.push_back(at);
            remainders[static_cast<std::size_t>(at % 4)] = true;
        }
    }
    const bool sampled = mark != u'\r' && mark != u'\n' &&
                         std::all_of(remainders.begin(), remainders.end(), [](bool covered) { return covered; });
    if (!sampled) {
        const QStringView walked = text.first(firstEmptyLine(text));
        for (qsizetype found = walked.indexOf(needle); found >= 0; found = walked.indexOf(needle, onFound(found))) {
        }
        return;
    }
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    const auto emptyLineAt = [&](qsizetype at) {
        return at + 3 < size && units[at] == u'\r' && units[at + 1] == u'\n' && units[at + 2] == u'\r' &&
               units[at + 3] == u'\n';
    };
    qsizetype next = 0;
    for (qsizetype i = 3; i < size; i += 4) {
        const char16_t unit = units[i];
        if (unit == u'\r' || unit == u'\n') {
            for (qsizetype at = i - 3; at <= i; ++at) {
                if (emptyLineAt(at))
                    return;
            }
        } else if (unit == mark) {
            // The places of the mark from the last: the earliest start first.
            for (const qsizetype at : marks) {
                const qsizetype start = i - at;
                if (start >= next && start >= 0 && start + needle.size() <= size &&
                    QStringView(units + start, needle.size()) == needle) {
                    next = onFound(start);
                    break;
                }
            }
        }
    }
}

void walk(QStringView text, const std::function<void(QStringView line)> &perLine)
{
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lineBreak = lineBreakIn(text, start);
        const QStringView line = lineBreak < 0 ? text.sliced(start) : text.sliced(start, lineBreak - start);
        if (line.isEmpty())
            return;
        perLine(line);
        if (lineBreak < 0)
            return;
        start = lineBreak + 2;
    }
}

qsizetype keptFrom(QStringView log, QStringView marker, const LineTest &counts)
{
    return keptFromIn(log, marker, counts);
}

qsizetype keptFrom(QByteArrayView log, QByteArrayView marker, const LineTest &counts)
{
    return keptFromIn(log, marker, counts);
}

} // namespace LogLines
