/*
 * Moves the lists between disk and memory by joining the SafeFile calls to the list encoding, and
 * hands failures back to the caller without telling the host.
 */
#include "persistence/ListFileStore.h"

namespace ListFile {

Loaded load(const QString &path)
{
    const SafeFile::Contents contents = SafeFile::read(path, kMaxFileBytes);
    if (!contents.ok())
        return {std::nullopt, contents.failure};
    // Checked before decoding, so a readable file of another kind becomes a failure and not a set
    // of lists.
    if (!holdsLists(contents.bytes))
        return {std::nullopt, SafeFile::Failure{path, QStringLiteral("This is not a players-list file: it holds no list key.")}};
    return {decode(contents.bytes), std::nullopt};
}

std::optional<SafeFile::Failure> save(const QString &path, const Lists &lists)
{
    return SafeFile::write(path, encode(lists));
}

} // namespace ListFile
