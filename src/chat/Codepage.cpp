#include "chat/Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>

namespace Codepage {

namespace {

constexpr const char *kCodepageName = "windows-1252";

using ByteTable = std::array<char16_t, 256>;

// What the decoder makes of each byte, taken from the decoder itself: a chat log of megabytes
// is then decoded by looking each byte up. Nothing when a byte would not decode to exactly one
// character, and the decoder decodes every text.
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
    for (int byte = 0; byte < 256; ++byte)
        table[static_cast<std::size_t>(byte)] = decoded[byte].unicode();
    return table;
}

} // namespace

QString toText(QByteArrayView bytes)
{
    static const std::optional<ByteTable> table = decodedBytes();
    if (!table) {
        QStringDecoder decoder(kCodepageName);
        return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = (*table)[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray toBytes(const QString &text)
{
    QStringEncoder encoder(kCodepageName);
    return encoder.encode(text);
}

} // namespace Codepage
