/*
 * Writes texts as quoted items, reads them back, and offers two checks to run on the texts
 * beforehand. encode applies neither check: a text holding a double quote is written as it stands,
 * and decode would end that item at the inner quote.
 */
#include "text/QuotedItems.h"

#include "text/Codepage.h"

namespace QuotedItems {

namespace {
constexpr char kQuote = '"';

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

QByteArray encode(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts) {
        bytes += kQuote;
        bytes += Codepage::toBytes(text);
        bytes += kQuote;
        bytes += "\r\n";
    }
    return bytes;
}

Decoded decode(const QByteArray &bytes, std::optional<qsizetype> maxItems)
{
    QStringList items;
    qsizetype at = 0;
    const qsizetype size = bytes.size();
    // A limit of 0 succeeds with an empty list, whatever the bytes hold.
    while (!maxItems || items.size() < *maxItems) {
        while (at < size && isBlank(bytes[at]))
            ++at;
        if (at == size)
            break;
        const qsizetype number = items.size() + 1;
        if (bytes[at] != kQuote)
            return {std::nullopt, QStringLiteral("item %1 does not begin with a double quote").arg(number)};
        const qsizetype close = bytes.indexOf(kQuote, at + 1);
        if (close < 0)
            return {std::nullopt, QStringLiteral("item %1 has no closing double quote").arg(number)};
        items.append(Codepage::toText(bytes.mid(at + 1, close - at - 1)));
        // The search starts past the closing quote, so line feeds inside the text do not count. A
        // second item on the same line is passed over.
        const qsizetype lineEnd = bytes.indexOf('\n', close + 1);
        at = lineEnd < 0 ? size : lineEnd + 1;
    }
    return {std::move(items), QString()};
}

std::optional<Unwritable> firstUnwritable(const QStringList &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QString characters;
        // The double quote is tested separately because Windows-1252 can show it, so uncarried
        // does not report it.
        if (texts[i].contains(QLatin1Char(kQuote)))
            characters += QLatin1Char(kQuote);
        characters += Codepage::uncarried(texts[i]);
        if (!characters.isEmpty())
            return Unwritable{i, characters};
    }
    return std::nullopt;
}

std::optional<qsizetype> firstTooLong(const QStringList &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Length counts UTF-16 units, and a text of exactly 2048 passes.
        if (texts[i].size() > kMaxTextLength)
            return i;
    }
    return std::nullopt;
}

} // namespace QuotedItems
