#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// What a record line must be before its fields are believed: exactly one JSON object (RFC 8259,
// UTF-8), no member name twice in any object. A reader that keeps the first of two `winner`s
// and one that keeps the last would otherwise see two different draws in the same line.
namespace StrictJson {

struct Shape
{
    // Why the bytes are not one well-formed JSON object; nothing when they are.
    std::optional<QString> problem;
    // The object's own members whose value is written as a JSON integer: digits only, no
    // fraction, no exponent.
    QSet<QString> integers;
};

Shape shapeOf(QByteArrayView bytes);

enum class Kind : unsigned char { Object, Array, String, Number, True, False, Null };

// One value of the line, in the order the line writes them: an object's members are its name
// (a string) followed by its value. `end` is the node after the value and all it holds.
struct Node
{
    Kind kind = Kind::Null;
    // A string written with a backslash in it, whose text is not its bytes; a number written
    // as a JSON integer.
    bool escaped = false;
    bool integer = false;
    int end = 0;
    qsizetype begin = 0; // within the line: a string's inside, without its quotes
    qsizetype size = 0;
};

// The line's values as they were read, found in the same pass that finds whether the line is
// well-formed: the checker reads its fields from here rather than reading the line again.
// Kept from line to line, so that its room is reused.
struct Tree
{
    QByteArrayView bytes;
    std::vector<Node> nodes;
    // Why the bytes are not one well-formed JSON object; nothing when they are. The nodes are
    // then those read before the fault, and not to be believed.
    std::optional<QString> problem;
    // A number that a double cannot hold: a reader that keeps numbers as doubles (Qt's) does
    // not take such a line at all.
    bool numberOutOfRange = false;
    // The outermost object's members whose values are JSON integers, by the node of their
    // name, as far as the line was read.
    std::vector<int> integerMembers;
};

void parse(QByteArrayView bytes, Tree &tree);

// A string node's text, its escapes read.
QString text(const Tree &tree, int node);

} // namespace StrictJson
