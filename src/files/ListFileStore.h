#pragma once

#include "files/SafeFile.h"
#include "text/ListFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The players-list file and the recovery snapshot on disk, in the format of text/ListFile.h.
namespace ListFile {

// A game has a few hundred names at most, a few kilobytes of file; a larger file is no list
// file, and is refused before it is read.
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// The lists of a file, or why it could not be read (no regular file, larger than the bound,
// no list file).
struct Loaded
{
    std::optional<Lists> lists;
    std::optional<SafeFile::Failure> failure;
};
Loaded load(const QString &path);

// Replaces the file only once the new content is whole. Nothing when it worked.
[[nodiscard]] std::optional<SafeFile::Failure> save(const QString &path, const Lists &lists);

} // namespace ListFile
