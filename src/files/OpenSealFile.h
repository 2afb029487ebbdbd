#pragma once

#include "files/SafeFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// The seed of a sealed game that has not been revealed yet, kept beside the recovery snapshot
// so that a crash does not lose it: the game taken up again can still say its seed, and the
// draws of the day stay checkable. Readable by the owner only, like a secret key. Two lines,
// each ended by CR LF: the seed in lower-case hex, and the name of the record file its seal
// went to ("2026-12-25.jsonl").
namespace OpenSealFile {

struct Kept
{
    QByteArray seed;      // raw
    QString recordFile;   // a file name, no folder
};

// Nothing kept, what is kept, or why it cannot be read.
using Loaded = std::variant<std::monostate, Kept, SafeFile::Failure>;

// The file's path in the given folder.
QString pathIn(const QString &folder);

// Writes the seed into the folder, replacing what was kept. Nothing when it worked.
[[nodiscard]] std::optional<SafeFile::Failure> save(const QString &folder, const Kept &kept);
[[nodiscard]] Loaded load(const QString &folder);
// Forgets the seed; a file that is not there is no failure.
[[nodiscard]] std::optional<SafeFile::Failure> remove(const QString &folder);

} // namespace OpenSealFile
