/*
 * Joins the quoted-item layout to whole-file access, passing the first failure on to the caller.
 */
#include "files/QuotedItemFile.h"

#include "text/QuotedItems.h"

namespace QuotedItemFile {

Loaded load(const QString &path, std::optional<qsizetype> maxItems)
{
    const SafeFile::Contents contents = SafeFile::read(path, kMaxFileBytes);
    if (!contents.ok())
        return {std::nullopt, contents.failure};
    // The decoder sees bytes and not the file they came from, so its reason is paired with the
    // path here.
    QuotedItems::Decoded decoded = QuotedItems::decode(contents.bytes, maxItems);
    if (!decoded.items)
        return {std::nullopt, SafeFile::Failure{path, decoded.reason}};
    return {std::move(decoded.items), std::nullopt};
}

std::optional<SafeFile::Failure> save(const QString &path, const QStringList &texts)
{
    return SafeFile::write(path, QuotedItems::encode(texts));
}

} // namespace QuotedItemFile
