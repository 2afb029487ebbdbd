#include "files/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        return SafeFile::Failure{folder, QString::fromStdString(error.message())};
    return std::nullopt;
}

int sweepStaleTemporaries()
{
    // A write takes milliseconds; a temporary file untouched this long belongs to none.
    constexpr qint64 kStaleAfterSeconds = 10;
    const QString folder = path();
    if (folder.isEmpty())
        return 0;
    const QRegularExpression temporary(QStringLiteral("^(%1|%2|%3)\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(kPlayersFile),
                                                QRegularExpression::escape(kRecoveryFile),
                                                QRegularExpression::escape(kRecoveryHostFile)));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleAfterSeconds);
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (temporary.match(entry.fileName()).hasMatch() && entry.lastModified().toUTC() < staleBefore &&
            QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace DataFolder
