/*
 * Works out the per-user folder and the paths in it, creates the folder on demand, and clears
 * leftover temporary files out of it. Nothing is cached: the functions ask path() again on each
 * call. When the system names no location, path() is empty; ensureExists() turns that into a
 * failure and the sweep into an empty result, while filePath() does not check for it.
 */
#include "files/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace DataFolder {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString filePath(const QString &fileName)
{
    return QDir(path()).filePath(fileName);
}

std::optional<SafeFile::Failure> ensureExists()
{
    const QString folder = path();
    if (folder.isEmpty())
        return SafeFile::Failure{QStringLiteral("(data folder)"), QStringLiteral("This system names no data folder for programs.")};
    if (QFileInfo(folder).isDir())
        return std::nullopt;
    // With an error_code the call reports failure instead of throwing. Missing parent folders are
    // made as well.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        return SafeFile::Failure{folder, QString::fromStdString(error.message())};
    return std::nullopt;
}

Sweep sweepStaleTemporaries()
{
    const QString folder = path();
    if (folder.isEmpty())
        return {};
    // Escaping keeps the dots literal: "Recover.bak.Ab12Cd" matches, "Recover.bak" itself does
    // not.
    const QRegularExpression temporary(QStringLiteral("^(%1|%2|%3|%4)\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(kPlayersFile),
                                                QRegularExpression::escape(kRecoveryFile),
                                                QRegularExpression::escape(kRecoveryHostFile),
                                                QRegularExpression::escape(kOpenSealFile)));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime staleBefore = now.addSecs(-kStaleAfterSeconds);
    Sweep sweep;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (!temporary.match(entry.fileName()).hasMatch())
            continue;
        const QDateTime touched = entry.lastModified().toUTC();
        if (touched < staleBefore) {
            // A stale file that cannot be removed is neither counted nor given a time for another
            // look.
            if (QFile::remove(entry.filePath()))
                ++sweep.removed;
            continue;
        }
        // A time ahead of the clock is looked at again no later than a whole stale time on.
        const qint64 until = std::clamp<qint64>(now.msecsTo(touched.addSecs(kStaleAfterSeconds)), 0,
                                                kStaleAfterSeconds * 1000);
        // The shortest wait wins: files untouched for 3 s and 8 s give 7000 and 2000 ms, so 2000
        // is kept.
        sweep.nextStaleInMs = std::min(sweep.nextStaleInMs.value_or(until), until);
    }
    return sweep;
}

} // namespace DataFolder
