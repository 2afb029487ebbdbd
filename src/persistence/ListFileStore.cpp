#include "persistence/ListFileStore.h"

namespace ListFile {

Loaded load(const QString &path)
{
    const SafeFile::Contents contents = SafeFile::read(path);
    if (!contents.ok())
        return {std::nullopt, contents.failure};
    return {decode(contents.bytes), std::nullopt};
}

Saved save(const QString &path, const Lists &lists)
{
    Encoded encoded = encode(lists);
    return {SafeFile::write(path, encoded.bytes), std::move(encoded.inexact)};
}

} // namespace ListFile
