#pragma once

#include "persistence/SafeFile.h"
#include "text/ListFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The players-list file and the recovery snapshot on disk, in the format of text/ListFile.h.
namespace ListFile {

// The lists of a file, or why it could not be read.
struct Loaded
{
    std::optional<Lists> lists;
    std::optional<SafeFile::Failure> failure;
};
Loaded load(const QString &path);

struct Saved
{
    std::optional<SafeFile::Failure> failure;
    QStringList inexact;
};
// Replaces the file only once the new content is whole.
Saved save(const QString &path, const Lists &lists);

} // namespace ListFile
