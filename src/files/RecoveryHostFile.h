#pragma once

#include "files/SafeFile.h"

#include <QString>

#include <optional>

// The host name as last learned, kept beside the recovery snapshot, so that Recover Game after
// a crash knows whose markers count even when the chat client cannot say who the host is. A
// file of its own leaves the snapshot as it is. One line: the name in Windows-1252, CR LF.
namespace RecoveryHostFile {

// Writes the name into the data folder. Nothing when it worked.
std::optional<SafeFile::Failure> save(const QString &hostName);
// The name kept; nothing when no name is kept or the file cannot be read.
std::optional<QString> load();

} // namespace RecoveryHostFile
