#pragma once

#include "files/SafeFile.h"

#include <QString>

#include <optional>

// Brimlow's data folder: the user's data folder for the program, where the players-list file
// and the recovery snapshot live. It is created the first time a file is written there.
namespace DataFolder {

inline const QString kPlayersFile = QStringLiteral("DPlayers.bak");
inline const QString kRecoveryFile = QStringLiteral("Recover.bak");
// The host name kept beside the snapshot (RecoveryHostFile).
inline const QString kRecoveryHostFile = QStringLiteral("RecoverHost.bak");
// The seed of a sealed game not yet revealed (OpenSealFile).
inline const QString kOpenSealFile = QStringLiteral("RecoverSeed.bak");

// The folder, whether or not it exists yet.
QString path();
// The full path of a file in the folder.
QString filePath(const QString &fileName);
// Creates the folder when it is missing. Nothing when it is there.
std::optional<SafeFile::Failure> ensureExists();

// A write that was cut short by a kill between writing and renaming leaves its temporary file
// ("Recover.bak.Ab12Cd") beside the real one. Removes those of the folder's files that no
// write can still be busy with (untouched for kStaleAfterSeconds). One younger than that may
// belong to a copy of Brimlow writing it now, and is kept; the sweep says when the first of
// those it kept will be old enough to go, so that the folder is looked at again then.
// A write takes milliseconds; a temporary file untouched this long belongs to none.
inline constexpr qint64 kStaleAfterSeconds = 10;
struct Sweep
{
    int removed = 0;
    std::optional<qint64> nextStaleInMs; // nothing when no temporary file was kept
};
Sweep sweepStaleTemporaries();

} // namespace DataFolder
