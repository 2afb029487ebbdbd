/*
 * Reads the fields of one record line through a single interface over two sources: the node tree
 * of a strict parse, or Qt's JSON values when there is no tree. In Value and Object a set tree_
 * chooses the source, and what is taken from a tree carries the same pointer on. A member not
 * found is node -1 in a tree and Undefined in JSON. Names likewise holds either views into the
 * line's bytes or text of its own, so the tree and those bytes must outlive the values, objects
 * and views taken from them.
 */
#include "record/RecordValue.h"

#include "record/RecordHash.h"

#include <QJsonArray>

#include <algorithm>
#include <charconv>

namespace RecordValue {

namespace {

using StrictJson::Kind;
using StrictJson::Node;

// Whether well-formed UTF-8 is this text. Names and member names are nearly always ASCII,
// compared here without making a string of them.
bool sameText(QByteArrayView utf8, QStringView text)
{
    // UTF-8 takes at least one byte for each UTF-16 unit, and ASCII exactly one.
    if (utf8.size() < text.size())
        return false;
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    // At equal length only ASCII can match, so the loop settles nearly all cases: "Ann" against
    // "Ann" ends with i at 3 and is true. A byte past ASCII stops the loop and leaves the answer
    // to the decoder below.
    if (utf8.size() == text.size()) {
        qsizetype i = 0;
        for (; i < utf8.size() && isAscii(utf8[i]); ++i) {
            if (text[i].unicode() != static_cast<unsigned char>(utf8[i]))
                return false;
        }
        if (i == utf8.size())
            return true;
    } else if (std::all_of(utf8.begin(), utf8.end(), isAscii)) {
        // More bytes than UTF-16 units, yet all ASCII, means a longer text. For "é", two bytes
        // against one unit, the decoder has to compare.
        return false;
    }
    return QString::fromUtf8(utf8) == text;
}

QByteArrayView bytesOf(const StrictJson::Tree &tree, const Node &node)
{
    return tree.bytes.sliced(node.begin, node.size);
}

// A string node's text is its bytes when it has no escape.
bool isText(const StrictJson::Tree &tree, int node, QStringView text)
{
    const Node &n = tree.nodes[static_cast<std::size_t>(node)];
    return n.escaped ? StrictJson::text(tree, node) == text : sameText(bytesOf(tree, n), text);
}

} // namespace

Names Names::ofBytes(QList<QByteArrayView> names)
{
    Names out;
    out.bytes_ = std::move(names);
    return out;
}

Names Names::ofText(QStringList names)
{
    Names out;
    out.plain_ = false;
    out.text_ = std::move(names);
    return out;
}

QString Names::at(qsizetype i) const
{
    return plain_ ? QString::fromUtf8(bytes_.at(i)) : text_.at(i);
}

bool Names::isAt(qsizetype i, const QString &name) const
{
    return plain_ ? sameText(bytes_.at(i), name) : text_.at(i) == name;
}

bool Names::sameAs(const QStringList &names) const
{
    if (!plain_)
        return text_ == names;
    if (bytes_.size() != names.size())
        return false;
    for (qsizetype i = 0; i < bytes_.size(); ++i) {
        if (!sameText(bytes_.at(i), names.at(i)))
            return false;
    }
    return true;
}

QStringList Names::toStringList() const
{
    if (!plain_)
        return text_;
    QStringList out;
    out.reserve(bytes_.size());
    for (const QByteArrayView name : bytes_)
        out << QString::fromUtf8(name);
    return out;
}

QByteArray Names::digest() const
{
    if (!plain_)
        return RecordHash::listDigest(text_);
    // The names' bytes are their UTF-8 already: each followed by its zero byte, hashed at once.
    qsizetype length = 0;
    for (const QByteArrayView name : bytes_)
        length += name.size() + 1;
    // The names "ab" and "c" give the five bytes a, b, 0, c, 0; the zero after each keeps them
    // apart from "a" and "bc".
    QByteArray bytes;
    bytes.reserve(length);
    for (const QByteArrayView name : bytes_)
        bytes.append(name).append('\0');
    return RecordHash::sha256(bytes);
}

const Node *Value::node() const
{
    return node_ >= 0 ? &tree_->nodes[static_cast<std::size_t>(node_)] : nullptr;
}

bool Value::isUndefined() const
{
    // Node -1 marks a member that was not found; a written null has a node and so counts as
    // defined.
    return tree_ ? node_ < 0 : json_.isUndefined();
}

bool Value::isString() const
{
    if (!tree_)
        return json_.isString();
    const Node *n = node();
    return n && n->kind == Kind::String;
}

bool Value::isDouble() const
{
    if (!tree_)
        return json_.isDouble();
    const Node *n = node();
    return n && n->kind == Kind::Number;
}

bool Value::isNull() const
{
    if (!tree_)
        return json_.isNull();
    const Node *n = node();
    return n && n->kind == Kind::Null;
}

QString Value::toString() const
{
    if (!tree_)
        return json_.toString();
    return isString() ? StrictJson::text(*tree_, node_) : QString();
}

bool Value::isText(QStringView text) const
{
    if (!tree_)
        return json_.isString() && json_.toString() == text;
    return isString() && RecordValue::isText(*tree_, node_, text);
}

qint64 Value::toInteger(qint64 defaultValue) const
{
    if (!tree_)
        return json_.toInteger(defaultValue);
    if (!isDouble())
        return defaultValue;
    const Node &n = *node();
    const QByteArrayView bytes = bytesOf(*tree_, n);
    // Qt keeps a number written as an integer that fits 64 bits as that integer, and any
    // other as a double, which is an integer only when it is a whole one in range.
    if (n.integer) {
        qint64 whole = 0;
        // The whole text must be used up: 9223372036854775808 is one past the largest qint64, so
        // from_chars reports an error and the double below decides.
        const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), whole);
        if (error == std::errc() && end == bytes.data() + bytes.size())
            return whole;
    }
    // 1.0 and 1e2 come out as 1 and 100; 1.5 and values out of range give the default.
    return QJsonValue(bytes.toByteArray().toDouble()).toInteger(defaultValue);
}

Object Value::toObject() const
{
    if (!tree_)
        return Object(json_.toObject());
    const Node *n = node();
    // Anything but an object becomes an Object with no tree and empty JSON, whose lookups give
    // undefined values, so lookups can be chained without a check between them.
    return n && n->kind == Kind::Object ? Object(tree_, node_) : Object();
}

std::optional<Names> Value::names() const
{
    if (!tree_) {
        if (!json_.isArray())
            return std::nullopt;
        QStringList names;
        for (const QJsonValue &name : json_.toArray()) {
            if (!name.isString())
                return std::nullopt;
            names << name.toString();
        }
        return Names::ofText(std::move(names));
    }
    const Node *n = node();
    if (!n || n->kind != Kind::Array)
        return std::nullopt;
    QList<QByteArrayView> plain;
    plain.reserve(n->end - node_ - 1); // a node for each name, when all are names
    bool escaped = false;
    // A child's end is the index just past its last descendant, which is the next sibling. An
    // empty array skips the loop and gives an empty Names, not nullopt.
    for (int child = node_ + 1; child < n->end; child = tree_->nodes[static_cast<std::size_t>(child)].end) {
        const Node &name = tree_->nodes[static_cast<std::size_t>(child)];
        if (name.kind != Kind::String)
            return std::nullopt;
        escaped = escaped || name.escaped;
        plain.append(bytesOf(*tree_, name));
    }
    if (!escaped)
        return Names::ofBytes(std::move(plain));
    // One escaped name turns the whole list to text, because its raw bytes still hold the
    // backslashes.
    QStringList names;
    names.reserve(plain.size());
    for (int child = node_ + 1; child < n->end; child = tree_->nodes[static_cast<std::size_t>(child)].end)
        names << StrictJson::text(*tree_, child);
    return Names::ofText(std::move(names));
}

Value Object::value(QStringView name) const
{
    if (!tree_)
        return Value(json_.value(name));
    const Node &object = tree_->nodes[static_cast<std::size_t>(node_)];
    // A name followed by its value, member after member; a line read strictly has each name once.
    for (int member = node_ + 1; member < object.end;) {
        const int valueNode = member + 1;
        if (isText(*tree_, member, name))
            return Value(tree_, valueNode);
        // In {"a":[1,2],"b":3} the nodes are the object 0, a 1, the array 2, its numbers 3 and 4,
        // b 5 and its value 6: from member 1 the array's end, 5, leads straight to b.
        member = tree_->nodes[static_cast<std::size_t>(valueNode)].end;
    }
    return Value(tree_, -1);
}

bool Object::contains(QStringView name) const
{
    return !value(name).isUndefined();
}

bool Record::writtenAsInteger(QStringView member) const
{
    if (!tree_)
        return integers_.contains(member.toString());
    // Only names of the outermost object stand in this list, and the spelling decides: 5 counts as
    // an integer, 5.0 and 5e0 do not.
    for (const int name : tree_->integerMembers) {
        if (isText(*tree_, name, member))
            return true;
    }
    return false;
}

} // namespace RecordValue
