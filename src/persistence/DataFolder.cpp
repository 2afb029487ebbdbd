/*
 * Finds the program's data folder, builds file paths inside it and creates it on demand. Nothing
 * is cached: each call asks Qt for the location again. Building a path creates nothing on disk, so
 * a writer needs ensureExists first.
 */
#include "persistence/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    // With an error_code, a failed creation comes back as a value to report rather than as an
    // exception. Missing parent folders are created too.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        return SafeFile::Failure{folder, QString::fromStdString(error.message())};
    return std::nullopt;
}

} // namespace DataFolder
