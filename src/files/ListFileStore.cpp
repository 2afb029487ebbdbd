/*
 * Joins the players-list format to whole-file access: loading reads and then decodes, saving
 * encodes and then writes.
 */
#include "files/ListFileStore.h"

namespace ListFile {

Loaded load(const QString &path)
{
    const SafeFile::Contents contents = SafeFile::read(path, kMaxFileBytes);
    if (!contents.ok())
        return {std::nullopt, contents.failure};
    // A readable file without a list key ends as a failure, so the caller never mistakes it for
    // empty lists.
    std::optional<Lists> lists = decodeIfLists(contents.bytes);
    if (!lists)
        return {std::nullopt, SafeFile::Failure{path, QStringLiteral("This is not a players-list file: it holds no list key.")}};
    return {std::move(lists), std::nullopt};
}

std::optional<SafeFile::Failure> save(const QString &path, const Lists &lists)
{
    return SafeFile::write(path, encode(lists));
}

} // namespace ListFile
