/*
 * Checks one line for strict JSON in a single pass and lays it out as a flat list of nodes that
 * point back into its bytes. parse() resets the tree, checks the UTF-8 of the whole line, then
 * runs Reader, which descends by recursion and appends nodes in reading order: a container before
 * its contents, a member's name before its value. A node's end is the index past its last
 * descendant, so a walker can skip a subtree in one step. The tree only views the line, so the
 * caller must keep the bytes alive while nodes are read or turned into text.
 */
#include "record/StrictJson.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <cstring>

namespace StrictJson {

namespace {

// Record lines nest three deep; a line nested far deeper is no record, and must not take the
// reader's stack with it.
constexpr int kMaxDepth = 32;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes that end a run of plain text in a string: its closing quote, an escape, or a
// control character, which JSON does not allow unescaped.
constexpr std::array<bool, 256> kStringStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[static_cast<std::size_t>(c)] = true;
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}();

// The text of a string's inside whose escapes were found well-formed.
QString unescaped(QByteArrayView raw)
{
    QByteArray plain;
    QString text;
    // Bytes are gathered and decoded together because a character past ASCII takes several of
    // them.
    const auto flush = [&] {
        text += QString::fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            plain.append(raw[i]);
            continue;
        }
        // There is a byte after each backslash: string() has refused a line that ends there.
        const char e = raw[++i];
        switch (e) {
        case 'b': plain.append('\b'); break;
        case 'f': plain.append('\f'); break;
        case 'n': plain.append('\n'); break;
        case 'r': plain.append('\r'); break;
        case 't': plain.append('\t'); break;
        case 'u': {
            flush();
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k)
                unit = static_cast<char16_t>(unit * 16 + hexValue(raw[i + k]));
            text += QChar(unit);
            i += 4;
            break;
        }
        default: plain.append(e); break;
        }
    }
    flush();
    return text;
}

// Whether two member names of one object are the same text: the same bytes when neither is
// escaped, since both are well-formed UTF-8.
bool sameName(const Tree &tree, int a, int b)
{
    const Node &x = tree.nodes[static_cast<std::size_t>(a)];
    const Node &y = tree.nodes[static_cast<std::size_t>(b)];
    if (!x.escaped && !y.escaped)
        return tree.bytes.sliced(x.begin, x.size) == tree.bytes.sliced(y.begin, y.size);
    return text(tree, a) == text(tree, b);
}

// Recursive descent over the line, with at_ as the one position. The methods that read a construct
// leave at_ just past it when they return true. A false ends the reading for good and is passed up
// to read(), with what was read before the fault left in the tree.
class Reader
{
public:
    Reader(QByteArrayView bytes, Tree &tree) : bytes_(bytes), tree_(tree) {}

    void read()
    {
        skipBlanks();
        if (peek() != '{') {
            tree_.problem = QStringLiteral("not a JSON object");
            return;
        }
        if (!object(0, true)) {
            tree_.problem = problem_;
            return;
        }
        skipBlanks();
        if (at_ != bytes_.size())
            tree_.problem = QStringLiteral("more than one JSON value");
    }

private:
    // A zero byte stands for the end. A real zero byte in the line reads the same and is refused
    // as well, since no construct begins or goes on with one.
    char peek() const { return at_ < bytes_.size() ? bytes_[at_] : '\0'; }
    bool atEnd() const { return at_ >= bytes_.size(); }

    bool fail(const QString &why)
    {
        if (problem_.isEmpty())
            problem_ = why;
        return false;
    }

    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n'))
            ++at_;
    }

    bool expect(char c)
    {
        skipBlanks();
        if (peek() != c)
            return fail(QStringLiteral("not well-formed JSON"));
        ++at_;
        return true;
    }

    // Hands back an index, not a reference: nodes added for the contents may move the list in
    // memory. close() fills in end and size.
    int open(Kind kind)
    {
        Node node;
        node.kind = kind;
        node.begin = at_;
        tree_.nodes.push_back(node);
        return static_cast<int>(tree_.nodes.size()) - 1;
    }

    void close(int node)
    {
        Node &n = tree_.nodes[static_cast<std::size_t>(node)];
        // Everything added since open() is a descendant, so the present count is the index after
        // the last: for [1,2] opened as node 2, end is 5.
        n.end = static_cast<int>(tree_.nodes.size());
        n.size = at_ - n.begin;
    }

    // A name already among the object's: checked against each when there are few, as an
    // object of the record has, and through a set of their texts when there are many.
    bool repeated(int name, QVarLengthArray<int, 16> &names, QSet<QString> &many)
    {
        constexpr qsizetype kFew = 16;
        if (names.size() < kFew) {
            for (const int earlier : names) {
                if (sameName(tree_, earlier, name))
                    return true;
            }
            names.append(name);
            // The 16th name moves the check over to the set. names does not grow after that, so
            // its size sends later names down the second path.
            if (names.size() == kFew) {
                for (const int earlier : names)
                    many.insert(text(tree_, earlier));
            }
            return false;
        }
        const QString text = StrictJson::text(tree_, name);
        if (many.contains(text))
            return true;
        many.insert(text);
        return false;
    }

    // `outermost`: the members note their integer values.
    bool object(int depth, bool outermost)
    {
        // The outermost object has depth 0, so 32 levels are read and the 33rd is refused.
        if (depth >= kMaxDepth)
            return fail(QStringLiteral("nested too deep"));
        const int node = open(Kind::Object);
        ++at_; // {
        QVarLengthArray<int, 16> names;
        QSet<QString> many;
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            close(node);
            return true;
        }
        for (;;) {
            skipBlanks();
            // string() adds the name's node at this index, and adds none when it fails.
            const int name = static_cast<int>(tree_.nodes.size());
            if (peek() != '"' || !string())
                return fail(QStringLiteral("not well-formed JSON"));
            if (repeated(name, names, many))
                return fail(QStringLiteral("the member \"%1\" is written twice").arg(text(tree_, name)));
            if (!expect(':'))
                return false;
            // Of the readers behind value(), number() alone writes this flag, so it must start as
            // false for the other kinds.
            bool integer = false;
            if (!value(depth + 1, &integer))
                return false;
            // Noted only once the value is read whole, so after a fault the list still holds the
            // integer members before it.
            if (outermost && integer)
                tree_.integerMembers.push_back(name);
            skipBlanks();
            // After a comma the loop wants a name again, so a trailing comma, as in {"a":1,},
            // fails.
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (!expect('}'))
                return false;
            close(node);
            return true;
        }
    }

    bool array(int depth)
    {
        if (depth >= kMaxDepth)
            return fail(QStringLiteral("nested too deep"));
        const int node = open(Kind::Array);
        ++at_; // [
        skipBlanks();
        if (peek() == ']') {
            ++at_;
            close(node);
            return true;
        }
        for (;;) {
            bool integer = false;
            if (!value(depth + 1, &integer))
                return false;
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            if (!expect(']'))
                return false;
            close(node);
            return true;
        }
    }

    bool value(int depth, bool *integer)
    {
        skipBlanks();
        switch (peek()) {
        case '{': return object(depth, false);
        case '[': return array(depth);
        case '"': return string() || fail(QStringLiteral("not well-formed JSON"));
        case 't': return word("true", Kind::True);
        case 'f': return word("false", Kind::False);
        case 'n': return word("null", Kind::Null);
        // Any other byte goes to number(), which refuses what begins no number, such as the
        // closing bracket in [1,].
        default: return number(integer);
        }
    }

    bool word(const char *text, Kind kind)
    {
        const QByteArrayView expected(text);
        if (bytes_.sliced(at_).startsWith(expected)) {
            // Only the word itself is matched; in truex the x is refused by the caller, which
            // wants a comma or a closing bracket.
            const int node = open(kind);
            at_ += expected.size();
            close(node);
            return true;
        }
        return fail(QStringLiteral("not well-formed JSON"));
    }

    bool number(bool *integer)
    {
        const qsizetype start = at_;
        if (peek() == '-')
            ++at_;
        // A leading zero stands alone: in 01 the 1 is left over, where the caller finds no comma
        // or closing bracket.
        if (peek() == '0') {
            ++at_;
        } else if (isDigit(peek())) {
            while (isDigit(peek()))
                ++at_;
        } else {
            return fail(QStringLiteral("not well-formed JSON"));
        }
        bool whole = true;
        if (peek() == '.') {
            whole = false;
            ++at_;
            if (!isDigit(peek()))
                return fail(QStringLiteral("not well-formed JSON"));
            while (isDigit(peek()))
                ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            if (!isDigit(peek()))
                return fail(QStringLiteral("not well-formed JSON"));
            while (isDigit(peek()))
                ++at_;
        }
        *integer = whole && at_ > start;
        Node node;
        node.kind = Kind::Number;
        node.integer = *integer;
        node.begin = start;
        node.size = at_ - start;
        node.end = static_cast<int>(tree_.nodes.size()) + 1;
        tree_.nodes.push_back(node);
        // Up to 18 digits always fit a 64-bit integer; anything longer or with a fraction or
        // an exponent is read as a double, as Qt's reader would.
        constexpr qsizetype kSureDigits = 18;
        // 9223372036854775807 fits and passes; 9223372036854775808 does not, but reads as a
        // double; 1e999 is too large even for that and sets the flag. The flag is kept apart from
        // problem, and reading goes on.
        if (!*integer || node.size > kSureDigits) {
            const QByteArray text = QByteArray::fromRawData(bytes_.data() + start, node.size);
            bool fits = false;
            if (*integer)
                (void)text.toLongLong(&fits);
            if (!fits) {
                bool ok = false;
                (void)text.toDouble(&ok);
                tree_.numberOutOfRange = tree_.numberOutOfRange || !ok;
            }
        }
        return true;
    }

    // A string between double quotes, as a node of the tree. Checks the escapes and that no
    // control character stands in it unescaped; the bytes' UTF-8 is checked once for the
    // whole line.
    bool string()
    {
        ++at_; // "
        const qsizetype start = at_;
        const qsizetype size = bytes_.size();
        const char *data = bytes_.data();
        bool escaped = false;
        while (at_ < size) {
            // Indexed as unsigned, since a byte from 0x80 up may be negative as a char.
            while (at_ < size && !kStringStops[static_cast<unsigned char>(data[at_])])
                ++at_;
            if (at_ >= size)
                break;
            const char c = data[at_];
            if (c == '"')
                break;
            if (c != '\\')
                return false; // a control character
            escaped = true;
            ++at_;
            const char e = peek();
            if (e == 'u') {
                // at_ stands on the u, so the fourth digit, at at_ + 4, has to lie inside the
                // line.
                if (at_ + 4 >= size)
                    return false;
                for (int i = 1; i <= 4; ++i) {
                    if (hexValue(data[at_ + i]) < 0)
                        return false;
                }
                at_ += 5;
                continue;
            }
            if (QByteArrayView("\"\\/bfnrt").indexOf(e) < 0 || atEnd())
                return false;
            ++at_;
        }
        if (atEnd())
            return false;
        // begin and size leave out the quotes, so the bytes of an unescaped string are its text.
        Node node;
        node.kind = Kind::String;
        node.escaped = escaped;
        node.begin = start;
        node.size = at_ - start;
        node.end = static_cast<int>(tree_.nodes.size()) + 1;
        tree_.nodes.push_back(node);
        ++at_; // "
        return true;
    }

    QByteArrayView bytes_;
    Tree &tree_;
    qsizetype at_ = 0;
    QString problem_;
};

// Well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing past U+10FFFF.
bool isUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = at + bytes.size();
    while (at < end) {
        // Most of a record is ASCII: passed over a word at a time.
        std::uint64_t word = 0;
        // A set top bit marks a byte past ASCII; memcpy reads the eight bytes at whatever
        // alignment they have.
        while (end - at >= 8 && (std::memcpy(&word, at, 8), (word & 0x8080808080808080ULL) == 0))
            at += 8;
        if (at >= end)
            break;
        const unsigned char lead = *at++;
        if (lead < 0x80)
            continue;
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            // After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one
            // above 0x9F a surrogate. These bounds hold for the first continuation byte only; the
            // rest take 0x80 to 0xBF.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            // After 0xF0 a second byte below 0x90 would be overlong, and after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        for (int i = 0; i < more; ++i, ++at) {
            if (at >= end || *at < (i == 0 ? low : 0x80) || *at > (i == 0 ? high : 0xBF))
                return false;
        }
    }
    return true;
}

} // namespace

void parse(QByteArrayView bytes, Tree &tree)
{
    // Everything is reset, so one Tree can serve line after line.
    tree.bytes = bytes;
    tree.nodes.clear();
    tree.problem.reset();
    tree.numberOutOfRange = false;
    tree.integerMembers.clear();
    if (!isUtf8(bytes)) {
        tree.problem = QStringLiteral("not UTF-8");
        return;
    }
    Reader(bytes, tree).read();
}

QString text(const Tree &tree, int node)
{
    const Node &n = tree.nodes[static_cast<std::size_t>(node)];
    const QByteArrayView raw = tree.bytes.sliced(n.begin, n.size);
    return n.escaped ? unescaped(raw) : QString::fromUtf8(raw);
}

// Copies out what must outlast the local tree: the fault, if any, and the names of the integer
// members. After a fault in the JSON, the names noted before it are still given; a line that is
// not UTF-8 gives none.
Shape shapeOf(QByteArrayView bytes)
{
    Tree tree;
    parse(bytes, tree);
    Shape shape;
    shape.problem = std::move(tree.problem);
    for (const int name : tree.integerMembers)
        shape.integers.insert(text(tree, name));
    return shape;
}

} // namespace StrictJson
