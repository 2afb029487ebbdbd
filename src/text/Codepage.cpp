#include "text/Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Codepage {

namespace {

constexpr const char *kCodepageName = "windows-1252";

using ByteTable = std::array<char16_t, 256>;

// What the decoder makes of each byte, taken from the decoder itself: a chat log of megabytes
// is then decoded by widening and looking up the few bytes that need it. Nothing when a byte
// would not decode to exactly one character or ASCII would not decode to itself: the decoder
// then decodes every text.
std::optional<ByteTable> decodedBytes()
{
    QByteArray every(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        every[byte] = static_cast<char>(byte);
    QStringDecoder decoder(kCodepageName);
    const QString decoded = decoder.decode(every);
    if (decoder.hasError() || decoded.size() != 256)
        return std::nullopt;
    ByteTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = decoded[byte].unicode();
        // Below 80 the bytes are widened as Latin-1 without a look at the table.
        if (byte < 0x80 && decoded[byte].unicode() != byte)
            return std::nullopt;
    }
    return table;
}

} // namespace

bool isAvailable()
{
    return QStringDecoder(kCodepageName).isValid() && QStringEncoder(kCodepageName).isValid();
}

QString toText(QByteArrayView bytes)
{
    static const std::optional<ByteTable> table = decodedBytes();
    if (!table) {
        QStringDecoder decoder(kCodepageName);
        return decoder.decode(bytes);
    }
    // Windows-1252 is Latin-1 but for the bytes 80 to 9F: the fast Latin-1 widening does the
    // bulk, and only words holding a byte of 80 or above are looked at again.
    QString text = QString::fromLatin1(bytes);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const char *in = bytes.data();
    const qsizetype size = bytes.size();
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, sizeof word);
        if ((word & kHighBits) == 0)
            continue;
        for (qsizetype k = i; k < i + 8; ++k)
            out[k] = (*table)[static_cast<unsigned char>(in[k])];
    }
    for (; i < size; ++i)
        out[i] = (*table)[static_cast<unsigned char>(in[i])];
    return text;
}

QByteArray toBytes(const QString &text)
{
    QStringEncoder encoder(kCodepageName);
    QByteArray bytes = encoder.encode(text);
    qsizetype characters = text.size();
    for (const QChar c : text)
        characters -= c.isLowSurrogate() ? 1 : 0;
    if (bytes.size() == characters)
        return bytes;
    // The encoder dropped some characters without a trace (it passes over those that are
    // meant to be invisible): one at a time, each gets its byte.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray one = QStringEncoder(kCodepageName).encode(QStringView(text).mid(i, length));
        bytes += one.size() == 1 ? one : QByteArrayLiteral("\x1A");
        i += length - 1;
    }
    return bytes;
}

bool canCarry(const QString &text)
{
    return toText(toBytes(text)) == text;
}

QString uncarried(const QString &text)
{
    QString missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!canCarry(character) && !missing.contains(character))
            missing += character;
        i += length - 1;
    }
    return missing;
}

} // namespace Codepage
