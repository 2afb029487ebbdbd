#pragma once

#include "files/SafeFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// A theme, prize or macro file: its items in the quoted-item layout (text/QuotedItems.h),
// read and written whole through SafeFile.
namespace QuotedItemFile {

// Twenty-six texts at most, each a few lines: a file past this is no file of Brimlow's, and is
// refused before it is read.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// The items of the file, or why it could not be read (the system's reason, or the item that
// does not follow the layout); never a part of them.
struct Loaded
{
    std::optional<QStringList> items;
    std::optional<SafeFile::Failure> failure;
};

// Reads at most maxItems items when given; what follows them is not looked at.
[[nodiscard]] Loaded load(const QString &path, std::optional<qsizetype> maxItems = std::nullopt);

// Replaces the file with the texts once the new content is whole. Nothing when it worked.
// The caller refuses texts holding a double quote first (QuotedItems::firstUnwritable).
[[nodiscard]] std::optional<SafeFile::Failure> save(const QString &path, const QStringList &texts);

} // namespace QuotedItemFile
