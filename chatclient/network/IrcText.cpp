/*
 * Converts texts between the bus and the network and cuts long ones into pieces. Incoming bytes
 * lose their formatting codes first, are then decoded and last turned into bus bytes. Outgoing
 * text is made UTF-8 on one line before split() measures it, since the limit counts bytes on the
 * network.
 */
#include "network/IrcText.h"

#include "text/Codepage.h"

#include <QStringDecoder>

namespace IrcText {

namespace {

// What Codepage puts for a character it has no byte for.
constexpr char kSubstitute = '\x1A';
constexpr char kReplacement = '?';

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Skips a colour code's "fg[,bg]" after its control byte: up to `width` digits each.
qsizetype skipColour(const QByteArray &text, qsizetype at, qsizetype width, bool (*digit)(char))
{
    const auto run = [&](qsizetype from) {
        qsizetype end = from;
        while (end < text.size() && end - from < width && digit(text.at(end)))
            ++end;
        return end;
    };
    qsizetype end = run(at);
    // A comma belongs to the code only when a digit follows: after "\x03" the text "4,12Hi" leaves
    // "Hi", but "4, Hi" leaves ", Hi".
    if (end > at && end + 1 < text.size() && text.at(end) == ',' && digit(text.at(end + 1)))
        end = run(end + 1);
    return end;
}

QByteArray withoutFormatting(const QByteArray &text)
{
    QByteArray plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        switch (c) {
        // skipColour() returns the first byte after the code; the loop's own ++i makes up for the
        // 1 taken off.
        case '\x03': i = skipColour(text, i + 1, 2, isDigit) - 1; break;
        case '\x04': i = skipColour(text, i + 1, 6, isHexDigit) - 1; break;
        case '\x02': case '\x0F': case '\x11': case '\x16': case '\x1D': case '\x1E': case '\x1F': break;
        default: plain += c;
        }
    }
    return plain;
}

QString decode(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too, so such bytes also take
    // the Windows-1252 way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Codepage::toText(bytes);
}

} // namespace

QByteArray toNetwork(const QByteArray &busText)
{
    QByteArray text = Codepage::toText(busText).toUtf8();
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    text.replace(QByteArrayView("\0", 1), QByteArrayView());
    if (text.isEmpty())
        text = " ";
    return text;
}

QByteArray toBus(const QByteArray &networkText)
{
    QByteArray bytes = Codepage::toBytes(decode(withoutFormatting(networkText)));
    bytes.replace(kSubstitute, kReplacement);
    return bytes;
}

// Needs maxBytes of at least 1, or the index would not move on. With 3, "aaa bbb" gives "aaa" and
// "bbb": the search starts one byte past the piece, so a blank there still lets a full piece
// through.
QByteArrayList split(const QByteArray &utf8, qsizetype maxBytes)
{
    QByteArrayList pieces;
    qsizetype at = 0;
    while (utf8.size() - at > maxBytes) {
        qsizetype cut = -1;
        for (qsizetype i = at + maxBytes; i > at; --i) {
            if (utf8.at(i) == ' ') {
                cut = i;
                break;
            }
        }
        if (cut > at) {
            pieces.append(utf8.mid(at, cut - at));
            at = cut + 1;
            continue;
        }
        // No blank to cut at: cut before the character that would not fit whole (UTF-8
        // continuation bytes are 10xxxxxx).
        cut = at + maxBytes;
        while (cut > at && (static_cast<unsigned char>(utf8.at(cut)) & 0xC0) == 0x80)
            --cut;
        // The walk back found no start of a character after the piece's first byte; cutting at the
        // full length keeps the loop moving.
        if (cut == at)
            cut = at + maxBytes;
        pieces.append(utf8.mid(at, cut - at));
        at = cut;
    }
    // An empty text still gives one empty piece, while a blank cut off at the very end adds none.
    if (at < utf8.size() || pieces.isEmpty())
        pieces.append(utf8.mid(at));
    return pieces;
}

} // namespace IrcText
