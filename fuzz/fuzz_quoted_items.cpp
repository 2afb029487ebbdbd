// The quoted-item reader of the theme, prize and macro files on any bytes: it reads items or
// gives a reason, never both, never a part; and any texts it can write come back whole.
#include "FuzzCheck.h"
#include "text/Codepage.h"
#include "text/QuotedItems.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QuotedItems::Decoded decoded = QuotedItems::decode(bytes);
    fuzzCheck(decoded.items.has_value() == decoded.reason.isEmpty(), "items or a reason, not both");
    if (decoded.items) {
        const QuotedItems::Decoded again = QuotedItems::decode(QuotedItems::encode(*decoded.items));
        fuzzCheck(again.items == decoded.items, "items read come back whole when written again");
    }
    const QuotedItems::Decoded limited = QuotedItems::decode(bytes, 3);
    fuzzCheck(!limited.items || limited.items->size() <= 3, "no more items than asked for");

    // The same bytes as texts to write: cut at NUL, each a Windows-1252 text.
    QStringList texts;
    for (const QByteArray &piece : bytes.split('\0'))
        texts << Codepage::toText(piece);
    if (!QuotedItems::firstUnwritable(texts)) {
        const QuotedItems::Decoded back = QuotedItems::decode(QuotedItems::encode(texts));
        fuzzCheck(back.items == texts, "texts without a double quote come back whole");
    }
    return 0;
}
