/*
 * Takes received IRC lines apart and puts together the lines to send. Parsing walks a line once
 * from front to back (tags, prefix, command, parameters) and leaves tag values escaped and the
 * prefix whole; tag() and nick() cut those further only when asked. Formatting goes the other way
 * and drops the bytes that would split a line. No state is kept between calls.
 */
#include "network/IrcMessage.h"

QByteArray IrcMessage::nick() const
{
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (prefix.at(i) == '!' || prefix.at(i) == '@')
            return prefix.left(i);
    }
    return prefix;
}

std::optional<QByteArray> IrcMessage::tag(const QByteArray &key) const
{
    for (const QByteArray &item : tags.split(';')) {
        const qsizetype equals = item.indexOf('=');
        if ((equals < 0 ? item : item.left(equals)) != key)
            continue;
        QByteArray value;
        const QByteArray raw = equals < 0 ? QByteArray() : item.mid(equals + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A backslash and the byte after it stand for one byte: "a\:b" gives "a;b", and an
            // escape not listed gives the byte itself. A backslash that ends the value escapes
            // nothing and is dropped; testing for it here keeps the read of the next byte inside
            // the array.
            if (raw.at(i) != '\\' || i + 1 == raw.size()) {
                value += raw.at(i) == '\\' ? QByteArray() : QByteArray(1, raw.at(i));
                continue;
            }
            const char next = raw.at(++i);
            value += next == ':' ? ';' : next == 's' ? ' ' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        }
        return value;
    }
    return std::nullopt;
}

IrcMessage IrcMessage::parse(QByteArray line)
{
    IrcMessage message;
    while (line.endsWith('\r') || line.endsWith('\n'))
        line.chop(1);
    qsizetype at = 0;
    // Gives the next word and leaves at on the blank behind it, or at the end of the line, where
    // further calls give an empty array.
    const auto word = [&]() {
        while (at < line.size() && line.at(at) == ' ')
            ++at;
        const qsizetype end = line.indexOf(' ', at);
        const QByteArray result = line.mid(at, end < 0 ? -1 : end - at);
        at = end < 0 ? line.size() : end;
        return result;
    };
    if (line.startsWith('@'))
        message.tags = word().mid(1);
    while (at < line.size() && line.at(at) == ' ')
        ++at;
    if (at < line.size() && line.at(at) == ':') {
        ++at;
        message.prefix = word();
    }
    message.command = word().toUpper();
    while (true) {
        while (at < line.size() && line.at(at) == ' ')
            ++at;
        if (at >= line.size())
            break;
        // From the colon on, blanks no longer part parameters: "#room :hi there" gives "#room" and
        // "hi there".
        if (line.at(at) == ':') {
            message.params.append(line.mid(at + 1));
            break;
        }
        message.params.append(word());
    }
    return message;
}

QByteArray IrcMessage::format(const QByteArray &command, const QByteArrayList &params)
{
    QByteArray line = command;
    for (qsizetype i = 0; i < params.size(); ++i) {
        line += ' ';
        // Without the colon a blank would start a new parameter, so those before the last must
        // hold none.
        if (i == params.size() - 1)
            line += ':';
        QByteArray param = params.at(i);
        param.replace('\r', QByteArrayView());
        param.replace('\n', QByteArrayView());
        // The length is given because a bare "\0" would count as empty.
        param.replace(QByteArrayView("\0", 1), QByteArrayView());
        line += param;
    }
    line += "\r\n";
    return line;
}

QByteArray ircFold(const QByteArray &name)
{
    QByteArray folded = name.toLower();
    for (char &c : folded) {
        switch (c) {
        case '[': c = '{'; break;
        case ']': c = '}'; break;
        case '\\': c = '|'; break;
        case '~': c = '^'; break;
        default: break;
        }
    }
    return folded;
}
