#include "record/StrictJson.h"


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

class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    Shape read()
    {
        Shape shape;
        skipBlanks();
        if (peek() != '{') {
            shape.problem = QStringLiteral("not a JSON object");
            return shape;
        }
        if (!object(0, &shape.integers)) {
            shape.problem = problem_;
            return shape;
        }
        skipBlanks();
        if (at_ != bytes_.size())
            shape.problem = QStringLiteral("more than one JSON value");
        return shape;
    }

private:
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

    // `integers`: where the members of the outermost object note their integer values.
    bool object(int depth, QSet<QString> *integers)
    {
        if (depth >= kMaxDepth)
            return fail(QStringLiteral("nested too deep"));
        ++at_; // {
        QSet<QString> names;
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            skipBlanks();
            QString name;
            if (peek() != '"' || !string(&name))
                return fail(QStringLiteral("not well-formed JSON"));
            if (names.contains(name))
                return fail(QStringLiteral("the member \"%1\" is written twice").arg(name));
            names.insert(name);
            if (!expect(':'))
                return false;
            bool integer = false;
            if (!value(depth + 1, &integer))
                return false;
            if (integers && integer)
                integers->insert(name);
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            return expect('}');
        }
    }

    bool array(int depth)
    {
        if (depth >= kMaxDepth)
            return fail(QStringLiteral("nested too deep"));
        ++at_; // [
        skipBlanks();
        if (peek() == ']') {
            ++at_;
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
            return expect(']');
        }
    }

    bool value(int depth, bool *integer)
    {
        skipBlanks();
        switch (peek()) {
        case '{': return object(depth, nullptr);
        case '[': return array(depth);
        case '"': return string(nullptr) || fail(QStringLiteral("not well-formed JSON"));
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number(integer);
        }
    }

    bool word(const char *text)
    {
        const QByteArrayView expected(text);
        if (bytes_.sliced(at_).startsWith(expected)) {
            at_ += expected.size();
            return true;
        }
        return fail(QStringLiteral("not well-formed JSON"));
    }

    bool number(bool *integer)
    {
        const qsizetype start = at_;
        if (peek() == '-')
            ++at_;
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
        return true;
    }

    // A string between double quotes; its text in `out` when asked for. Checks the escapes
    // and that no control character stands in it unescaped; the bytes' UTF-8 is checked once
    // for the whole line.
    bool string(QString *out)
    {
        ++at_; // "
        const qsizetype start = at_;
        bool escaped = false;
        while (!atEnd()) {
            const char c = bytes_[at_];
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\') {
                escaped = true;
                ++at_;
                const char e = peek();
                if (e == 'u') {
                    if (at_ + 4 >= bytes_.size())
                        return false;
                    for (int i = 1; i <= 4; ++i) {
                        if (hexValue(bytes_[at_ + i]) < 0)
                            return false;
                    }
                    at_ += 5;
                    continue;
                }
                if (QByteArrayView("\"\\/bfnrt").indexOf(e) < 0 || atEnd())
                    return false;
            }
            ++at_;
        }
        if (atEnd())
            return false;
        const QByteArrayView raw = bytes_.sliced(start, at_ - start);
        ++at_; // "
        if (out)
            *out = escaped ? unescaped(raw) : QString::fromUtf8(raw);
        return true;
    }

    // The text of a string's inside whose escapes were found well-formed.
    static QString unescaped(QByteArrayView raw)
    {
        QByteArray plain;
        QString text;
        const auto flush = [&] {
            text += QString::fromUtf8(plain);
            plain.clear();
        };
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                plain.append(raw[i]);
                continue;
            }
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

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    QString problem_;
};

// Well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing past U+10FFFF.
bool isUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = at + bytes.size();
    while (at < end) {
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
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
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

Shape shapeOf(QByteArrayView bytes)
{
    if (!isUtf8(bytes))
        return {QStringLiteral("not UTF-8"), {}};
    return Reader(bytes).read();
}

} // namespace StrictJson
